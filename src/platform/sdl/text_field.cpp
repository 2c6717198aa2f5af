/*
 * Edits and draws one line of UTF-8 text. The caret and the anchor are byte offsets that must stay
 * on character boundaries, and equal offsets mean that nothing is selected. Typing, pasting and
 * deleting all remove text through eraseSelection. Painting stores the box and the scroll offset,
 * and clickAt reads both to turn a pixel into an offset, so a click is judged by the last paint.
 */
#include "platform/sdl/text_field.h"

#include <algorithm>

#include "platform/sdl/dialog_look.h"

namespace pellam::sdl {

using namespace engine;
using namespace look;

namespace {
// UTF-8 steps.
std::size_t prevChar(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    // Continuation bytes have the form 10xxxxxx. For a two-byte character at the start, offset 2
    // steps to 1, finds a continuation byte and goes on to 0.
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) --i;
    return i;
}
std::size_t nextChar(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) ++i;
    return i;
}
}  // namespace

void TextField::setText(std::string t, bool selectAll) {
    text = std::move(t);
    caret = text.size();
    anchor = selectAll ? 0 : caret;
}

void TextField::eraseSelection() {
    // The anchor may lie on either side of the caret. With "hello", anchor 4 and caret 1, three
    // bytes go and "ho" is left with both at 1. Without a selection nothing is erased, so insert
    // can call this unconditionally.
    const std::size_t a = std::min(anchor, caret), b = std::max(anchor, caret);
    text.erase(a, b - a);
    caret = anchor = a;
}

void TextField::insert(const std::string& utf8) {
    std::string clean;
    for (char ch : utf8)
        if (ch != '\n' && ch != '\r' && ch != '\t') clean += ch;
    // Tested before erasing, so that pasting nothing but line breaks or tabs leaves the selection
    // alone.
    if (clean.empty()) return;
    eraseSelection();
    text.insert(caret, clean);
    caret += clean.size();
    anchor = caret;
}

bool TextField::key(const SDL_Keysym& k) {
    const bool shift = (k.mod & KMOD_SHIFT) != 0, ctrl = (k.mod & KMOD_CTRL) != 0;
    // With Shift held the anchor stays behind and the selection stretches to the new caret;
    // otherwise the two meet and it is dropped.
    auto moveTo = [&](std::size_t at) {
        caret = at;
        if (!shift) anchor = caret;
    };
    switch (k.sym) {
        case SDLK_LEFT:
            // An unshifted arrow only collapses a selection to its edge on that side, without
            // stepping a further character.
            if (!shift && hasSelection())
                moveTo(std::min(anchor, caret));
            else
                moveTo(prevChar(text, caret));
            return true;
        case SDLK_RIGHT:
            if (!shift && hasSelection())
                moveTo(std::max(anchor, caret));
            else
                moveTo(nextChar(text, caret));
            return true;
        case SDLK_HOME: moveTo(0); return true;
        case SDLK_END: moveTo(text.size()); return true;
        case SDLK_BACKSPACE:
            // Selects the one character before the caret and lets eraseSelection remove it; at
            // offset 0 the selection stays empty and nothing happens.
            if (!hasSelection()) anchor = prevChar(text, caret);
            eraseSelection();
            return true;
        case SDLK_DELETE:
            if (!hasSelection()) anchor = nextChar(text, caret);
            eraseSelection();
            return true;
        default: break;
    }
    if (ctrl && k.sym == SDLK_a) {
        anchor = 0;
        caret = text.size();
        return true;
    }
    if ((ctrl && k.sym == SDLK_v) || (shift && k.sym == SDLK_INSERT)) {
        if (char* clip = SDL_GetClipboardText()) {
            insert(clip);
            SDL_free(clip);
        }
        return true;
    }
    if (ctrl && (k.sym == SDLK_c || k.sym == SDLK_x) && hasSelection()) {
        const std::size_t a = std::min(anchor, caret), b = std::max(anchor, caret);
        SDL_SetClipboardText(text.substr(a, b - a).c_str());
        if (k.sym == SDLK_x) eraseSelection();
        return true;
    }
    return false;
}

void TextField::clickAt(Canvas& c, const Font& font, int x) {
    const int pad = 4 * c.scale();
    const int want = x - box_.x - pad + scroll_;
    std::size_t best = 0;
    for (std::size_t i = 0; i <= text.size(); i = nextChar(text, i)) {
        // Keeps the last boundary at or left of the click: with prefix widths 0, 10 and 20, a
        // click at 17 gives the boundary at 10.
        if (c.measure(font, text.substr(0, i)).x <= want) best = i;
        if (i == text.size()) break;
    }
    caret = anchor = best;
}

void TextField::paint(Canvas& c, SDL_Rect box, const Font& font, bool caretOn) {
    box_ = box;
    const int s = c.scale(), pad = 4 * s;
    c.fill(box, kEdge);
    const SDL_Rect in{box.x + s, box.y + s, box.w - 2 * s, box.h - 2 * s};
    c.fill(in, kFieldBack);
    const int caretX = c.measure(font, text.substr(0, caret)).x;
    const int room = in.w - 2 * pad;
    // Scrolls just far enough to show the caret: with room 100 and the caret at 130, scroll_
    // becomes 30; if the caret then moves to 20, it becomes 20. In between, the text stays still.
    if (caretX - scroll_ > room) scroll_ = caretX - room;
    if (caretX - scroll_ < 0) scroll_ = caretX;
    SDL_Rect clip = in;
    c.setClip(&clip);
    const int x = in.x + pad - scroll_, y = in.y + (in.h - c.lineHeight(font)) / 2;
    if (hasSelection()) {
        const std::size_t a = std::min(anchor, caret), b = std::max(anchor, caret);
        const int x0 = c.measure(font, text.substr(0, a)).x, x1 = c.measure(font, text.substr(0, b)).x;
        c.fill({x + x0, y, x1 - x0, c.lineHeight(font)}, kSelect);
    }
    c.text(font, text, kInk, x, y);
    if (hasSelection()) {
        // The selected part in white over the highlight.
        const std::size_t a = std::min(anchor, caret), b = std::max(anchor, caret);
        const int x0 = c.measure(font, text.substr(0, a)).x;
        c.text(font, text.substr(a, b - a), {255, 255, 255}, x + x0, y);
    }
    if (caretOn) c.fill({x + caretX, y, s, c.lineHeight(font)}, kInk);
    c.setClip(nullptr);
}

}  // namespace pellam::sdl

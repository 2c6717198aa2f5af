/*
 * Draws a titled box with a body and a row of buttons over the shaded screen, and turns keys and
 * clicks into the button that closes it. paint() lays everything out afresh and leaves the button
 * rectangles behind; event() tests the mouse against those, so a box must be painted before a
 * click can hit a button. Keys and clicks alike end in press(), where accept() may refuse before
 * result_ and finished_ are set.
 */
#include "platform/sdl/panel_dialog.h"

#include <algorithm>

#include "platform/sdl/dialog_look.h"
#include "platform/sdl/menu_bar.h"

namespace pellam::sdl {

using namespace engine;
using namespace look;

namespace {
int dialogTextPercent = 100;
}

// Held to 50..400, so a request for 1000 gives 400. The value is shared by all dialogs, and a font
// already handed out by dialogTextFont() keeps its old size.
void look::setDialogTextSize(int percent) { dialogTextPercent = std::clamp(percent, 50, 400); }
bool look::dialogTextResized() { return dialogTextPercent != 100; }

// Scales the given size by the shared percentage: 10 points at 150 percent come out as 15.
engine::Font look::dialogTextFont(double points) {
    engine::Font f = kTextFont;
    f.points = points * dialogTextPercent / 100.0;
    return f;
}

// Painted back to front: shadow, edge, then the face inset by the edge's width. Focus doubles that
// inset, so the focused ring is thicker without the button growing.
void look::paintButton(Canvas& c, SDL_Rect r, const std::string& caption, bool hover, bool down, bool focus) {
    const int s = c.scale();
    c.roundFill({r.x + s, r.y + 2 * s, r.w, r.h}, 6 * s, {0, 0, 0, 40});
    c.roundFill(r, 6 * s, focus ? kFocus : kButtonEdge);
    const int e = focus ? 2 * s : s;
    c.roundFill({r.x + e, r.y + e, r.w - 2 * e, r.h - 2 * e}, 5 * s, down ? kButtonDown : hover ? kButtonHover : kButton);
    const SDL_Point size = c.measureCaption(kButtonFont, caption);
    c.caption(kButtonFont, caption, kInk, r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2 + (down ? s : 0));
}

// The empty title has to leave first, since back() needs at least one character.
std::string spokenWithTitle(const std::string& title, const std::string& text) {
    if (title.empty()) return text;
    const char last = title.back();
    const bool stops = last == '.' || last == '?' || last == '!' || last == ':';
    return title + (stops ? " " : ". ") + text;
}

// Silent until the player moves the focus, as focus_ starts at 0 without anyone having chosen that
// button.
std::string PanelDialog::spokenFocus() const {
    if (!focusMoved_ || focus_ < 0 || focus_ >= static_cast<int>(buttons_.size())) return "";
    return plainCaption(buttons_[static_cast<std::size_t>(focus_)].caption);
}

// Sends a made-up Return press through the virtual event(), so a box that treats Enter its own way
// does the same for the pad. The zeroed event carries no modifiers.
void Modal::padAnswer() {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event(key);
}

// A refusal by accept() leaves result_ and finished_ untouched, and the box stays open.
void PanelDialog::press(int id) {
    if (!accept(id)) return;
    result_ = id;
    finished_ = true;
}

void PanelDialog::paint(Canvas& c) {
    const int s = scale_ = c.scale();
    c.fill({0, 0, c.width(), c.height()}, kShade);
    const int margin = 8 * s, pad = 12 * s, titleH = c.lineHeight(kTitleFont) + 8 * s;
    const int buttonH = c.lineHeight(kButtonFont) + 10 * s, gap = 8 * s;
    // All buttons share the width of the widest caption plus its margins, and are never narrower
    // than 72 scaled pixels.
    int buttonW = 72 * s;
    for (const Button& b : buttons_) buttonW = std::max(buttonW, c.measure(kButtonFont, engine::shownCaption(b.caption)).x + 24 * s);
    // Gaps lie between buttons only: three of width 72 with gaps of 8 take 3 * 72 + 2 * 8 = 232.
    const int rowW = static_cast<int>(buttons_.size()) * buttonW + (static_cast<int>(buttons_.size()) - 1) * gap;
    const int maxW = c.width() - 2 * margin - 2 * pad;
    const int maxH = c.height() - 2 * margin - titleH - 2 * pad - buttonH - pad;
    SDL_Point body = bodySize(c, maxW, maxH);
    const int titleW = c.measure(kTitleFont, title_).x + 2 * pad;
    // The widest of body, button row and title decides, with a floor of 200 scaled pixels; the
    // window less its margins has the last word.
    const int w = std::min(c.width() - 2 * margin, std::max({body.x + 2 * pad, rowW + 2 * pad, titleW, 200 * s}));
    const int h = std::min(c.height() - 2 * margin, titleH + pad + body.y + pad + buttonH + pad);
    panel_ = {(c.width() - w) / 2, (c.height() - h) / 2, w, h};
    body_ = {panel_.x + pad, panel_.y + titleH + pad, w - 2 * pad, body.y};

    c.roundFill({panel_.x + 3 * s, panel_.y + 4 * s, w, h}, 10 * s, {0, 0, 0, 70});
    c.roundFill(panel_, 10 * s, kEdge);
    c.roundFill({panel_.x + 2 * s, panel_.y + 2 * s, w - 4 * s, h - 4 * s}, 8 * s, kPaper);
    // Title strip with the speaker's name.
    SDL_Rect strip{panel_.x + 2 * s, panel_.y + 2 * s, w - 4 * s, titleH};
    SDL_Rect clip = strip;
    // The rounded fill below is taller than the strip, and the clip cuts off its lower corners:
    // round at the top, square where the strip meets the body.
    c.setClip(&clip);
    c.roundFill({strip.x, strip.y, strip.w, strip.h + 10 * s}, 8 * s, kTitleTop);
    c.verticalGradient({strip.x, strip.y + 6 * s, strip.w, strip.h - 6 * s}, kTitleTop, kTitleBottom);
    c.setClip(nullptr);
    c.fill({strip.x, strip.y + strip.h, strip.w, s}, kEdge);
    c.text(kTitleFont, title_, kTitleText, strip.x + pad - 2 * s, strip.y + (titleH - c.lineHeight(kTitleFont)) / 2);

    // The clip ends where the button row begins, so a body too tall for the panel cannot paint
    // over the buttons. max() keeps the height from going negative in a tiny window.
    SDL_Rect bodyClip{body_.x, body_.y, body_.w, std::max(0, panel_.y + h - pad - buttonH - body_.y)};
    c.setClip(&bodyClip);
    paintBody(c, body_);
    c.setClip(nullptr);

    int x = panel_.x + (w - rowW) / 2;
    const int y = panel_.y + h - pad - buttonH;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        Button& b = buttons_[i];
        // Kept for event(), which hit-tests against the layout last painted.
        b.rect = {x, y, buttonW, buttonH};
        // The held button looks down only while the pointer is over it, matching the release rule
        // in event().
        paintButton(c, b.rect, b.caption, hover_ == static_cast<int>(i),
                    pressed_ == static_cast<int>(i) && hover_ == static_cast<int>(i), focus_ == static_cast<int>(i));
        x += buttonW + gap;
    }
}

void PanelDialog::event(const SDL_Event& e) {
    // The body comes first: an event it uses, such as a letter typed into a field, never reaches
    // the buttons.
    if (bodyEvent(e)) return;
    const int count = static_cast<int>(buttons_.size());
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE) {
                press(cancelId_);
            } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
                // With no buttons there is nothing at focus_ to index, so the key does nothing.
                if (count > 0) press(buttons_[static_cast<std::size_t>(focus_)].id);
            } else if (k == SDLK_TAB || k == SDLK_RIGHT || k == SDLK_DOWN) {
                const bool back = k == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT);
                // Going back adds count - 1 rather than subtracting 1, which keeps the remainder
                // from being negative: of three buttons, 0 goes back to (0 + 2) % 3 = 2.
                if (count > 0) focus_ = (focus_ + (back ? count - 1 : 1)) % count;
                focusMoved_ = true;
            } else if (k == SDLK_LEFT || k == SDLK_UP) {
                if (count > 0) focus_ = (focus_ + count - 1) % count;
                focusMoved_ = true;
            } else if (k >= SDLK_a && k <= SDLK_z) {
                // SDL's letter keycodes run in sequence, so SDLK_c gives 'A' + 2 = 'C'.
                const char letter = static_cast<char>('A' + (k - SDLK_a));
                for (const Button& b : buttons_)
                    if (accessLetter(b.caption) == letter) {
                        press(b.id);
                        break;
                    }
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Cleared first, so leaving the buttons drops the highlight.
            hover_ = -1;
            for (int i = 0; i < count; ++i)
                if (inside(mouseOf(e), buttons_[static_cast<std::size_t>(i)].rect)) hover_ = i;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            for (int i = 0; i < count; ++i)
                if (inside(mouseOf(e), buttons_[static_cast<std::size_t>(i)].rect)) {
                    // Pressing only arms the button; the release decides. The focus moves here
                    // already, even if the click is then abandoned.
                    pressed_ = hover_ = i;
                    focus_ = i;
                    focusMoved_ = true;
                }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // Counts as a click only when released over the button that was pressed; dragging off
            // it first cancels.
            if (pressed_ >= 0 && inside(mouseOf(e), buttons_[static_cast<std::size_t>(pressed_)].rect)) {
                // The id is copied and the hold cleared before press(), so an accept() override
                // runs with no button held.
                const int id = buttons_[static_cast<std::size_t>(pressed_)].id;
                pressed_ = -1;
                press(id);
            }
            pressed_ = -1;
            break;
        default:
            break;
    }
}

}  // namespace pellam::sdl

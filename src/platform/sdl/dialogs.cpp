/*
 * Lays out, paints and drives modal boxes whose geometry is worked out afresh on each paint.
 * Painting measures the text, fixes the rectangles of the buttons, list or menu rows and stores
 * them; the event handlers test the mouse against those stored rectangles, so a box must be
 * painted once before clicks can land. In the panel boxes an event goes to the body first and
 * reaches the shared button handling only when the body leaves it. A panel closes through press(),
 * where accept() can refuse and keep it open. Sizes are multiples of the canvas scale, and text
 * positions are byte offsets on UTF-8 character boundaries.
 */
#include "platform/sdl/dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/sdl/menu_bar.h"

namespace pellam::sdl {

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The look of the game's boxes: warm paper, a sky-blue title strip, round
// golden buttons.
const Rgba kShade{20, 16, 40, 110};
const Rgba kPaper{255, 249, 234};
const Rgba kEdge{92, 60, 32};
const Rgba kTitleTop{104, 112, 236};
const Rgba kTitleBottom{64, 70, 184};
const Rgba kTitleText{255, 255, 255};
const Rgba kInk{42, 26, 14};
const Rgba kButton{246, 224, 160};
const Rgba kButtonHover{252, 236, 190};
const Rgba kButtonDown{222, 192, 118};
const Rgba kButtonEdge{138, 100, 52};
const Rgba kFocus{64, 70, 184};
const Rgba kFieldBack{255, 255, 255};
const Rgba kSelect{104, 112, 236};
const Rgba kProblem{180, 30, 30};

const Font kTextFont{.name = "MS Sans Serif", .points = 9};
const Font kTitleFont{.name = "MS Sans Serif", .points = 9, .bold = true};
const Font kButtonFont{.name = "MS Sans Serif", .points = 9, .bold = true};

// Takes both by value so that callers can pass temporaries, while SDL wants pointers. The right
// and bottom edges are outside: a rectangle at x 10 with width 5 holds x 10 to 14.
bool inside(SDL_Point p, SDL_Rect r) { return SDL_PointInRect(&p, &r); }

// SDL_Event is a union, and motion and button events keep their position in different members.
// Call this only for those two kinds; any other type would be read as a button event.
SDL_Point mouseOf(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) return {e.motion.x, e.motion.y};
    return {e.button.x, e.button.y};
}

void paintButton(Canvas& c, SDL_Rect r, const std::string& caption, bool hover, bool down, bool focus) {
    const int s = c.scale();
    c.roundFill({r.x + s, r.y + 2 * s, r.w, r.h}, 6 * s, {0, 0, 0, 40});
    c.roundFill(r, 6 * s, focus ? kFocus : kButtonEdge);
    // The edge is what stays visible of the first fill around the smaller second one, so a focused
    // button gets a ring twice as thick without changing its outer size.
    const int e = focus ? 2 * s : s;
    c.roundFill({r.x + e, r.y + e, r.w - 2 * e, r.h - 2 * e}, 5 * s, down ? kButtonDown : hover ? kButtonHover : kButton);
    const SDL_Point size = c.measureCaption(kButtonFont, caption);
    // Centres the caption in the button; while the button is held down the text drops by one
    // scaled pixel to look pushed in.
    c.caption(kButtonFont, caption, kInk, r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2 + (down ? s : 0));
}

void paintInfoIcon(Canvas& c, int x, int y) {
    // A disc of 32 scaled pixels with a lighter disc inside it, then a dot and a stem that form
    // the "i". A radius of half the side is what turns the squares into circles.
    const int s = c.scale();
    c.roundFill({x, y, 32 * s, 32 * s}, 16 * s, {47, 111, 208});
    c.roundFill({x + 2 * s, y + 2 * s, 28 * s, 28 * s}, 14 * s, {72, 140, 232});
    c.roundFill({x + 13 * s, y + 6 * s, 6 * s, 6 * s}, 3 * s, {255, 255, 255});
    c.roundFill({x + 13 * s, y + 14 * s, 6 * s, 13 * s}, 2 * s, {255, 255, 255});
}

// UTF-8 steps.
std::size_t prevChar(const std::string& s, std::size_t i) {
    // Returns the start of the character before byte i. Bytes of the form 10xxxxxx continue a
    // character and are stepped over: in a two-byte "é", i = 2 lands on the second byte, then goes
    // on to 0. At 0 it stays there.
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) --i;
    return i;
}
std::size_t nextChar(const std::string& s, std::size_t i) {
    // Mirror of prevChar: steps off the current lead byte, then over its continuation bytes. At or
    // past the end it returns the size, so the result can always be used as a caret position.
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) ++i;
    return i;
}
}  // namespace

// ---- PanelDialog

void PanelDialog::press(int id) {
    // Common end of clicks, Enter, Esc and access letters. When accept() refuses, neither result_
    // nor finished_ changes and the box stays open, which lets a subclass show what is wrong and
    // wait for another try.
    if (!accept(id)) return;
    result_ = id;
    finished_ = true;
}

void PanelDialog::paint(Canvas& c) {
    // The scale is kept in scale_ because event handlers get no canvas but still need it to turn
    // mouse positions into rows.
    const int s = scale_ = c.scale();
    c.fill({0, 0, c.width(), c.height()}, kShade);
    const int margin = 8 * s, pad = 12 * s, titleH = c.lineHeight(kTitleFont) + 8 * s;
    const int buttonH = c.lineHeight(kButtonFont) + 10 * s, gap = 8 * s;
    int buttonW = 72 * s;
    // All buttons share the width of the widest caption plus its side room, and are never narrower
    // than 72 scaled pixels.
    for (const Button& b : buttons_) buttonW = std::max(buttonW, c.measure(kButtonFont, engine::shownCaption(b.caption)).x + 24 * s);
    const int rowW = static_cast<int>(buttons_.size()) * buttonW + (static_cast<int>(buttons_.size()) - 1) * gap;
    const int maxW = c.width() - 2 * margin - 2 * pad;
    // Takes off exactly what the panel height below adds around the body. At scale 1 with 16-pixel
    // lines and a window 480 high, the title is 24 and a button 26, so 480 - 16 - 24 - 24 - 26 -
    // 12 leaves 378; a body that high gives a panel of 464, the window less its two margins.
    // Change both sums together.
    const int maxH = c.height() - 2 * margin - titleH - 2 * pad - buttonH - pad;
    // Has to run before paintBody() in the same paint: the subclasses wrap their text or count
    // their rows here and draw from what they stored.
    SDL_Point body = bodySize(c, maxW, maxH);
    const int titleW = c.measure(kTitleFont, title_).x + 2 * pad;
    // The widest of body, button row and title decides, with a lower limit of 200 scaled pixels,
    // but the window less its margins has the last word.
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
    c.setClip(&clip);
    // The rounded shape is made taller than the strip so that its lower corners fall outside the
    // clip. Only the top corners look round and the strip meets the body in a straight line.
    c.roundFill({strip.x, strip.y, strip.w, strip.h + 10 * s}, 8 * s, kTitleTop);
    c.verticalGradient({strip.x, strip.y + 6 * s, strip.w, strip.h - 6 * s}, kTitleTop, kTitleBottom);
    c.setClip(nullptr);
    c.fill({strip.x, strip.y + strip.h, strip.w, s}, kEdge);
    c.text(kTitleFont, title_, kTitleText, strip.x + pad - 2 * s, strip.y + (titleH - c.lineHeight(kTitleFont)) / 2);

    // When the panel height was cut to fit the window, the body may be taller than its room. The
    // clip stops it above the buttons, and max() keeps the height from going negative in a tiny
    // window.
    SDL_Rect bodyClip{body_.x, body_.y, body_.w, std::max(0, panel_.y + h - pad - buttonH - body_.y)};
    c.setClip(&bodyClip);
    paintBody(c, body_);
    c.setClip(nullptr);

    int x = panel_.x + (w - rowW) / 2;
    const int y = panel_.y + h - pad - buttonH;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        Button& b = buttons_[i];
        b.rect = {x, y, buttonW, buttonH};
        // A button looks pressed only while the mouse is both held from it and over it, so
        // dragging off lifts it and dragging back pushes it in again. The rectangle stored just
        // before is the one event() tests.
        paintButton(c, b.rect, b.caption, hover_ == static_cast<int>(i),
                    pressed_ == static_cast<int>(i) && hover_ == static_cast<int>(i), focus_ == static_cast<int>(i));
        x += buttonW + gap;
    }
}

void PanelDialog::event(const SDL_Event& e) {
    // The body comes first so that a text field can keep keys, such as letters and Space, that
    // would otherwise press a button here.
    if (bodyEvent(e)) return;
    const int count = static_cast<int>(buttons_.size());
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            // Esc goes through press() with cancelId_, so the caller gets the same result as from
            // a click on that button.
            if (k == SDLK_ESCAPE) {
                press(cancelId_);
            } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
                if (count > 0) press(buttons_[static_cast<std::size_t>(focus_)].id);
            } else if (k == SDLK_TAB || k == SDLK_RIGHT || k == SDLK_DOWN) {
                const bool back = k == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT);
                // Going back adds count - 1 instead of subtracting 1, which keeps the left side of
                // % from going negative. With three buttons, back from 0 gives (0 + 2) % 3 = 2.
                if (count > 0) focus_ = (focus_ + (back ? count - 1 : 1)) % count;
            } else if (k == SDLK_LEFT || k == SDLK_UP) {
                if (count > 0) focus_ = (focus_ + count - 1) % count;
            } else if (k >= SDLK_a && k <= SDLK_z) {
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
            hover_ = -1;
            for (int i = 0; i < count; ++i)
                if (inside(mouseOf(e), buttons_[static_cast<std::size_t>(i)].rect)) hover_ = i;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            for (int i = 0; i < count; ++i)
                if (inside(mouseOf(e), buttons_[static_cast<std::size_t>(i)].rect)) {
                    // Sets hover_ as well, since a click can come without a motion event before it
                    // and the button would then not be drawn as pressed.
                    pressed_ = hover_ = i;
                    focus_ = i;
                }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // A click counts only if the button is released over the one it went down on; letting
            // go elsewhere cancels it.
            if (pressed_ >= 0 && inside(mouseOf(e), buttons_[static_cast<std::size_t>(pressed_)].rect)) {
                const int id = buttons_[static_cast<std::size_t>(pressed_)].id;
                // Cleared before press(), because accept() may keep the box open and the button
                // must not stay held.
                pressed_ = -1;
                press(id);
            }
            pressed_ = -1;
            break;
        default:
            break;
    }
}

// ---- Message and questions

MessageDialog::MessageDialog(std::string text, std::string title, MessageIcon icon)
    : PanelDialog(std::move(title)), text_(std::move(text)), icon_(icon), font_(kTextFont) {
    // The only button has id 0, which is also cancelId_, so Enter and Esc give the same result.
    buttons_ = {{"&OK", 0}};
    cancelId_ = 0;
}

SDL_Point MessageDialog::bodySize(Canvas& c, int maxWidth, int maxHeight) {
    const int s = c.scale();
    // The 44 are the 32 of the icon and a gap of 12. paintBody() shifts the text by the same
    // amount, so the two must agree.
    const int iconW = icon_ == MessageIcon::Information ? 44 * s : 0;
    // A long story gets a smaller type until it fits the window.
    for (double points : {9.0, 8.25, 7.5, 6.75, 6.0}) {
        // Each paint starts again from the largest size, so the text grows back when the window
        // does. font_ and lines_ keep the last size tried; if even the smallest is too tall, the
        // height is capped below and the panel's clip cuts off the rest.
        font_ = kTextFont;
        font_.points = points;
        lines_ = wrapText(c, font_, text_, maxWidth - iconW);
        const int h = static_cast<int>(lines_.size()) * c.lineHeight(font_);
        if (h <= maxHeight) break;
    }
    int w = 0;
    for (const std::string& l : lines_) w = std::max(w, c.measure(font_, l).x);
    // A short text still gets the full height of the icon, so that the icon isn't clipped.
    const int h = std::max(static_cast<int>(lines_.size()) * c.lineHeight(font_), iconW ? 32 * s : 0);
    return {w + iconW, std::min(h, std::max(maxHeight, 0))};
}

void MessageDialog::paintBody(Canvas& c, SDL_Rect body) {
    const int s = c.scale();
    int x = body.x;
    if (icon_ == MessageIcon::Information) {
        paintInfoIcon(c, body.x, body.y);
        x += 44 * s;
    }
    int y = body.y;
    for (const std::string& l : lines_) {
        c.text(font_, l, kInk, x, y);
        y += c.lineHeight(font_);
    }
}

QuestionDialog::QuestionDialog(std::string text, std::string title, bool withCancel)
    : MessageDialog(std::move(text), std::move(title), MessageIcon::None) {
    // Replaces the OK button set by the base constructor. The ids are the Answer values, which is
    // what lets answer() cast result() straight back.
    buttons_ = {{"&Yes", static_cast<int>(Answer::Yes)}, {"&No", static_cast<int>(Answer::No)}};
    cancelId_ = static_cast<int>(Answer::No);
    // Without a Cancel button Esc means No; with one it means Cancel, so the player can back out
    // without answering.
    if (withCancel) {
        buttons_.push_back({"Cancel", static_cast<int>(Answer::Cancel)});
        cancelId_ = static_cast<int>(Answer::Cancel);
    }
}

// ---- Text field

void TextField::setText(std::string t, bool selectAll) {
    text = std::move(t);
    caret = text.size();
    // With selectAll the selection runs from 0 to the end, and the first typed character replaces
    // the old text. Otherwise both ends meet at the caret and nothing is selected.
    anchor = selectAll ? 0 : caret;
}

void TextField::eraseSelection() {
    // The selection may have been made in either direction, so the ends are put in order first.
    // With nothing selected this erases zero bytes and leaves the caret in place.
    const std::size_t a = std::min(anchor, caret), b = std::max(anchor, caret);
    text.erase(a, b - a);
    caret = anchor = a;
}

void TextField::insert(const std::string& utf8) {
    std::string clean;
    // Line breaks and tabs are dropped to keep the field on one line. Going byte by byte is fine
    // here, as these values never occur inside a multi-byte UTF-8 character.
    for (char ch : utf8)
        if (ch != '\n' && ch != '\r' && ch != '\t') clean += ch;
    // Comes before the erase, so pasting nothing but line breaks leaves the selection alone.
    // Otherwise the new text replaces it: in "abcd" with "bc" selected, inserting "X" gives "aXd"
    // with the caret at 2.
    if (clean.empty()) return;
    eraseSelection();
    text.insert(caret, clean);
    caret += clean.size();
    anchor = caret;
}

bool TextField::key(const SDL_Keysym& k) {
    const bool shift = (k.mod & KMOD_SHIFT) != 0, ctrl = (k.mod & KMOD_CTRL) != 0;
    // Shift leaves the anchor where it was, which extends the selection; without Shift the anchor
    // follows the caret and the selection ends.
    auto moveTo = [&](std::size_t at) {
        caret = at;
        if (!shift) anchor = caret;
    };
    switch (k.sym) {
        case SDLK_LEFT:
            // A plain arrow with a selection only collapses it to the edge on that side; the caret
            // moves by a character from the next press on.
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
            // With nothing selected, the previous character is selected first and then erased like
            // any selection. At the start of the text both ends are 0 and nothing happens, but the
            // key still counts as used.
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
            // SDL hands over ownership of the clipboard string, so it has to be freed with
            // SDL_free once insert() has taken its bytes.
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
    // Ordinary characters end up here unused: they are entered by insert() from SDL's text input
    // events, not from key events.
    return false;
}

void TextField::clickAt(Canvas& c, const Font& font, int x) {
    const int pad = 4 * c.scale();
    const int want = x - box_.x - pad + scroll_;
    std::size_t best = 0;
    for (std::size_t i = 0; i <= text.size(); i = nextChar(text, i)) {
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
    // Scrolls just far enough to keep the caret in view. With room for 100 pixels and the caret at
    // 150, scroll_ becomes 50; once the caret is left of the view, scroll_ becomes its position.
    // The value is kept between paints.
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

// ---- Text input

TextDialog::TextDialog(std::string prompt, std::string title, std::string initial)
    : PanelDialog(std::move(title)), prompt_(std::move(prompt)) {
    buttons_ = {{"OK", 1}, {"Cancel", 0}};
    cancelId_ = 0;
    // The initial text starts out selected, so typing replaces it and an arrow key keeps it for
    // editing.
    field_.setText(std::move(initial), true);
}

std::optional<std::string> TextDialog::answer() const {
    // Also nullopt while the box is still open, as result() is then -1. OK on an empty field gives
    // an empty string, which callers can tell apart from Cancel.
    if (result() != 1) return std::nullopt;
    return field_.text;
}

SDL_Point TextDialog::bodySize(Canvas& c, int maxWidth, int) {
    const int s = c.scale();
    lines_ = wrapText(c, kTextFont, prompt_, maxWidth);
    int w = 260 * s;
    for (const std::string& l : lines_) w = std::max(w, c.measure(kTextFont, l).x);
    w = std::min(w, maxWidth);
    // The prompt lines, a gap of 8, then the field with 10 more than a text line. paintBody()
    // steps down by the same amounts, so change them together.
    const int h = static_cast<int>(lines_.size()) * c.lineHeight(kTextFont) + 8 * s + c.lineHeight(kTextFont) + 10 * s;
    return {w, h};
}

void TextDialog::paintBody(Canvas& c, SDL_Rect body) {
    const int s = c.scale();
    int y = body.y;
    for (const std::string& l : lines_) {
        c.text(kTextFont, l, kInk, body.x, y);
        y += c.lineHeight(kTextFont);
    }
    y += 8 * s;
    fieldRect_ = {body.x, y, body.w, c.lineHeight(kTextFont) + 10 * s};
    // The caret is on for 530 milliseconds and off for the next 530, going by the clock alone. It
    // blinks only if the box is painted again often enough, which blinks() asks for.
    field_.paint(c, fieldRect_, kTextFont, (SDL_GetTicks() / 530) % 2 == 0);
}

bool TextDialog::bodyEvent(const SDL_Event& e) {
    // A typed character sends both a key event and a text event. The text goes in here, and the
    // key event is held back below so that the panel doesn't take it for a button command.
    if (e.type == SDL_TEXTINPUT) {
        field_.insert(e.text.text);
        return true;
    }
    if (e.type == SDL_KEYDOWN) {
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
            press(1);  // Enter takes the text whichever button has the focus
            return true;
        }
        if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_UP || e.key.keysym.sym == SDLK_DOWN)
            return true;  // typed, or nothing to move to
        // The field takes Left and Right too, so of the keys that move the focus only Tab still
        // reaches the buttons. Esc also passes through and cancels.
        if (field_.key(e.key.keysym)) return true;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k >= SDLK_a && k <= SDLK_z) return true;  // letters are typed, not access keys
    }
    return false;
}

// ---- File dialogs

std::string FileDialog::filterExtension(const std::string& filter) {
    // Searches from the end, so the last pattern counts: "Text|*.txt;*.md" gives "md". For "*.*"
    // the result is empty, and then every regular file is listed and no extension is added to a
    // typed name.
    const auto star = filter.rfind("*.");
    if (star == std::string::npos) return "";
    std::string ext;
    for (std::size_t i = star + 2; i < filter.size() && std::isalnum(static_cast<unsigned char>(filter[i])); ++i)
        ext += filter[i];
    return ext;
}

std::string FileDialog::filterDescription(const std::string& filter) {
    // Without a '|' find() gives npos and the whole filter is taken as the description.
    std::string d = filter.substr(0, filter.find('|'));
    while (!d.empty() && d.back() == ' ') d.pop_back();
    return d;
}

std::string FileDialog::cleanName(const std::string& typed, const std::string& extension) {
    std::string name = typed;
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // Keeps the name inside the request's folder, since accept() joins the two with a slash. The
    // test for ".." is a plain search, so "a..b" is refused as well.
    if (name.empty() || name == "." || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return "";
    const auto dot = name.rfind('.');
    // "castle" with "pqs" becomes "castle.pqs", while "castle.txt" stays as typed. A dot in first
    // place doesn't count as the start of an extension, so ".castle" becomes ".castle.pqs".
    if (!extension.empty() && (dot == std::string::npos || dot == 0)) name += "." + extension;
    return name;
}

FileDialog::FileDialog(const engine::FileDialog& request, bool save)
    : PanelDialog(request.title), request_(request), save_(save), extension_(filterExtension(request.filter)) {
    buttons_ = {{save ? "&Save" : "&Open", 1}, {"Cancel", 0}};
    cancelId_ = 0;
    // Needs request_ and extension_, which the initializer list has set by now. The folder is read
    // once, so files that appear while the box is open aren't shown.
    listFiles();
}

void FileDialog::listFiles() {
    files_.clear();
    std::error_code ec;
    // With the error code, a folder that is missing or can't be opened gives an empty list instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator(request_.folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        std::string want = "." + extension_;
        auto lower = [](std::string s) {
            for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return s;
        };
        // The extension is compared without regard to case, so "GAME.PQS" is listed for "pqs".
        // Both sides carry the dot, as path::extension() includes it.
        if (extension_.empty() || lower(ext) == lower(want)) files_.push_back(name);
    }
    std::sort(files_.begin(), files_.end());
}

void FileDialog::select(int index) {
    if (files_.empty()) return;
    // Clamping lets callers step past either end without a check of their own; the selection then
    // stops at the first or last file.
    selected_ = std::clamp(index, 0, static_cast<int>(files_.size()) - 1);
    if (selected_ < top_) top_ = selected_;
    // Moves the view as little as needed. With 8 visible rows and top_ at 0, selecting index 10
    // sets top_ to 3, so rows 3 to 10 show.
    if (selected_ >= top_ + visibleRows_) top_ = selected_ - visibleRows_ + 1;
    field_.setText(files_[static_cast<std::size_t>(selected_)], true);
    problem_.clear();
}

bool FileDialog::accept(int id) {
    // Only button 1 is checked. Cancel must close the box whatever is in the field, and leaves
    // chosen_ empty.
    if (id != 1) return true;
    const std::string name = cleanName(field_.text, extension_);
    if (name.empty()) {
        problem_ = field_.text.empty() ? "Type a name or pick a file." : "A name can't hold / \\ or \"..\".";
        return false;
    }
    std::error_code ec;
    const std::string path = request_.folder + "/" + name;
    // Opening needs an existing regular file, while saving may name a new one. The error code
    // turns a failed lookup into a plain "no" instead of an exception.
    if (!save_ && !fs::is_regular_file(path, ec)) {
        problem_ = "There is no saved game called \"" + name + "\".";
        return false;
    }
    chosenName_ = name;
    chosen_ = path;
    return true;
}

SDL_Point FileDialog::bodySize(Canvas& c, int maxWidth, int maxHeight) {
    const int s = c.scale();
    const int lh = c.lineHeight(kTextFont);
    rowH_ = lh + 4 * s;
    // Everything but the list, in the order paintBody() draws it; a new line there needs its
    // height here.
    const int fixed = lh + 4 * s /*folder*/ + 6 * s + lh + 10 * s /*field*/ + 4 * s + lh /*type*/ + 4 * s + lh /*problem*/ + 8 * s + lh;
    // At scale 1 with 16-pixel lines, fixed is 116 and a row 20. A room of 200 gives 84 / 20 = 4
    // rows and a height of exactly 200; a room of 378 would hold 13 and is held to 8. Three rows
    // are kept even when they don't fit, and the panel then clips the body.
    visibleRows_ = std::clamp((maxHeight - fixed) / rowH_, 3, 8);
    const int h = fixed + visibleRows_ * rowH_ + 4 * s;
    return {std::min(maxWidth, 320 * s), std::min(h, maxHeight)};
}

void FileDialog::paintBody(Canvas& c, SDL_Rect body) {
    const int s = c.scale();
    const int lh = c.lineHeight(kTextFont);
    int y = body.y;
    std::string folder = request_.folder;
    // Shows "/home/ann/saves" as "~/saves" when HOME is "/home/ann". An empty HOME is ruled out
    // because it would match the start of any folder. Only this copy is shortened; the request
    // keeps the full path.
    if (const char* home = std::getenv("HOME"); home && *home && folder.rfind(home, 0) == 0)
        folder = std::string("~").append(folder, std::strlen(home));
    c.text(kTitleFont, "Look in:", kInk, body.x, y);
    c.text(kTextFont, folder, kInk, body.x + c.measure(kTitleFont, "Look in: ").x, y);
    y += lh + 4 * s;
    listRect_ = {body.x, y, body.w, visibleRows_ * rowH_ + 4 * s};
    c.fill(listRect_, kEdge);
    c.fill({listRect_.x + s, listRect_.y + s, listRect_.w - 2 * s, listRect_.h - 2 * s}, kFieldBack);
    if (files_.empty()) {
        c.text(kTextFont, "(no saved games here yet)", {140, 120, 100}, listRect_.x + 6 * s, listRect_.y + 4 * s);
    }
    for (int i = 0; i < visibleRows_ && top_ + i < static_cast<int>(files_.size()); ++i) {
        const int index = top_ + i;
        SDL_Rect row{listRect_.x + 2 * s, listRect_.y + 2 * s + i * rowH_, listRect_.w - 4 * s, rowH_};
        const bool sel = index == selected_;
        if (sel) c.roundFill(row, 3 * s, kSelect);
        c.text(kTextFont, files_[static_cast<std::size_t>(index)], sel ? Rgba{255, 255, 255} : kInk, row.x + 6 * s,
               row.y + 2 * s);
    }
    if (static_cast<int>(files_.size()) > visibleRows_) {
        // Where the visible rows lie in the whole list.
        const int trackH = listRect_.h - 4 * s;
        // With 20 files, 8 visible rows and a track of 160, the thumb is 64 high and moves over
        // the other 96 as top_ goes from 0 to 12. The lower limit keeps it visible in very long
        // lists.
        const int thumbH = std::max(8 * s, trackH * visibleRows_ / static_cast<int>(files_.size()));
        const int thumbY = listRect_.y + 2 * s + (trackH - thumbH) * top_ / std::max(1, static_cast<int>(files_.size()) - visibleRows_);
        c.roundFill({listRect_.x + listRect_.w - 7 * s, thumbY, 4 * s, thumbH}, 2 * s, {170, 150, 120});
    }
    y += listRect_.h + 6 * s;
    const int labelW = c.measure(kTitleFont, "File name: ").x;
    c.text(kTitleFont, "File name:", kInk, body.x, y + 5 * s);
    fieldRect_ = {body.x + labelW, y, body.w - labelW, lh + 10 * s};
    field_.paint(c, fieldRect_, kTextFont, (SDL_GetTicks() / 530) % 2 == 0);
    y += fieldRect_.h + 4 * s;
    c.text(kTitleFont, "Type:", kInk, body.x, y);
    c.text(kTextFont, filterDescription(request_.filter), kInk, body.x + labelW, y);
    y += lh + 4 * s;
    if (!problem_.empty()) c.text(kTextFont, problem_, kProblem, body.x, y);
}

bool FileDialog::bodyEvent(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) {
        field_.insert(e.text.text);
        // A typed name no longer stands for the marked file, so the mark goes. The next Down then
        // starts at the first file and Up at the last.
        selected_ = -1;
        problem_.clear();
        return true;
    }
    if (e.type == SDL_KEYDOWN) {
        const SDL_Keycode k = e.key.keysym.sym;
        switch (k) {
            case SDLK_UP: select(selected_ < 0 ? static_cast<int>(files_.size()) - 1 : selected_ - 1); return true;
            case SDLK_DOWN: select(selected_ < 0 ? 0 : selected_ + 1); return true;
            case SDLK_PAGEUP: select(selected_ - visibleRows_); return true;
            case SDLK_PAGEDOWN: select(selected_ + visibleRows_); return true;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: press(1); return true;
            case SDLK_SPACE: return true;
            default: break;
        }
        if (field_.key(e.key.keysym)) {
            problem_.clear();
            return true;
        }
        // Plain letters belong to the field, but with Alt they go on to the panel, where they work
        // as access letters: Alt+S presses Save.
        if (k >= SDLK_a && k <= SDLK_z && !(e.key.keysym.mod & KMOD_ALT)) return true;
        return false;
    }
    if (e.type == SDL_MOUSEWHEEL) {
        // A positive wheel value scrolls towards the top. Only the view moves, not the selection,
        // and a list that fits completely stays at 0.
        top_ = std::clamp(top_ - e.wheel.y, 0, std::max(0, static_cast<int>(files_.size()) - visibleRows_));
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        SDL_Point p{e.button.x, e.button.y};
        if (inside(p, listRect_)) {
            const int row = (p.y - listRect_.y - 2 * scale_) / std::max(1, rowH_);
            const int index = top_ + row;
            if (row >= 0 && index < static_cast<int>(files_.size())) {
                // A second click on the same row within 450 milliseconds counts as a double click.
                // The tick difference is unsigned, so it stays right when the counter wraps.
                // lastClickRow_ starts at -1, which no row matches.
                const bool twice = index == lastClickRow_ && SDL_GetTicks() - lastClick_ < 450;
                select(index);
                lastClick_ = SDL_GetTicks();
                lastClickRow_ = index;
                // Comes after select(), which has put the file's name in the field; accept() reads
                // the name from there.
                if (twice) press(1);
            }
            // Clicks below the last file are used up too; those outside the list go on to the
            // buttons.
            return true;
        }
    }
    return false;
}

// ---- Pop-up menu

PopupMenu::PopupMenu(std::vector<std::string> items, SDL_Point anchor) : items_(std::move(items)), anchor_(anchor) {}

void PopupMenu::paint(Canvas& c) {
    const int s = c.scale();
    const Font font{.name = "MS Sans Serif", .points = 8.25};
    const int rowH = c.lineHeight(font) + 6 * s, sepH = 8 * s;
    int w = 80 * s;
    for (const std::string& it : items_) w = std::max(w, c.measure(font, engine::shownCaption(it)).x + 40 * s);
    int h = 6 * s;
    for (const std::string& it : items_) h += it == "-" ? sepH : rowH;
    box_ = {anchor_.x, anchor_.y, w, h};
    // Pushes the menu back inside the window: in a window 640 wide, a menu of 120 opened at 600
    // starts at 520. One larger than the window starts at 0 and runs off the far side.
    if (box_.x + w > c.width()) box_.x = std::max(0, c.width() - w);
    if (box_.y + h > c.height()) box_.y = std::max(0, c.height() - h);
    rows_.clear();
    int y = box_.y + 3 * s;
    for (const std::string& it : items_) {
        const int rh = it == "-" ? sepH : rowH;
        // Separators get a row as well, so that rows_ and items_ share their indices; the event
        // code relies on that.
        rows_.push_back({box_.x + 3 * s, y, w - 6 * s, rh});
        y += rh;
    }
    c.fill({box_.x + 3 * s, box_.y + 3 * s, w, h}, {0, 0, 0, 60});
    c.fill(box_, {250, 250, 247});
    c.frame(box_, {120, 120, 120}, s);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const SDL_Rect& r = rows_[i];
        if (items_[i] == "-") {
            c.fill({r.x + 4 * s, r.y + r.h / 2, r.w - 8 * s, s}, {190, 190, 190});
            continue;
        }
        const bool hot = static_cast<int>(i) == hover_;
        if (hot) c.roundFill(r, 3 * s, {49, 106, 197});
        const Rgba color = hot ? Rgba{255, 255, 255} : Rgba{0, 0, 0};
        c.caption(font, items_[i], color, r.x + 16 * s, r.y + (r.h - c.lineHeight(font)) / 2);
    }
}

void PopupMenu::move(int step) {
    const int n = static_cast<int>(items_.size());
    // Steps over separators and wraps at both ends; adding n keeps the sum from going negative.
    // From 0 in "Open", "-", "Quit", a step of 1 passes index 1 and stops at 2. Limiting the tries
    // ends the search when there is nothing but separators, or no items at all, and leaves no row
    // marked.
    for (int tries = 0; tries < n; ++tries) {
        hover_ = hover_ < 0 ? (step > 0 ? 0 : n - 1) : (hover_ + step + n) % n;
        if (items_[static_cast<std::size_t>(hover_)] != "-") return;
    }
    hover_ = -1;
}

void PopupMenu::event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE) {
                chosen_ = -1;
                finished_ = true;
            } else if (k == SDLK_DOWN || k == SDLK_TAB) {
                move(1);
            } else if (k == SDLK_UP) {
                move(-1);
            } else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) && hover_ >= 0) {
                // Enter and Space do nothing until a row is marked, so a menu that has just opened
                // can't be confirmed by accident.
                chosen_ = hover_;
                finished_ = true;
            } else if (k >= SDLK_a && k <= SDLK_z) {
                const char letter = static_cast<char>('A' + (k - SDLK_a));
                for (std::size_t i = 0; i < items_.size(); ++i)
                    if (accessLetter(items_[i]) == letter) {
                        chosen_ = static_cast<int>(i);
                        finished_ = true;
                        break;
                    }
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            hover_ = -1;
            // Loops over rows_, which is empty until the first paint, so nothing is hit before
            // then. Moving off the rows also clears a mark set with the keyboard.
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (items_[i] != "-" && inside({e.motion.x, e.motion.y}, rows_[i])) hover_ = static_cast<int>(i);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // A press outside dismisses the menu. Inside, the choice waits for the release, and a
            // press on a separator or the border leaves the menu open.
            if (!inside({e.button.x, e.button.y}, box_)) {
                chosen_ = -1;
                finished_ = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // The release needs no earlier press on the same row, so the mouse can be held down,
            // dragged to an item and let go there.
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (items_[i] != "-" && inside({e.button.x, e.button.y}, rows_[i])) {
                    chosen_ = static_cast<int>(i);
                    finished_ = true;
                }
            break;
        default:
            break;
    }
}

}  // namespace pellam::sdl

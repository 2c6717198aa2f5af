/*
 * Lays out, draws and runs a box with a wrapped prompt above a one-line field. bodySize wraps the
 * prompt into lines_ and paintBody draws those same lines, so sizing has to come before painting.
 * bodyEvent takes typing and editing keys for the field and returns false for the rest.
 */
#include "platform/sdl/text_dialog.h"

#include "platform/sdl/dialog_look.h"

namespace pellam::sdl {

using namespace engine;
using namespace look;

TextDialog::TextDialog(std::string prompt, std::string title, std::string initial)
    : PanelDialog(std::move(title)), prompt_(std::move(prompt)) {
    buttons_ = {{"OK", 1}, {"Cancel", 0}};
    cancelId_ = 0;
    field_.setText(std::move(initial), true);
}

std::optional<std::string> TextDialog::answer() const {
    // An emptied field confirmed with OK still gives an answer, the empty string; nullopt means
    // that OK was not the result.
    if (result() != 1) return std::nullopt;
    return field_.text;
}

SDL_Point TextDialog::bodySize(Canvas& c, int maxWidth, int) {
    const int s = c.scale();
    const Font font = dialogTextFont();
    lines_ = wrapText(c, font, prompt_, maxWidth);
    int w = 260 * s;
    for (const std::string& l : lines_) w = std::max(w, c.measure(font, l).x);
    w = std::min(w, maxWidth);
    // Must add up to what paintBody uses: at scale 2 with a line height of 30, three prompt lines
    // take 90, the gap 16 and the field 50, so 156.
    const int h = static_cast<int>(lines_.size()) * c.lineHeight(font) + 8 * s + c.lineHeight(font) + 10 * s;
    return {w, h};
}

void TextDialog::paintBody(Canvas& c, SDL_Rect body) {
    const int s = c.scale();
    const Font font = dialogTextFont();
    int y = body.y;
    for (const std::string& l : lines_) {
        c.text(font, l, kInk, body.x, y);
        y += c.lineHeight(font);
    }
    y += 8 * s;
    fieldRect_ = {body.x, y, body.w, c.lineHeight(font) + 10 * s};
    field_.paint(c, fieldRect_, font, (SDL_GetTicks() / 530) % 2 == 0);
}

bool TextDialog::bodyEvent(const SDL_Event& e) {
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
        // The field comes before the letter test so that Ctrl+A, C, V and X reach it.
        if (field_.key(e.key.keysym)) return true;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k >= SDLK_a && k <= SDLK_z) return true;  // letters are typed, not access keys
    }
    return false;
}

}  // namespace pellam::sdl

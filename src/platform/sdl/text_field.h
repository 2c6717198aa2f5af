#pragma once
// The one-line text field of the text and file dialogs.
#include <SDL.h>

#include <cstddef>
#include <string>

#include "engine/controls.h"
#include "platform/sdl/canvas.h"

namespace pellam::sdl {

// A one-line text field with caret, selection, clipboard paste.
class TextField {
public:
    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;  // selection is [min(anchor, caret), max(...))

    void setText(std::string t, bool selectAll);
    bool key(const SDL_Keysym& k);  // true when used
    void insert(const std::string& utf8);
    void clickAt(Canvas& c, const engine::Font& font, int x);
    void paint(Canvas& c, SDL_Rect box, const engine::Font& font, bool caretOn);

private:
    void eraseSelection();
    bool hasSelection() const { return anchor != caret; }
    int scroll_ = 0;
    SDL_Rect box_{};
};

}  // namespace pellam::sdl

#pragma once
// A pop-up menu at a point of the window: worked with the mouse, the arrows
// and access letters.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/panel_dialog.h"

namespace pellam::sdl {

class PopupMenu : public Modal {
public:
    // anchor: device pixels in the window.
    PopupMenu(std::vector<std::string> items, SDL_Point anchor);
    // Index into the items, or -1 when dismissed.
    int chosen() const { return chosen_; }
    void paint(Canvas& canvas) override;
    void event(const SDL_Event& e) override;
    std::string spokenFocus() const override;

private:
    void move(int step);
    std::vector<std::string> items_;
    SDL_Point anchor_;
    std::vector<SDL_Rect> rows_;
    SDL_Rect box_{};
    int hover_ = -1;
    int chosen_ = -1;
    bool released_ = false;
};

}  // namespace pellam::sdl

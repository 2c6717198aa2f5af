#pragma once
// A click that only brings the window to the front goes no further, as on
// any desktop: the player who clicks the game's window to reach it means no
// press of what lies under the pointer. That click is the one that comes
// while the window is in the background, or at once after the window got
// the focus (a window manager hands the focus over first, then the click).
#include <SDL.h>

namespace pellam::sdl {

class FocusClick {
public:
    // How soon after the focus came a press still counts as the one that
    // brought it (well under any player's reaction to a window coming up).
    static constexpr Uint32 kFocusClickMs = 100;

    void windowEvent(const SDL_WindowEvent& w);
    // True when the press only brought the window to the front: it and its
    // release go no further. Afterwards the window counts as in front, as
    // where no window manager hands out the focus.
    bool swallowPress(const SDL_MouseButtonEvent& b);
    bool swallowRelease(const SDL_MouseButtonEvent& b);

private:
    bool focused_ = true;   // until the window is told otherwise
    bool justGained_ = false;
    Uint32 gainedAt_ = 0;
    Uint32 swallowed_ = 0;  // SDL_BUTTON masks of presses swallowed, awaiting their release
};

}  // namespace pellam::sdl

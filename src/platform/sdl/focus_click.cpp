/*
 * Uses focus events and press times to tell which click merely raises the window, and keeps one
 * bit per swallowed button so that the matching release is dropped too.
 */
#include "platform/sdl/focus_click.h"

namespace pellam::sdl {

void FocusClick::windowEvent(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
        justGained_ = false;
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        justGained_ = true;
        focused_ = true;
        gainedAt_ = w.timestamp;
    }
}

bool FocusClick::swallowPress(const SDL_MouseButtonEvent& b) {
    // Unsigned subtraction keeps the age right even when the millisecond counter wraps between the
    // two events.
    const bool bringsToFront = !focused_ || (justGained_ && b.timestamp - gainedAt_ <= kFocusClickMs);
    focused_ = true;
    justGained_ = false;
    if (!bringsToFront) return false;
    swallowed_ |= SDL_BUTTON(b.button);
    return true;
}

bool FocusClick::swallowRelease(const SDL_MouseButtonEvent& b) {
    if (!(swallowed_ & SDL_BUTTON(b.button))) return false;
    swallowed_ &= ~SDL_BUTTON(b.button);
    return true;
}

}  // namespace pellam::sdl

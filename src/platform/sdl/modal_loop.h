#pragma once
// The nested loops that run while the game waits on a call of its own: a
// dialog fed the window's events and drawn over the frozen screen until it
// is finished, and a wait (a sound played to its end, a pause) during which
// input stays queued for later. The game clock stands still in both.
#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/sdl/audio.h"
#include "platform/sdl/desktop_input.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/speech.h"

namespace pellam::sdl {

class Modal;

class ModalLoop {
public:
    // `redraw()` draws the whole frame again, the open dialog over it;
    // `keys` are the desktop's own, which work over dialogs too. A box is
    // read aloud through `speech` as it opens, and what gets the focus in it
    // as it does.
    ModalLoop(DesktopWindow& window, DesktopInput& input, Gamepad& pad, Audio& audio, Speech& speech,
              std::function<void()> redraw,
              DesktopKeys keys);

    void run(Modal& modal);
    void waitFrozen(const std::function<bool()>& done);

    // The innermost dialog open; nullptr when none is.
    Modal* current() const { return current_; }
    // Music that ended under a dialog, for the main loop to report now.
    std::vector<SDL_Event> takeMusicEnds();

private:
    void event(Modal& modal, const SDL_Event& e);
    // The pad answers a dialog as the keys its actions stand for.
    void pad(Modal& modal, const PadInput& p);

    DesktopWindow& window_;
    DesktopInput& input_;
    Gamepad& pad_;
    Audio& audio_;
    Speech& speech_;
    std::function<void()> redraw_;
    DesktopKeys keys_;
    Modal* current_ = nullptr;
    std::vector<SDL_Event> musicEnds_;
};

}  // namespace pellam::sdl

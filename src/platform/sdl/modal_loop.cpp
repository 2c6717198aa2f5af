#include "platform/sdl/modal_loop.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/panel_dialog.h"

namespace pellam::sdl {

namespace {
constexpr int kCaretBlinkMs = 265;
}

ModalLoop::ModalLoop(DesktopWindow& window, DesktopInput& input, Gamepad& pad, Audio& audio, Speech& speech,
                     std::function<void()> redraw, DesktopKeys keys)
    : window_(window),
      input_(input),
      pad_(pad),
      audio_(audio),
      speech_(speech),
      redraw_(std::move(redraw)),
      keys_(std::move(keys)) {}

std::vector<SDL_Event> ModalLoop::takeMusicEnds() { return std::exchange(musicEnds_, {}); }

void ModalLoop::run(Modal& modal) {
    // The outer dialog is back however this one ends, a fault included.
    struct Open {
        ModalLoop& loop;
        Modal* outer;
        bool text;
        ~Open() {
            if (text) SDL_StopTextInput();
            loop.current_ = outer;
            loop.window_.invalidate();
        }
    } open{*this, std::exchange(current_, &modal), modal.wantsText()};
    input_.dialogOpened();
    if (open.text) SDL_StartTextInput();
    speech_.say(modal.spokenText());
    while (!modal.finished()) {
        redraw_();
        int timeout = modal.blinks() ? kCaretBlinkMs : 1000;
        if (const int repeat = pad_.msUntilRepeat(SDL_GetTicks64()); repeat >= 0) timeout = std::min(timeout, repeat);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, timeout)) {
            do {
                event(modal, e);
                if (!modal.finished()) speech_.focus(modal.spokenFocus());
            } while (!modal.finished() && SDL_PollEvent(&e));
        }
        for (const PadInput& p : pad_.due(SDL_GetTicks64()))
            if (!modal.finished()) {
                pad(modal, p);
                if (!modal.finished()) speech_.focus(modal.spokenFocus());
            }
    }
}

void ModalLoop::event(Modal& modal, const SDL_Event& e) {
    if (audio_.endEventType() != 0 && e.type == audio_.endEventType()) {
        musicEnds_.push_back(e);
    } else if (e.type == SDL_WINDOWEVENT) {
        input_.focusClick().windowEvent(e.window);
    } else if ((e.type == SDL_MOUSEBUTTONDOWN && input_.focusClick().swallowPress(e.button)) ||
               (e.type == SDL_MOUSEBUTTONUP && input_.focusClick().swallowRelease(e.button))) {
        // Only brought the window to the front: the box's buttons stay unpressed.
    } else if (e.type == SDL_QUIT) {
        // Closing the window answers the box as Esc would.
        SDL_Event esc{};
        esc.type = SDL_KEYDOWN;
        esc.key.keysym.sym = SDLK_ESCAPE;
        modal.event(esc);
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN && modal.takesPadButtons()) {
        pad_.event(e, SDL_GetTicks64());  // held, so that its release is no stray one
        modal.padButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
    } else if (const std::vector<PadInput> inputs = pad_.event(e, SDL_GetTicks64()); !inputs.empty()) {
        for (const PadInput& p : inputs) pad(modal, p);
    } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT ||
               e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
               e.type == SDL_MOUSEWHEEL) {
        if (e.type == SDL_KEYUP) input_.keyUpUnderDialog(e.key);
        const SDL_Keycode sym = e.key.keysym.sym;
        // A held Space or Enter presses a box's button once, as it presses a
        // screen's: its repeats do not answer the next box.
        if (e.type == SDL_KEYDOWN && e.key.repeat && (sym == SDLK_SPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER))
            return;
        if (e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_CTRL) && (sym == SDLK_EQUALS || sym == SDLK_MINUS))
            keys_.rescale(sym == SDLK_EQUALS ? 1 : -1);
        else if (e.type == SDL_KEYDOWN && !modal.takesEveryKey() && keys_.handle(e.key, modal.wantsText()))
            return;
        else
            modal.event(window_.toFrame(e));
    }
}

void ModalLoop::pad(Modal& modal, const PadInput& p) {
    input_.padUpUnderDialog(p);
    // A pad's answer is pressed once; only a held direction repeats.
    if (!p.down || modal.finished() || (p.repeat && !isDirection(p.action))) return;
    // A key being bound is the keyboard's to press; the pad may only back out.
    if (modal.takesEveryKey() && p.action != PadAction::Bomb) return;
    if (p.action == PadAction::Swing) {
        modal.padAnswer();
        return;
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.repeat = p.repeat ? 1 : 0;
    key.key.keysym.sym = padNavigationKey(p.action);
    if (key.key.keysym.sym == SDLK_UNKNOWN) return;
    key.key.keysym.scancode = SDL_GetScancodeFromKey(key.key.keysym.sym);
    modal.event(key);
}

void ModalLoop::waitFrozen(const std::function<bool()>& done) {
    redraw_();
    while (!done()) {
        SDL_PumpEvents();
        // Input waits in the queue until the game is ready for it again.
        SDL_Event e;
        bool exposed = false;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0)
            exposed = exposed || e.window.event == SDL_WINDOWEVENT_EXPOSED;
        if (exposed) redraw_();
        SDL_Delay(5);
    }
}

}  // namespace pellam::sdl

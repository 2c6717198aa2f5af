/*
 * Translates SDL key symbols and modifier flags into the integers the game's key handlers take,
 * keeping no state between calls.
 */
#include "platform/sdl/input_keys.h"

#include "engine/keys.h"

namespace pellam::sdl {

namespace key = engine::key;

int pcKeyCode(SDL_Keycode k) {
    // The range tests lean on SDL giving letters, digits and F1 to F12 consecutive values: SDLK_c
    // is SDLK_a + 2, so it becomes 'A' + 2 = 67, the code of 'C'.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return key::F1 + (k - SDLK_F1);
    switch (k) {
        case SDLK_LEFT: return key::Left;
        case SDLK_UP: return key::Up;
        case SDLK_RIGHT: return key::Right;
        case SDLK_DOWN: return key::Down;
        case SDLK_SPACE: return key::Space;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return key::Ctrl;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key::Enter;
        case SDLK_ESCAPE: return key::Esc;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        default: return 0;
    }
}

int shiftState(Uint16 mod) {
    int s = 0;
    // KMOD_SHIFT and KMOD_CTRL each cover the left and the right key, so either side sets the same
    // bit.
    if (mod & KMOD_SHIFT) s |= key::ShiftMask;
    if (mod & KMOD_CTRL) s |= key::CtrlMask;
    return s;
}

}  // namespace pellam::sdl

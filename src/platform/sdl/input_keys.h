#pragma once
// SDL keys as the PC key codes and shift-state bits the game's key handlers
// receive (see engine/keys.h).
#include <SDL.h>

namespace pellam::sdl {

// The PC key code of an SDL key, or 0 for a key the game never sees.
int pcKeyCode(SDL_Keycode key);
// The shift-state bits (ShiftMask, CtrlMask) of SDL's modifier state. Alt
// belongs to the menus and is left out.
int shiftState(Uint16 mod);

}  // namespace pellam::sdl

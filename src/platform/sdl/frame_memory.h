#pragma once
// The window's frame in memory of its own, on huge pages where the system
// offers them: a fresh frame of two and a half megabytes otherwise costs
// some six hundred page faults, 5-20 ms before the first picture.
#include <SDL.h>

namespace pellam::sdl {

// A w x h surface in the window's own format on X11 (XRGB8888), all zero;
// nullptr when there is no memory for it. Freed with freeFrameSurface.
SDL_Surface* createFrameSurface(int w, int h);
void freeFrameSurface(SDL_Surface* surface);

// Gives the pages of [start, start + bytes) their memory in one go, ready to
// be written: a first touch per page traps, and on a virtual machine each
// trap costs some ten microseconds. A hint: without the kernel's support
// nothing changes.
void populate(void* start, std::size_t bytes);

}  // namespace pellam::sdl

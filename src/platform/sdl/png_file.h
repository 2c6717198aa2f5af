#pragma once
// A picture saved as a PNG file without ever leaving half of one: the PNG is
// made in memory, then written beside the old file and renamed over it, so
// a full disk keeps the old file whole and is reported.
#include <SDL.h>

#include <string>

namespace pellam::sdl {

// False when the PNG cannot be made or the file cannot be written.
bool savePng(SDL_Surface* picture, const std::string& path);

}  // namespace pellam::sdl

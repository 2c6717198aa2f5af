#pragma once
// Pictures and files for the tests of what the desktop keeps between runs.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pellam::test {

// A w x h ARGB8888 picture of one colour; freed by the caller.
inline SDL_Surface* plainPicture(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

inline Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// The whole content of a file ("" when it cannot be read).
inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace pellam::test

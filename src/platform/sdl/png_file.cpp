/*
 * Encodes a surface into a memory buffer through a home-made SDL stream, and hands the bytes to
 * the file writer only once the encoding has succeeded.
 */
#include "platform/sdl/png_file.h"

#include <SDL_image.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/common/player_files.h"

namespace pellam::sdl {

namespace {
// An SDL stream that collects what is written to it.
size_t collect(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<char>*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const char*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    // SDL expects the number of objects written, not bytes; a smaller count would read as a failed
    // write.
    return count;
}
}  // namespace

bool savePng(SDL_Surface* picture, const std::string& path) {
    std::vector<char> png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = collect;
    rw->hidden.unknown.data1 = &png;
    // The 0 leaves the stream open for us to free; no close callback is set on it.
    const bool made = IMG_SavePNG_RW(picture, rw, 0) == 0;
    SDL_FreeRW(rw);
    return made && !png.empty() && platform::writeFileAside(path, std::string_view(png.data(), png.size()));
}

}  // namespace pellam::sdl

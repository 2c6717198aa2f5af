#pragma once
// Pictures drawn at start-up, kept on disk between runs. Rasterising the
// title's art and its lines of text is most of the work before the first
// frame, and the same source drawn the same way always gives the same
// pixels, so the next start reads them back instead. A picture is kept under
// a key: every byte that decides its pixels (an SVG's text and the size it is
// drawn at; a font file's identity, size, colour and the text). The file is
// named after a hash of the key, which its header repeats under another hash:
// changed art is never taken for the old. Files that are not exactly what
// was written (cut short, garbage) are ignored, and only the newest
// kMaxFiles are kept.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pellam::sdl {

class RasterStore {
public:
    static constexpr int kMaxFiles = 48;

    // Pictures are kept in `folder` (made when first needed); "" keeps none.
    explicit RasterStore(std::string folder);

    // The picture kept under `key`, as a new ARGB8888 surface the caller
    // frees; nullptr when none is kept.
    SDL_Surface* find(std::string_view key) const;
    // Keeps an ARGB8888 picture under `key`. Failures are quiet: the picture
    // is drawn again next time.
    void keep(std::string_view key, const SDL_Surface* picture) const;

    // The file the picture under `key` is kept in.
    std::string fileFor(std::string_view key) const;

private:
    void trim() const;

    std::string folder_;
};

// 64-bit FNV-1a: stable across builds and runs, unlike std::hash.
std::uint64_t stableHash(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

}  // namespace pellam::sdl

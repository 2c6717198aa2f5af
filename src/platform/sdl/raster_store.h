#pragma once
// Art rasterised at start-up, kept on disk between runs. Rasterising the
// title's pictures is most of the work before the first frame, and the same
// SVG drawn at the same size always gives the same pixels, so the next start
// reads them back instead. A file is named after a hash of the SVG's bytes and
// the size: changed art is never taken for the old. Files that are not
// exactly what was written (cut short, another size, garbage) are ignored,
// and only the newest kMaxFiles are kept.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pellam::sdl {

class RasterStore {
public:
    static constexpr int kMaxFiles = 24;

    // Pictures are kept in `folder` (made when first needed); "" keeps none.
    explicit RasterStore(std::string folder);

    // The picture kept for this SVG at w x h, as a new ARGB8888 surface the
    // caller frees; nullptr when none is kept.
    SDL_Surface* find(std::string_view svg, int w, int h) const;
    // Keeps an ARGB8888 picture drawn from this SVG. Failures are quiet: the
    // picture is drawn again next time.
    void keep(std::string_view svg, const SDL_Surface* picture) const;

    // The file a picture of this SVG at w x h is kept in.
    std::string fileFor(std::string_view svg, int w, int h) const;

private:
    void trim() const;

    std::string folder_;
};

// 64-bit FNV-1a: stable across builds and runs, unlike std::hash.
std::uint64_t stableHash(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

}  // namespace pellam::sdl

#pragma once
// The game's pictures, read through SDL2_image from the data folder's art/
// (one SVG per picture, "frmgame/palm" -> art/frmgame/palm.svg) or from a
// picture file the player supplied. SVG art is rasterised at the size it is
// drawn at, so it stays crisp at every scale; each size is cached. A missing
// or unreadable picture is remembered as missing and draws nothing, and so
// is one that would cost more than it shows: a player's picture that is not
// a GIF within platform::kMaxPictureSide pixels a side, or an SVG sprite
// declaring more than 1024 pixels a side.
#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/picture.h"

namespace pellam::sdl {

// A rasterised picture, or only a part of it: `origin` is where the
// surface's top-left pixel lies in the whole picture.
struct ArtPiece {
    SDL_Surface* surface = nullptr;
    SDL_Point origin{0, 0};
};

class ArtCache {
public:
    explicit ArtCache(std::string dataFolder);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The picture at w x h device pixels (owned by the cache), or nullptr.
    SDL_Surface* picture(const engine::PictureObject& picture, int w, int h);
    SDL_Surface* art(const std::string& key, int w, int h);
    // The picture at w x h, holding at least `part` (device pixels in it).
    // A picture first seen mostly outside the frame (a cloud drifting in,
    // one frame of a strip) is rasterised in that part alone, once; any
    // later need for more of it rasterises it whole.
    ArtPiece artShowing(const std::string& key, int w, int h, SDL_Rect part);
    // The SVG's own size (its width and height attributes), in pixels at 1x.
    std::optional<std::pair<int, int>> naturalSize(const std::string& key);
    // Forget every rasterised size (the scale changed).
    void clear();
    // Forget the art of one screen ("frmtitle": frmtitle/...), once it is
    // unloaded: what it drew need not stay in memory beside the next screen's.
    void forget(const std::string& screenName);

private:
    SDL_Surface* rasterise(const std::string& path, int w, int h, const SDL_Rect* part = nullptr);
    const std::optional<std::string>& pathOf(const std::string& key);

    std::string data_;
    std::map<std::string, SDL_Surface*> sized_;  // nullptr: missing
    std::map<std::string, ArtPiece> parts_;      // by the same keys, until rasterised whole
    std::map<std::string, std::optional<std::string>> paths_;
    std::map<std::string, std::optional<std::pair<int, int>>> natural_;
};

// Reads width and height attributes of an SVG document's root element.
std::optional<std::pair<int, int>> svgSize(const std::string& svgText);
// The SVG document drawn at w x h, cut down to `part` of it: its root
// element sized and framed (viewBox) to that part alone, and, in a strip,
// without the frames the part does not reach (<g id="frame1">, "frame2"...
// in equal slots across the width). nullopt when the root declares no
// usable size.
std::optional<std::string> svgPart(const std::string& svgText, int w, int h, SDL_Rect part);

}  // namespace pellam::sdl

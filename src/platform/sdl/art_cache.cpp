#include "platform/sdl/art_cache.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/common/data_files.h"
#include "platform/common/player_files.h"
#include "platform/common/svg_checks.h"

namespace pellam::sdl {

namespace {
constexpr int kMaxArtSide = 1024;  // pixels at 1x; the largest window is under half that
constexpr std::size_t kMostSvgBytes = 8u << 20;  // the game's are a few kilobytes each

std::optional<double> attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(" ") + name + "=";
    std::size_t at = tag.find(key);
    if (at == std::string::npos) return std::nullopt;
    at += key.size();
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
    const char* start = tag.c_str() + at + 1;
    char* end = nullptr;
    double v = std::strtod(start, &end);
    if (end == start || !(v > 0 && v < 1e9)) return std::nullopt;  // NaN and absurd sizes too
    return v;
}

// An ARGB8888 picture of exactly w x h from a decoded one (freed), ready to
// blend: pictures from files, and SVGs that keep their aspect, are stretched.
SDL_Surface* fitted(SDL_Surface* raw, int w, int h) {
    if (!raw) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    SDL_Surface* out = conv;
    if (conv && (conv->w != w || conv->h != h)) {
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out) {
            SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(conv, nullptr, out, nullptr);
        }
        SDL_FreeSurface(conv);
    }
    if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

// A player's picture is decoded by the loader made for hostile files, not
// by SDL_image.
SDL_Surface* playersPicture(const std::string& path, int w, int h) {
    auto decoded = platform::loadPlayerPicture(path);
    if (!decoded) return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(decoded->argb.data(), decoded->width, decoded->height, 32,
                                                           decoded->width * 4, SDL_PIXELFORMAT_ARGB8888);
    return fitted(view, w, h);
}
}  // namespace

std::optional<std::pair<int, int>> svgSize(const std::string& svgText) {
    std::size_t open = svgText.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    std::size_t close = svgText.find('>', open);
    std::string tag = svgText.substr(open, close == std::string::npos ? std::string::npos : close - open);
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    auto w = attribute(tag, "width"), h = attribute(tag, "height");
    if (!w || !h) return std::nullopt;
    return std::make_pair(static_cast<int>(std::lround(*w)), static_cast<int>(std::lround(*h)));
}

ArtCache::ArtCache(std::string dataFolder) : data_(std::move(dataFolder)) {}

ArtCache::~ArtCache() { clear(); }

void ArtCache::clear() {
    for (auto& [k, s] : sized_)
        if (s) SDL_FreeSurface(s);
    sized_.clear();
}

void ArtCache::forget(const std::string& screenName) {
    const std::string prefix = screenName + "/";
    std::erase_if(sized_, [&](auto& entry) {
        if (!entry.first.starts_with(prefix)) return false;
        SDL_FreeSurface(entry.second);
        return true;
    });
}

std::optional<std::pair<int, int>> ArtCache::naturalSize(const std::string& key) {
    if (auto it = natural_.find(key); it != natural_.end()) return it->second;
    std::optional<std::pair<int, int>> size;
    if (auto path = platform::findDataFile(data_, "art/" + key + ".svg")) {
        std::ifstream in(*path, std::ios::binary);
        std::string head(4096, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
        size = svgSize(head);
        // A sprite is rasterised whole at this size: a file declaring more
        // than any screen can show is treated as missing artwork.
        if (size && (size->first > kMaxArtSide || size->second > kMaxArtSide)) size.reset();
    }
    natural_[key] = size;
    return size;
}

SDL_Surface* ArtCache::art(const std::string& key, int w, int h) {
    if (key.empty() || w <= 0 || h <= 0) return nullptr;
    const std::string cacheKey = key + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = sized_.find(cacheKey); it != sized_.end()) return it->second;
    auto pathIt = paths_.find(key);
    if (pathIt == paths_.end()) pathIt = paths_.emplace(key, platform::findDataFile(data_, "art/" + key + ".svg")).first;
    return sized_[cacheKey] = pathIt->second ? rasterise(*pathIt->second, w, h) : nullptr;
}

SDL_Surface* ArtCache::picture(const engine::PictureObject& p, int w, int h) {
    if (!p.fromFile) return art(p.art, w, h);
    if (w <= 0 || h <= 0) return nullptr;
    const std::string cacheKey = "file:" + p.art + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = sized_.find(cacheKey); it != sized_.end()) return it->second;
    return sized_[cacheKey] = playersPicture(p.art, w, h);
}

// Art comes from the data folder and is drawn at w x h whatever it declares.
SDL_Surface* ArtCache::rasterise(const std::string& path, int w, int h) {
    const auto bytes = platform::readRegularFile(path, kMostSvgBytes);
    if (!bytes) return nullptr;
    const std::string svg(bytes->begin(), bytes->end());
    if (!platform::svgWithinLimits(svg)) return nullptr;
    SDL_Surface* out = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
        out = fitted(IMG_LoadSizedSVG_RW(rw, w, h), w, h);
        SDL_RWclose(rw);
    }
    return out;
}

}  // namespace pellam::sdl

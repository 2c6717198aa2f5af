#include "platform/sdl/art_cache.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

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

// The root element's tag, newlines and tabs made spaces, and where it ends.
std::optional<std::pair<std::string, std::size_t>> rootTag(const std::string& svgText) {
    const std::size_t open = svgText.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const std::size_t close = svgText.find('>', open);
    std::string tag = svgText.substr(open, close == std::string::npos ? std::string::npos : close - open);
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    return std::make_pair(tag, close);
}

// The four numbers of a viewBox attribute, or none.
std::vector<double> viewBoxOf(const std::string& tag) {
    const std::string key = " viewBox=";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos || at + key.size() >= tag.size()) return {};
    const char quote = tag[at + key.size()];
    const std::size_t end = tag.find(quote, at + key.size() + 1);
    if ((quote != '"' && quote != '\'') || end == std::string::npos) return {};
    std::string list = tag.substr(at + key.size() + 1, end - at - key.size() - 1);
    for (char& c : list)
        if (c == ',') c = ' ';
    std::istringstream in(list);
    std::vector<double> v;
    double n = 0;
    while (v.size() < 5 && in >> n) v.push_back(n);
    return v.size() == 4 && v[2] > 0 && v[3] > 0 ? v : std::vector<double>{};
}

void dropAttribute(std::string& tag, const char* name) {
    const std::string key = std::string(" ") + name + "=";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos || at + key.size() >= tag.size()) return;
    const char quote = tag[at + key.size()];
    const std::size_t end = tag.find(quote, at + key.size() + 1);
    if ((quote == '"' || quote == '\'') && end != std::string::npos) tag.erase(at, end + 1 - at);
}

// Where the element of the <g> that opens at `at` closes (just past its
// "</g>"), or npos when it does not.
std::size_t groupEnd(const std::string& svg, std::size_t at) {
    int depth = 0;
    for (std::size_t i = at; (i = svg.find('<', i)) != std::string::npos;) {
        const std::size_t close = svg.find('>', i);
        if (close == std::string::npos) return std::string::npos;
        const bool opens = svg.compare(i, 2, "<g") == 0 && (svg[i + 2] == ' ' || svg[i + 2] == '>');
        if (opens && svg[close - 1] != '/') ++depth;
        if (svg.compare(i, 4, "</g>") == 0 && --depth == 0) return close + 1;
        i = close + 1;
    }
    return std::string::npos;
}

// A strip (a sprite shown a frame at a time) keeps frame N in a group that
// opens <g id="frameN">, the frames side by side in equal slots across the
// picture's width. A part leaves out the frames whose slots it does not
// reach: the rasteriser's cost goes by the shapes it is given, wherever they lie.
void dropFramesOutside(std::string& svg, int w, SDL_Rect part) {
    std::vector<std::pair<std::size_t, std::size_t>> frames;  // where each frame's element starts and ends
    for (int n = 1;; ++n) {
        const std::size_t at = svg.find("<g id=\"frame" + std::to_string(n) + "\"");
        if (at == std::string::npos) break;
        const std::size_t end = groupEnd(svg, at);
        if (end == std::string::npos) return;
        frames.emplace_back(at, end);
    }
    if (frames.size() < 2) return;
    const double slot = static_cast<double>(w) / static_cast<double>(frames.size());
    for (std::size_t i = frames.size(); i-- > 0;) {  // from the last: the earlier ones' places stay put
        const double left = static_cast<double>(i) * slot;
        if (left + slot <= part.x || left >= part.x + part.w)
            svg.erase(frames[i].first, frames[i].second - frames[i].first);
    }
}

bool sameRatio(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

bool holds(const ArtPiece& piece, SDL_Rect part) {
    return piece.surface && part.x >= piece.origin.x && part.y >= piece.origin.y &&
           part.x + part.w <= piece.origin.x + piece.surface->w && part.y + part.h <= piece.origin.y + piece.surface->h;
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
    const auto root = rootTag(svgText);
    if (!root) return std::nullopt;
    auto w = attribute(root->first, "width"), h = attribute(root->first, "height");
    if (!w || !h) return std::nullopt;
    return std::make_pair(static_cast<int>(std::lround(*w)), static_cast<int>(std::lround(*h)));
}

// Only where the part is the same picture, pixel for pixel: the document
// fills w x h exactly (no letterboxing of a viewBox of another shape).
std::optional<std::string> svgPart(const std::string& svgText, int w, int h, SDL_Rect part) {
    auto root = rootTag(svgText);
    if (!root || root->second == std::string::npos || w <= 0 || h <= 0 || part.w <= 0 || part.h <= 0)
        return std::nullopt;
    std::string& tag = root->first;
    const auto width = attribute(tag, "width"), height = attribute(tag, "height");
    if (!width || !height || tag.ends_with("/") || !sameRatio(*width * h, *height * w)) return std::nullopt;
    std::vector<double> box = viewBoxOf(tag);
    if (box.empty()) box = {0, 0, *width, *height};
    if (!sameRatio(box[2] * *height, box[3] * *width)) return std::nullopt;
    const double sx = box[2] / w, sy = box[3] / h;
    for (const char* name : {"width", "height", "viewBox"}) dropAttribute(tag, name);
    char frame[200];
    std::snprintf(frame, sizeof frame, " width=\"%d\" height=\"%d\" viewBox=\"%.10g %.10g %.10g %.10g\"", part.w,
                  part.h, box[0] + part.x * sx, box[1] + part.y * sy, part.w * sx, part.h * sy);
    const std::size_t open = svgText.find("<svg");
    std::string cut = svgText.substr(0, open) + tag + frame + svgText.substr(root->second);
    dropFramesOutside(cut, w, part);
    return cut;
}

ArtCache::ArtCache(std::string dataFolder) : data_(std::move(dataFolder)) {}

ArtCache::~ArtCache() { clear(); }

void ArtCache::clear() {
    for (auto& [k, s] : sized_)
        if (s) SDL_FreeSurface(s);
    sized_.clear();
    for (auto& [k, piece] : parts_) SDL_FreeSurface(piece.surface);
    parts_.clear();
}

void ArtCache::forget(const std::string& screenName) {
    const std::string prefix = screenName + "/";
    std::erase_if(sized_, [&](auto& entry) {
        if (!entry.first.starts_with(prefix)) return false;
        SDL_FreeSurface(entry.second);
        return true;
    });
    std::erase_if(parts_, [&](auto& entry) {
        if (!entry.first.starts_with(prefix)) return false;
        SDL_FreeSurface(entry.second.surface);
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
    const auto& path = pathOf(key);
    return sized_[cacheKey] = path ? rasterise(*path, w, h) : nullptr;
}

const std::optional<std::string>& ArtCache::pathOf(const std::string& key) {
    auto it = paths_.find(key);
    if (it == paths_.end()) it = paths_.emplace(key, platform::findDataFile(data_, "art/" + key + ".svg")).first;
    return it->second;
}

ArtPiece ArtCache::artShowing(const std::string& key, int w, int h, SDL_Rect part) {
    if (key.empty() || w <= 0 || h <= 0) return {};
    const SDL_Rect whole{0, 0, w, h};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&part, &whole, &shown)) return {};
    const std::string cacheKey = key + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = sized_.find(cacheKey); it != sized_.end()) return {it->second};
    auto made = parts_.find(cacheKey);
    if (made == parts_.end()) {
        // Rasterising costs by the area drawn: a quarter of it or less is
        // worth a raster of its own, the first time only.
        // A margin round it: the rasteriser's coverage at a cut edge is not
        // the whole picture's.
        const SDL_Rect wider{shown.x - 2, shown.y - 2, shown.w + 4, shown.h + 4};
        SDL_Rect cut{};
        SDL_IntersectRect(&wider, &whole, &cut);
        const auto& path = pathOf(key);
        if (path && 4LL * shown.w * shown.h <= 1LL * w * h)
            if (SDL_Surface* s = rasterise(*path, w, h, &cut)) return parts_[cacheKey] = {s, {cut.x, cut.y}};
    } else if (holds(made->second, shown)) {
        return made->second;
    } else {
        SDL_FreeSurface(made->second.surface);
        parts_.erase(made);
    }
    return {art(key, w, h)};
}

SDL_Surface* ArtCache::picture(const engine::PictureObject& p, int w, int h) {
    if (!p.fromFile) return art(p.art, w, h);
    if (w <= 0 || h <= 0) return nullptr;
    const std::string cacheKey = "file:" + p.art + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = sized_.find(cacheKey); it != sized_.end()) return it->second;
    return sized_[cacheKey] = playersPicture(p.art, w, h);
}

// Art comes from the data folder and is drawn at w x h whatever it declares.
// A part is drawn as the same picture cut down, so that only its pixels are computed.
SDL_Surface* ArtCache::rasterise(const std::string& path, int w, int h, const SDL_Rect* part) {
    const auto bytes = platform::readRegularFile(path, kMostSvgBytes);
    if (!bytes) return nullptr;
    std::string svg(bytes->begin(), bytes->end());
    if (!platform::svgWithinLimits(svg)) return nullptr;
    if (part) {
        auto cut = svgPart(svg, w, h, *part);
        if (!cut) return nullptr;
        svg = std::move(*cut);
        w = part->w;
        h = part->h;
    }
    SDL_Surface* out = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
        out = fitted(IMG_LoadSizedSVG_RW(rw, w, h), w, h);
        SDL_RWclose(rw);
    }
    return out;
}

}  // namespace pellam::sdl

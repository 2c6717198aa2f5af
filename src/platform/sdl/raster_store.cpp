#include "platform/sdl/raster_store.h"

#include "platform/common/player_files.h"
#include "platform/sdl/frame_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pellam::sdl {

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[8] = {'P', '2', 'R', 'A', 'S', 'T', 'E', '1'};
constexpr int kMaxSide = 8192;  // the largest window at the largest scale is well under this

struct Header {
    char magic[8];
    std::uint32_t w, h;
    std::uint64_t key;
};

// The header's check on the key, independent of the hash that names the file.
std::uint64_t checkOf(std::string_view key) { return stableHash(key, 0x5ca1ab1e0ddba11ull); }

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

std::uint64_t stableHash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

RasterStore::RasterStore(std::string folder) : folder_(std::move(folder)) {}

std::string RasterStore::fileFor(std::string_view key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(stableHash(key)));
    return folder_ + "/" + name;
}

SDL_Surface* RasterStore::find(std::string_view key) const {
    if (folder_.empty()) return nullptr;
    const std::string path = fileFor(key);
    // Only a regular file is opened (a FIFO would hold the start up), and only
    // one of the length its header promises is read.
    std::error_code ec;
    const auto length = fs::file_size(path, ec);
    if (ec) return nullptr;
    File in(std::fopen(path.c_str(), "rb"));
    if (!in) return nullptr;
    Header head{};
    if (std::fread(&head, sizeof head, 1, in.get()) != 1) return nullptr;
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.key != checkOf(key) || head.w == 0 ||
        head.h == 0 || head.w > kMaxSide || head.h > kMaxSide ||
        length != sizeof head + std::uintmax_t{head.w} * head.h * 4)
        return nullptr;
    const int w = static_cast<int>(head.w), h = static_cast<int>(head.h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // ARGB8888 rows have no padding: the pixels are one block.
    const std::size_t bytes = static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(h);
    populate(s->pixels, bytes);
    const bool whole = s->pitch == w * 4 && std::fread(s->pixels, 1, bytes, in.get()) == bytes;
    // Exactly the picture: nothing missing, nothing after it.
    if (!whole || std::fgetc(in.get()) != EOF) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

void RasterStore::keep(std::string_view key, const SDL_Surface* picture) const {
    if (folder_.empty() || !picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const int w = picture->w, h = picture->h;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    Header head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.w = static_cast<std::uint32_t>(w);
    head.h = static_cast<std::uint32_t>(h);
    head.key = checkOf(key);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    bytes.reserve(sizeof head + row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        bytes.append(static_cast<const char*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch, row);
    // Two copies of the game writing the same picture do not mix.
    platform::writeFileAside(fileFor(key), bytes);
    trim();
}

// The oldest pictures go: those of a scale no longer used, or of art since changed.
void RasterStore::trim() const {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> kept;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".raster") continue;
        std::error_code timeError;
        const auto when = it->last_write_time(timeError);
        if (!timeError) kept.emplace_back(when, it->path());
    }
    if (kept.size() <= static_cast<std::size_t>(kMaxFiles)) return;
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + kMaxFiles < kept.size(); ++i) fs::remove(kept[i].second, ec);
}

}  // namespace pellam::sdl

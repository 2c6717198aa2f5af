/*
 * Maps anonymous memory for a frame, aligns the pixels to a huge page and wraps them in an SDL
 * surface. The surface's userdata carries the mapping, which freeFrameSurface needs to give the
 * memory back.
 */
#include "platform/sdl/frame_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace pellam::sdl {

namespace {
constexpr std::uintptr_t kHugePage = 2u << 20;
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14
#endif

// The mapping behind a frame: the pixels start at the first huge-page
// boundary inside it.
struct Mapping {
    void* start;
    std::size_t length;
};
}  // namespace

SDL_Surface* createFrameSurface(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    const int pitch = w * 4;
    const std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h);
    // The extra huge page leaves room to round the start up, which moves it by less than 2 MiB.
    const std::size_t length = bytes + kHugePage;
    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // This surface owns its pixels and has no userdata, so freeFrameSurface leaves it wholly to
    // SDL.
    if (start == MAP_FAILED) return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    auto* pixels = reinterpret_cast<void*>((reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
    madvise(pixels, bytes, MADV_HUGEPAGE);  // a hint: without it the frame works the same
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        munmap(start, length);
        return nullptr;
    }
    surface->userdata = new Mapping{start, length};
    return surface;
}

void freeFrameSurface(SDL_Surface* surface) {
    if (!surface) return;
    // Read before the surface is freed, since userdata goes with it.
    auto* mapping = static_cast<Mapping*>(surface->userdata);
    SDL_FreeSurface(surface);  // leaves preallocated pixels alone
    if (!mapping) return;
    munmap(mapping->start, mapping->length);
    delete mapping;
}

void populate(void* start, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounds inwards to whole pages: with 4096-byte pages, 10000 bytes from address 100 cover just
    // 4096 to 8192.
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace pellam::sdl

// The yardstick for bench/run.sh: the least an SDL2 program does to keep a
// window of the game's size on screen. It paints one picture in software,
// shows it through the window's own framebuffer, and then sleeps in the
// event queue, painting again only when the window is exposed. Keys change
// nothing, so a held key costs only the wake-ups for its events.
//
//   bare_window [WIDTH HEIGHT]     default 900 x 660 (the title at 2x)
//
// With PELLAM2_REPORT_FRAMES set it writes "frame N MS WALL" to standard
// error for every picture it shows, as the game does: MS since SDL started,
// WALL the wall clock in ms, once the picture is on the X server.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
int framesShown = 0;

void show(SDL_Window* window, bool report) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
    SDL_Rect inner{surface->w / 4, surface->h / 4, surface->w / 2, surface->h / 2};
    SDL_FillRect(surface, &inner, SDL_MapRGB(surface->format, 0, 128, 0));
    SDL_UpdateWindowSurface(window);
    ++framesShown;
    if (report) {
        using namespace std::chrono;
        const auto wall = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        std::fprintf(stderr, "frame %d %llu %lld\n", framesShown, static_cast<unsigned long long>(SDL_GetTicks64()),
                     static_cast<long long>(wall));
    }
}
}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 900;
    const int height = argc > 2 ? std::atoi(argv[2]) : 660;
    const bool report = std::getenv("PELLAM2_REPORT_FRAMES") != nullptr;
    // The picture is made on the CPU: no GL context for the framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    show(window, report);
    SDL_Event e;
    bool running = true;
    while (running && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) show(window, report);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

#pragma once
// One picture of the window: the scene's screens, the menu bar and its open
// menus, and a tooltip. The desktop window and the screenshot option both
// draw through here. A fingerprint of everything a frame shows tells the
// window when it must draw again.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/menu_bar.h"
#include "platform/sdl/screen_painter.h"

namespace pellam::sdl {

struct Tooltip {
    std::string text;
    SDL_Point at{};  // device pixels
    bool shown() const { return !text.empty(); }
};

// Where the client area of the scene's base screen and of its overlay begin
// (device pixels).
SDL_Point clientOrigin(const Scene& scene, int scale);
SDL_Point overlayOrigin(const Scene& scene, int scale);
// The overlay's inside (device pixels), below its caption strip.
SDL_Rect overlayClient(const Scene& scene, int scale);
// Frame size in device pixels.
SDL_Point frameSize(const Scene& scene, int scale);

void composeFrame(Canvas& canvas, const Scene& scene, ScreenPainter& painter, MenuBar& menuBar,
                  const ControlStates& states, const Tooltip& tooltip);

// A cheap hash of what the scene's screens show: window sizes and captions,
// controls (visible flags, captions, pictures, drawing operations), the
// cells of the grid and the menus.
std::uint64_t sceneFingerprint(const Scene& scene);

// Everything else a frame shows besides its screens.
struct FrameExtras {
    std::size_t menus = 0;  // MenuBar::fingerprint()
    const ControlStates& states;
    const Tooltip& tooltip;
    int scale = 1;
    bool paused = false;  // dimmed, with "Paused" over it
};
// The fingerprint of a whole frame: equal fingerprints, equal pictures, so
// an input that changes nothing on screen needs no new frame.
std::uint64_t frameFingerprint(const Scene& scene, const FrameExtras& extras);

// What each part of a frame shows and where (device pixels): each control,
// each cell of the grid, each drawing operation of a drawing surface. Two
// frames of the same layout differ only where their parts do, and the next
// frame need be drawn again only there. A small screen over a big one has
// no parts: its frames differ everywhere.
struct FrameParts {
    std::uint64_t layout = 0;  // all but the parts: when it differs, the frames differ everywhere
    struct Part {
        std::uint64_t look;
        SDL_Rect at;
    };
    std::vector<Part> parts;
};
FrameParts framePartsOf(const Scene& scene, const FrameExtras& extras);

// Where two frames of `size` differ (device pixels): a few rectangles, or
// one covering the whole frame when that is as cheap.
std::vector<SDL_Rect> changedAreas(const FrameParts& before, const FrameParts& after, SDL_Point size);

}  // namespace pellam::sdl

#pragma once
// Where things go in the window. A screen's window size is its outer size in
// twips, frame and caption included, as it was designed; the desktop window
// shows the inside of it: the menu bar (drawn by us) and the client area.
// Sizes here are logical pixels (1x); the whole picture is scaled.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/screen.h"

namespace pellam::sdl {

inline constexpr int kFrameWidth = 6;     // left and right frame together
inline constexpr int kFrameHeight = 25;   // caption and frame together
inline constexpr int kMenuBarHeight = 20;
inline constexpr int kOverlayCaptionHeight = 18;  // the caption strip we draw on a small screen

struct ScreenLayout {
    int width = 0;    // the window's inside
    int height = 0;
    int menuBar = 0;  // height of the menu bar at the top (0: none)
};

bool hasMenuBar(const engine::Screen& screen);
// The inside of a window of that outer size (logical px).
SDL_Point insideOf(const engine::WindowLook& window);
ScreenLayout layoutOf(const engine::Screen& screen);
// A small screen shown over a bigger one is a window we draw ourselves: as
// on the game's boxes, its caption strip sits above its inside, and the
// inside is tall enough for every visible control laid out in it (with the
// margin its topmost control keeps), whatever its designed outer size.
ScreenLayout overlayLayoutOf(const engine::Screen& screen);

// What the window shows: the base screen, and a small screen (a progress
// box shown beside the game) centred over it.
struct Scene {
    engine::Screen* base = nullptr;
    engine::Screen* overlay = nullptr;
    SDL_Point overlayAt{};        // top-left of the overlay's inside, logical px
    ScreenLayout layout;          // the base screen's
    ScreenLayout overlayLayout;   // the overlay's (overlayLayoutOf)
    int overlayCaption = 0;       // height of the overlay's caption strip above its inside
};
Scene sceneOf(const engine::Engine& engine);

// The topmost visible control of the screen under a point given in twips of
// its client area: shapes, and a drawing that covers the whole screen (the
// screen drawing on itself), let presses through. nullptr: bare background.
const engine::Control* controlAt(const engine::Screen& screen, engine::Point twips);

}  // namespace pellam::sdl

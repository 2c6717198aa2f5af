#pragma once
// Draws a screen from its description: backdrop, shapes, the grid's cells,
// labels, buttons, pictures, drawing surfaces and text boxes, in the order
// the screen lists them, scaled from twips to device pixels.
#include <SDL.h>

#include <string>

#include "engine/screen.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/canvas.h"

namespace pellam::sdl {

// How the player is touching the screen's buttons right now.
struct ControlStates {
    std::string hover;
    std::string pressed;
    std::string focus;  // keyboard focus ring (Tab)
    std::string pick;   // the picture the pad's highlight is on
};

class ScreenPainter {
public:
    explicit ScreenPainter(ArtCache& art) : art_(art) {}

    // Draws the screen's client area with its top-left corner at `origin`
    // (device pixels), clipped to `clip`.
    void paint(Canvas& canvas, const engine::Screen& screen, SDL_Point origin, SDL_Rect clip,
               const ControlStates& states = {});
    // One drawing surface, into the rectangle `box` (device pixels).
    void paintSurface(Canvas& canvas, const engine::DrawSurface& surface, SDL_Rect box, engine::Color back);

private:
    void paintControl(Canvas& canvas, const engine::Screen& screen, const engine::Control& c, SDL_Point origin,
                      const ControlStates& states);
    void paintGrid(Canvas& canvas, const engine::Screen& screen, SDL_Point origin);
    void paintLabel(Canvas& canvas, const engine::Control& c, SDL_Rect r);
    void paintButton(Canvas& canvas, const engine::Control& c, SDL_Rect r, const ControlStates& states);
    void paintTextBox(Canvas& canvas, const engine::Control& c, SDL_Rect r);

    ArtCache& art_;
};

}  // namespace pellam::sdl

#pragma once
// The look the game's boxes share (warm paper, a sky-blue title strip, round
// golden buttons), and the small helpers of their event handling.
#include <SDL.h>

#include <string>

#include "engine/controls.h"
#include "platform/sdl/canvas.h"

namespace pellam::sdl {

namespace look {

inline const Rgba kShade{20, 16, 40, 110};
inline const Rgba kPaper{255, 249, 234};
inline const Rgba kEdge{92, 60, 32};
inline const Rgba kTitleTop{104, 112, 236};
inline const Rgba kTitleBottom{64, 70, 184};
inline const Rgba kTitleText{255, 255, 255};
inline const Rgba kInk{42, 26, 14};
inline const Rgba kButton{246, 224, 160};
inline const Rgba kButtonHover{252, 236, 190};
inline const Rgba kButtonDown{222, 192, 118};
inline const Rgba kButtonEdge{138, 100, 52};
inline const Rgba kFocus{64, 70, 184};
inline const Rgba kFieldBack{255, 255, 255};
inline const Rgba kSelect{104, 112, 236};
inline const Rgba kProblem{180, 30, 30};

inline const engine::Font kTextFont{.name = "MS Sans Serif", .points = 9};
inline const engine::Font kTitleFont{.name = "MS Sans Serif", .points = 9, .bold = true};
inline const engine::Font kButtonFont{.name = "MS Sans Serif", .points = 9, .bold = true};

// The type of what boxes say, at the player's size (per cent of the usual,
// whatever the drawing scale): `points` is the usual size.
void setDialogTextSize(int percent);
engine::Font dialogTextFont(double points = kTextFont.points);
bool dialogTextResized();

inline bool inside(SDL_Point p, SDL_Rect r) { return SDL_PointInRect(&p, &r); }

inline SDL_Point mouseOf(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) return {e.motion.x, e.motion.y};
    return {e.button.x, e.button.y};
}

// A round button; `caption` with & before its access letter.
void paintButton(Canvas& c, SDL_Rect r, const std::string& caption, bool hover, bool down, bool focus);

}  // namespace look

}  // namespace pellam::sdl

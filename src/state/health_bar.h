#pragma once
// The health bar shared by the overworld and the dungeon screens, and the
// bomb counter of the dungeon screens.
#include "engine/controls.h"
#include "engine/host.h"
#include "state/game_state.h"

namespace pellam::state {

// HP / MaxHP, or 0 when MaxHP is 0 or below (a damaged saved game or the
// console can set it so): the bar then shows empty rather than dividing by 0.
double healthFraction(const GameState& state);

// Draws the bar for `fraction` (normally healthFraction) into a picture box
// that keeps its drawing, with "HP / MaxHP" centred on it. A fraction that is
// not a number draws as 0; the bar never reaches past the box, as a picture
// box clips what is drawn in it. A box that already shows the same bar is
// left as it is, so the status tick costs nothing while nothing changes.
void DrawHealthBar(engine::Control& box, double fraction, const GameState& state, engine::Host& host);

// Writes BombCount in decimal into a dungeon's bomb counter.
void ShowBombCount(engine::Control& label, const GameState& state);

// The bar colour for a fraction: red up to 20 %, magenta up to 50 %, else blue.
engine::Color healthBarColor(double fraction);

}  // namespace pellam::state

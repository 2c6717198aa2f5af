#pragma once
// The health bar shared by the overworld and the dungeon screens, and the
// bomb counter of the dungeon screens.
#include "engine/controls.h"
#include "engine/host.h"
#include "state/game_state.h"

namespace pellam::state {

// Draws the bar for `fraction` (normally HP / MaxHP) into a picture box that
// keeps its drawing, with "HP / MaxHP" centred on it.
void DrawHealthBar(engine::Control& box, double fraction, const GameState& state, engine::Host& host);

// The bar colour for a fraction: red up to 20 %, magenta up to 50 %, else blue.
engine::Color healthBarColor(double fraction);

}  // namespace pellam::state

#pragma once
// A whole game standing on the overworld after a new game, for tests of the
// overworld screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/game.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"
#include "test_support.h"

namespace pellam::test {

// Lays out the frame of `area` with empty floor inside and the hero at `cell`,
// so a test places only what it needs and depends on no area's contents.
inline void layOutBare(overworld::GameScreen& g, int area, int cell) {
    g.AreaNumber = static_cast<std::int16_t>(area);
    g.PlayerCell = static_cast<std::int16_t>(cell);
    g.room();
    for (int c = 10; c <= 61; ++c)
        if (c % 9 != 0 && c % 9 != 8) g.grid.clear(c);
    g.grid.place(cell, g.tiles.man);
}

// The cells that hold `kind`, in increasing order.
inline std::vector<int> cellsHolding(const overworld::GameScreen& g, engine::TemplateId kind) {
    std::vector<int> cells;
    for (int c = 0; c < engine::Grid::kCells; ++c)
        if (g.grid.holds(c, kind)) cells.push_back(c);
    return cells;
}

struct OnTheOverworld : ::testing::Test {
    RecordingHost rec;
    Game game{rec.host};
    overworld::GameScreen& g = game.frmgame();
    state::GameState& s = game.state();

    OnTheOverworld() {
        game.engine().show(g);
        g.NewGame();
    }
    // The overworld's timer that ticks every `intervalMs`.
    engine::Timer& timerOf(int intervalMs) {
        for (const auto& timer : g.timers())
            if (timer->interval() == intervalMs) return *timer;
        throw std::logic_error("no such timer");
    }
};

}  // namespace pellam::test

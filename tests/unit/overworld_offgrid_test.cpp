// A hero position off the grid (as a damaged saved game can hold) is drawn
// nowhere and breaks nothing.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "test_support.h"

using namespace pellam;

TEST(OffGridHero, IsDrawnNowhereAndPlayGoesOn) {
    for (int cell : {-1, -9, 72, 80, 32767, -32768}) {
        test::RecordingHost rec;
        Game game{rec.host};
        overworld::GameScreen& g = game.frmgame();
        game.engine().show(g);
        g.NewGame();
        g.PlayerCell = static_cast<std::int16_t>(cell);
        g.room();
        game.engine().advance(1000);  // status tick, enemies
        for (int key : {37, 38, 39, 40, 32, 17, 90}) game.engine().keyDown(key, 0);
        for (int c = 0; c < engine::Grid::kCells; ++c) EXPECT_FALSE(g.grid.holds(c, g.tiles.man)) << cell << " at " << c;
    }
}

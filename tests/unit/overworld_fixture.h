#pragma once
// A whole game standing on the overworld after a new game, for tests of the
// overworld screen.
#include <gtest/gtest.h>

#include "game/game.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"
#include "test_support.h"

namespace pellam::test {

struct OnTheOverworld : ::testing::Test {
    RecordingHost rec;
    Game game{rec.host};
    overworld::GameScreen& g = game.frmgame();
    state::GameState& s = game.state();

    OnTheOverworld() {
        game.engine().show(g);
        g.NewGame();
    }
};

}  // namespace pellam::test

// The hidden quick save keeps only the area number in the settings store.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "test_support.h"

using namespace pellam;

TEST(Quickload, ReadsTheStoredAreaAndTreatsAnythingElseAsMissing) {
    struct Case {
        std::optional<std::string> stored;
        std::int16_t area;
    };
    // Both ends of the 16-bit range load unchanged, while one step past either ("32768", "-32769")
    // gives area 2 instead of wrapping round. "7x" gives 2 as well, not 7: leading digits do not
    // rescue a bad value.
    const Case cases[] = {
        {std::nullopt, 2}, {"14", 14},   {"-3", -3},     {"32767", 32767}, {"-32768", -32768},
        {"32768", 2},      {"-32769", 2}, {"4000000000", 2}, {"abc", 2},    {"", 2},
        {"7x", 2},
    };
    for (const Case& c : cases) {
        test::RecordingHost rec;
        Game game{rec.host};
        overworld::GameScreen& g = game.frmgame();
        game.engine().show(g);
        g.NewGame();
        // Chosen before the load, since the checks below expect the hero still in this cell, and
        // drawn there, whichever area was loaded.
        g.PlayerCell = 40;
        if (c.stored) rec.host.writeSetting(engine::kExecutableName, "p", "p", *c.stored);
        ASSERT_TRUE(game.engine().chooseMenu("Quickload game"));
        EXPECT_EQ(g.AreaNumber, c.area) << (c.stored ? *c.stored : "(missing)");
        EXPECT_EQ(g.PlayerCell, 40);
        EXPECT_TRUE(g.grid.holds(40, g.tiles.man));
    }
}

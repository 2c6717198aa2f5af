/*
 * Checks the progress report twice over: as plain text built from a GameState with no screen at
 * all, and through a running game, where a menu entry opens the screen and its text box is read.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "overworld/game_screen.h"
#include "shell/progress_screen.h"
#include "test_support.h"

using namespace pellam;

TEST(ProgressReport, ANewGameShowsOnlyTheHeading) {
    state::GameState s;
    EXPECT_EQ(shell::ProgressScreen::report(s), "Pellam2! Progress: \r\n\r\n\r\n");
}

// Bootleg's flag is set first, yet Snakskule is printed first: the order belongs to the report. A
// blank line parts the two groups.
TEST(ProgressReport, ListsFoesThenTreasuresInTheirOrder) {
    state::GameState s;
    s.DefeatedBootleg = 1;
    s.DefeatedSnakskule = 1;
    s.HasSatchel = 1;
    s.HasShadowAmulet = 1;
    s.HasWimbley = 2;  // only a flag of exactly 1 counts
    EXPECT_EQ(shell::ProgressScreen::report(s),
              "Pellam2! Progress: \r\n\r\n"
              "* You have defeated Snakskule.\r\n"
              "* You have defeated Bootleg.\r\n"
              "\r\n"
              "* You have the Shadow Amulet.\r\n"
              "* You have the satchel from Al.\r\n");
}

TEST(ProgressReport, ShowingItAgainWhileOpenKeepsItsText) {
    test::RecordingHost rec;
    Game game(rec.host);
    game.engine().show(game.frmgame());
    game.frmgame().NewGame();
    game.engine().chooseMenu("Game Progress");
    game.state().DefeatedZaph = 1;
    // Bringing the game screen forward leaves the report loaded, so the second menu choice must
    // not rebuild its text.
    game.engine().show(game.frmgame());
    game.engine().chooseMenu("Game Progress");
    EXPECT_EQ(game.frmprog().control("Text1")->caption.find("Zaph"), std::string::npos);
    game.engine().click("Command1");
    game.engine().chooseMenu("Game Progress");
    EXPECT_NE(game.frmprog().control("Text1")->caption.find("Zaph"), std::string::npos);
}

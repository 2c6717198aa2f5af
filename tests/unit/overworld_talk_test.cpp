// The end of the game, Bootleg's defeat, the jelly's walk, a collapsing
// dungeon entrance, the player's tree picture and the hidden console item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/keys.h"
#include "overworld_fixture.h"
#include "shell/credits_screen.h"

using namespace pellam;
using test::cellsHolding;
using test::OnTheOverworld;

namespace {
using Lines = std::vector<std::string>;
}  // namespace

TEST_F(OnTheOverworld, CryptmagsWordsEndTheGameWithoutSavingAndShowTheCredits) {
    // Area and cell are set before room() lays the area out. Rows are nine cells wide, so Up from
    // 40 aims at 31, and that one key press sets off the whole scene.
    g.AreaNumber = -6;
    g.PlayerCell = 40;
    g.room();
    rec.lines();
    game.engine().keyDown(engine::key::Up, 0);
    // The order matters as much as the words: the song closes first, then the overworld unloads,
    // then the credits show. Any extra line among these would shift the rest and fail the
    // comparison.
    const Lines wanted = {
        R"(message "???" "Soo... you... finally... came...")",
        R"(message "???" "You... are... Pellam...?")",
        R"(message "Pellam says" "Y-yes...")",
        R"(message "???" "Your... adventure... has... come... to... its... end...")",
        R"(message "Pellam says" "What do you mean its end?")",
        R"(message "Wizard Cryptmag" "I... am... Cryptmag... I... have... watched... over... you... since... you... started... your... search...")",
        R"(message "Pellam says" "That was you in Angler's Fortress?")",
        R"(message "Vevadozo" "Yes... I... also... helped... you... escape... the... cult... temple...")",
        R"(message "Pellam says" "I hate to be disrespectful, but did you know your OBSERVATORY is underground.")",
        R"(message "Cryptmag" "That... is... unimportant... now... I'm... already... dead...")",
        R"(message "Cryptmag" "My... reason... for... awaiting... you... here... is... to... congratulate... you...")",
        R"(message "Cryptmag" "... also... to... warn... you...")",
        R"(message "Cryptmag" "...a ... greater... evil... looms... like... a... shadow...")",
        R"(message "Pellam says" "What?")",
        R"(message "Cryptmag" "You... will... know... when... the... time... is... right...")",
        "music song close",
        "unload frmgame",
        "show frmCredits",
    };
    Lines seen = rec.lines();
    // Without this check, resize would pad a record that is too short with empty strings and hide
    // how many lines were really logged.
    ASSERT_GE(seen.size(), wanted.size());
    seen.resize(wanted.size());  // the credits' own start follows
    EXPECT_EQ(seen, wanted);
    EXPECT_EQ(g.SongHeld, 1);
    EXPECT_FALSE(g.loaded());
    EXPECT_EQ(game.engine().active(), static_cast<engine::Screen*>(&game.frmCredits()));
}

TEST_F(OnTheOverworld, BootKillEndsTheFightAndTheAreaTunePlaysAgain) {
    s.HasWiffle = 1;
    g.AreaNumber = 55;
    g.PlayerCell = 31;
    g.room();
    g.chat_With_Bootleg();
    // The test means nothing unless the fight is on: BootKill must have fight music to close and a
    // flag to reset.
    ASSERT_EQ(g.BootlegMusicOn, 1);
    // Mid-fight: he jumped to 40 and the boulders shut 22 and 67.
    g.grid.place(22, g.tiles.boulder);
    // The two boulders end differently: BootKill clears 22, while the one in 67 stays where it is.
    g.grid.place(67, g.tiles.boulder);
    g.grid.place(40, g.tiles.bootleg);
    rec.lines();
    g.BootKill();
    // The sound is waited for and the fight music closed before Bootleg's last words; the area's
    // own tune is opened and played after the message.
    EXPECT_EQ(rec.lines(), (Lines{"sound-wait Sound/2bootleg.wav", "music bootlegsong close",
                                  R"(message "Bootleg" "Rrrgraaaa....")", "music song open MIDI/parade.MID",
                                  "music song play"}));
    EXPECT_EQ(s.DefeatedBootleg, 1);
    EXPECT_EQ(g.BootlegMusicOn, 0);
    EXPECT_EQ(g.SongHeld, 0);
    EXPECT_TRUE(cellsHolding(g, g.tiles.bootleg).empty());
    EXPECT_TRUE(g.grid.holds(22, g.tiles.img));
    EXPECT_TRUE(g.grid.holds(67, g.tiles.boulder));
    // Laid out again, area 55 has no Bootleg.
    g.room();
    // DefeatedBootleg is now 1, so the layout leaves him out. Clearing him from the grid alone
    // would not keep him away on the next visit.
    EXPECT_TRUE(cellsHolding(g, g.tiles.bootleg).empty());
}

// The jelly's walk, one JellyLeave a step, from cell 51 to its last cell.
TEST_F(OnTheOverworld, TheJellyWalksOffByOneOfItsTwoPathsThenFreesTheKeys) {
    // With 42 free the jelly goes up twice and then right twice: 51, 42, 33, 34, 35. With 42 taken
    // it first steps right to 52, goes up to 43 and 34, and ends in 35 as well.
    struct Case {
        bool cell42Taken;
        std::vector<int> walk;
    };
    for (const Case& c : {Case{false, {42, 33, 34, 35}}, Case{true, {52, 43, 34, 35}}}) {
        g.grid.clearAll();
        g.grid.place(51, g.tiles.jelly);
        if (c.cell42Taken) g.grid.place(42, g.tiles.rock);
        // Stands for the key lock that holds during the walk. It has to last through the step into
        // 35 and end with the call after it.
        g.InputBusy = 1;
        for (int at : c.walk) {
            g.JellyLeave();
            // Comparing the full list of cells also proves that the cell just left was cleared,
            // since a trail of jellies would fail here.
            EXPECT_EQ(cellsHolding(g, g.tiles.jelly), std::vector<int>{at});
            EXPECT_EQ(g.InputBusy, 1);
        }
        // The fifth call finds the jelly in 35, where both paths end, so it removes the jelly and
        // unlocks the keys instead of moving it.
        g.JellyLeave();
        EXPECT_TRUE(cellsHolding(g, g.tiles.jelly).empty());
        EXPECT_EQ(g.InputBusy, 0);
    }
}

TEST_F(OnTheOverworld, TheJellyWalksOverWhateverLiesInItsWayAndTheLastOneMoves) {
    g.grid.clearAll();
    g.grid.place(20, g.tiles.jelly);
    g.grid.place(34, g.tiles.jelly);
    g.grid.place(35, g.tiles.man);
    g.InputBusy = 1;
    g.JellyLeave();
    // The jelly in 34 moved and replaced the hero's picture in 35, while the one in 20 stayed.
    // With several jellies on the grid, the one in the highest cell is the one that walks.
    EXPECT_EQ(cellsHolding(g, g.tiles.jelly), (std::vector<int>{20, 35}));
}

// Keys that stayed locked for the rest of the run would end the game: the
// walk ends when there is no jelly left to walk (the hero warped away).
TEST_F(OnTheOverworld, AWalkWithNoJellyLeftEndsAndTheKeysComeBack) {
    g.grid.clearAll();
    g.InputBusy = 1;
    g.JellyLeave();
    EXPECT_EQ(g.InputBusy, 0);
    // A search that finds no jelly must not be taken for a hit in cell 0: nothing may be drawn
    // there.
    EXPECT_EQ(g.grid.picture(0), nullptr);
}

TEST_F(OnTheOverworld, DestroyDungeonTurnsEveryStepIntoDebrisAndNothingElse) {
    g.grid.clearAll();
    g.grid.place(4, g.tiles.steps);
    g.grid.place(40, g.tiles.steps);
    // A different kind of step, placed next to a plain one, shows that the match is on the exact
    // kind.
    g.grid.place(41, g.tiles.treesteps);
    g.DestroyDungeon();
    EXPECT_EQ(cellsHolding(g, g.tiles.debris), (std::vector<int>{4, 40}));
    EXPECT_TRUE(cellsHolding(g, g.tiles.steps).empty());
    EXPECT_EQ(cellsHolding(g, g.tiles.treesteps), std::vector<int>{41});
}

TEST_F(OnTheOverworld, TheConsoleItemAndItsSeparatorAreNeverShown) {
    for (const char* name : {"mnuConsole", "mnuConsoleSep"}) {
        const engine::MenuItem* item = g.menuItem(name);
        // Stops the test here if the item is missing, because the next check reads through the
        // pointer.
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->visible) << name;
    }
    // Hiding the item does not remove its shortcut, which stays part of the menu data.
    EXPECT_EQ(g.menuItem("mnuConsole")->shortcut, "Ctrl+Z");
    EXPECT_FALSE(g.menuItem("mnuDialog")->visible);
}

TEST_F(OnTheOverworld, ChickpeasWaterTradeOpensUnderTheGridsBottomLeftCell) {
    g.AreaNumber = 29;
    g.PlayerCell = 57;
    g.room();
    s.HasWater = 1;
    s.ChickpeaTalks = 1;
    // An empty answer stands for a menu closed without a choice, so the trade does not happen and
    // the water is still there at the end.
    rec.fake.queueMenu(std::nullopt);
    g.Chat_With_Chick();
    // With nine cells to a row, 63 is 7 times 9, the first cell of the eighth row. The menu's
    // anchor is that cell's left edge and its bottom edge, y plus h.
    const engine::Rect corner = g.grid.cellRect(63);
    EXPECT_EQ(rec.fake.lastPopup.anchor.x, corner.x);
    EXPECT_EQ(rec.fake.lastPopup.anchor.y, corner.y + corner.h);
    EXPECT_EQ(rec.fake.lastPopup.menu, "mnuChickPea");
    EXPECT_EQ(s.HasWater, 1);
}

namespace {
// Builds the game by hand instead of using the overworld fixture, because the picture file has to
// be in place before the game starts. The game is declared after rec, so it is destroyed first,
// while the host it was given still exists.
struct WithTreePicture : ::testing::Test {
    test::RecordingHost rec;
    std::unique_ptr<Game> game;
    void start(bool withFile) {
        if (withFile) rec.fake.pictureFiles["treeextra.gif"] = "/data/treeextra.gif";
        game = std::make_unique<Game>(rec.host);
        game->engine().show(game->frmgame());
    }
    // Call start() first: until then game is null.
    const engine::PictureObject& picture(engine::TemplateId kind) {
        return *game->frmgame().templates.picture(kind);
    }
};
}  // namespace

TEST_F(WithTreePicture, TheFileReplacesPalmAndPineWhichStayDistinctKinds) {
    start(true);
    overworld::GameScreen& g = game->frmgame();
    // Both trees show the same file, yet each needs its own picture object. Kinds are told apart
    // by picture, so a shared one would make palm and pine the same kind.
    EXPECT_NE(g.templates.picture(g.tiles.palm), g.templates.picture(g.tiles.pine));
    for (engine::TemplateId tree : {g.tiles.palm, g.tiles.pine}) {
        EXPECT_TRUE(picture(tree).fromFile);
        EXPECT_EQ(picture(tree).art, "/data/treeextra.gif");
    }
}

TEST_F(WithTreePicture, WithoutTheFileTheDesignedTreesStay) {
    start(false);
    overworld::GameScreen& g = game->frmgame();
    for (engine::TemplateId tree : {g.tiles.palm, g.tiles.pine}) EXPECT_FALSE(picture(tree).fromFile);
}

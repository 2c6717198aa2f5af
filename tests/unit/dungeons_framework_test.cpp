// The dungeon framework with a dungeon written only for these tests: what a
// new dungeon gets by writing its design, rooms and bump table.
#include <gtest/gtest.h>

#include "dungeons/dungeon_screen.h"
#include "engine/keys.h"
#include "dungeon_fixture.h"

using namespace pellam;
namespace key = engine::key;

namespace {
// Two rooms side by side; room 1 has a rock just inside its west passage.
class SmallDungeon : public dungeons::DungeonScreen {
public:
    SmallDungeon(Game& game, const dungeons::DungeonDesign& d) : DungeonScreen(game, d) {
        // Cells count row by row, nine to a row, so 27 and 35 are the two ends of row 3 and form
        // the side openings. The exit block at 58 lies right below the start cell 49.
        rooms_ = {{.number = 0, .puts = {{tiles.img, {27, 35}}, {tiles.block, {58}}}},
                  {.number = 1, .puts = {{tiles.img, {27, 35}}, {tiles.rock, {28}}, {tiles.wall, {29}}}}};
        // The rock's rule needs the heading and T to push; the exit's ignores both, and kDownOnly
        // keeps it from running when the block is bumped from another side.
        bumps_ = {{.kind = tiles.rock, .rule = [this](const dungeons::Heading& h, int T) { return pushRock(h, T); }},
                  {.kind = tiles.block,
                   .ways = dungeons::kDownOnly,
                   .rule = [this](const dungeons::Heading&, int) { return exitTile(); }}};
    }
};

// East adds 1 to the room number and west takes 1 away. stepOnAfterSide makes the same key press
// try one more cell after the crossing.
constexpr dungeons::DungeonDesign kStepOn{.screen = "frmsmall",
                                          .caption = "Small",
                                          .rooms = {.west = -1, .east = 1, .stepOnAfterSide = true},
                                          .theme = "MIDI/castle.MID",
                                          .bossTune = "MIDI/zaph.MID"};
// With wholeSideColumns the side columns lead across in other rows too, not just at the openings
// 27 and 35, and the key press ends on the far side.
constexpr dungeons::DungeonDesign kWholeColumns{.screen = "frmsmall2",
                                                .caption = "Small",
                                                .rooms = {.west = -1, .east = 1, .wholeSideColumns = true},
                                                .theme = "MIDI/castle.MID",
                                                .bossTune = "MIDI/zaph.MID"};

// Room 0 as a dungeon with its plates the other way round writes it.
constexpr dungeons::DungeonDesign kPlates{.screen = "frmplates", .caption = "Plates"};
class PlateDungeon : public dungeons::DungeonScreen {
public:
    explicit PlateDungeon(Game& game) : DungeonScreen(game, kPlates) {
        rooms_ = {toggleRoom({.plateA = {24, 47}, .plateB = {20, 51}, .also = {{tiles.scout, {31}}}})};
        // Both plate pictures carry the same rule, so a plate can be turned from A to B and back
        // again.
        bumps_ = {{.kind = tiles.metalman[0], .rule = &DungeonScreen::flipToggle},
                  {.kind = tiles.metalman[1], .rule = &DungeonScreen::flipToggle},
                  {.kind = tiles.block, .ways = dungeons::kDownOnly, .rule = &DungeonScreen::exitTile}};
    }
    // Runs the private mainTick by hand, so the test decides when the riddle is looked at without
    // moving the clock.
    void tick() { mainTick(); }

private:
    void mainTick() override { toggleRiddle(); }
};

using Framework = test::DungeonKeys;
}  // namespace

TEST_F(Framework, ASidePassageGoesOnOneCellWhenItIsFreeAndStopsWhenNot) {
    SmallDungeon d(game, kStepOn);
    e.show(d);
    d.HeroCell = 35;
    d.room();
    press(key::Right);  // room 1: 28 holds a rock that 29 blocks
    EXPECT_EQ(d.RoomNumber, 1);
    EXPECT_EQ(d.HeroCell, 27);
    EXPECT_TRUE(d.grid.holds(28, d.tiles.rock));
    // Crossing west lands on 35, and the extra step carries him to 34.
    press(key::Left);  // room 0: 34 is free
    EXPECT_EQ(d.RoomNumber, 0);
    EXPECT_EQ(d.HeroCell, 34);
    e.unload(d);
}

TEST_F(Framework, WholeSideColumnsMoveTheHeroAcrossAndEndTheKey) {
    SmallDungeon d(game, kWholeColumns);
    e.show(d);
    d.HeroCell = 44;  // column 8, any row
    d.room();
    press(key::Right);
    EXPECT_EQ(d.RoomNumber, 1);
    // 44 is row 4, column 8; the crossing keeps the row and lands in column 0, at 4 * 9 = 36, with
    // no extra step to 37.
    EXPECT_EQ(d.HeroCell, 36);
    d.HeroCell = 0;  // a corner refuses the side step
    press(key::Left);
    EXPECT_EQ(d.RoomNumber, 1);
    e.unload(d);
}

TEST_F(Framework, TheLoadStepOpensTheTunesAndTheStripShowsTheCounts) {
    SmallDungeon d(game, kStepOn);
    // Reading the record also empties it, so the list checked below begins with the show.
    rec.lines();
    s.BombCount = 3;
    e.show(d);
    const auto lines = rec.lines();
    const std::vector<std::string> want = {"show frmsmall", "music shopsong open MIDI/castle.MID", "music shopsong play",
                                           "music BossSong open MIDI/zaph.MID"};
    // Has to stop the test when it fails: begin() + 4 on a shorter list would run past its end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), want);
    EXPECT_EQ(d.RoomNumber, 0);
    EXPECT_EQ(d.HeroCell, 49);
    EXPECT_TRUE(d.grid.holds(49, d.tiles.man));
    EXPECT_EQ(d.window.caption, "Small");
    e.closeBox();  // no close box: nothing happens
    EXPECT_TRUE(d.loaded());
    e.unload(d);
}

TEST_F(Framework, TheSwingShowsBatupUntilTheKeyComesUp) {
    SmallDungeon d(game, kStepOn);
    e.show(d);
    e.keyDown(key::Space, 0);
    EXPECT_TRUE(d.grid.holds(49, d.tiles.batup));
    e.keyUp(key::Space, 0);
    EXPECT_TRUE(d.grid.holds(49, d.tiles.man));
    e.unload(d);
}

TEST_F(Framework, RoomZeroOpensNorthOnceNoPlateShowsPictureA) {
    PlateDungeon d(game);
    e.show(d);
    const auto& t = d.tiles;
    for (int c : {4, 67}) EXPECT_TRUE(d.grid.holds(c, t.wall)) << c;
    EXPECT_TRUE(d.grid.holds(58, t.block));
    EXPECT_TRUE(d.grid.holds(31, t.scout));
    for (int c : {24, 47}) EXPECT_TRUE(d.grid.holds(c, t.metalman[0])) << c;
    for (int c : {20, 51}) EXPECT_TRUE(d.grid.holds(c, t.metalman[1])) << c;
    EXPECT_EQ(d.ToggleCount, 2);
    // No room() call follows, so the hero's old picture is cleared and the new one placed by hand,
    // along with HeroCell.
    d.grid.clear(49);
    d.HeroCell = 33;
    d.grid.place(33, t.man);
    press(key::Up);  // 24 turns to picture B; the hero stays
    EXPECT_EQ(d.HeroCell, 33);
    EXPECT_EQ(d.ToggleCount, 1);
    d.tick();
    EXPECT_TRUE(d.grid.holds(4, t.wall));  // 47 still shows picture A
    d.grid.clear(33);
    d.HeroCell = 46;
    d.grid.place(46, t.man);
    press(key::Right);
    EXPECT_EQ(d.ToggleCount, 0);
    rec.lines();
    // Two ticks with the count at 0 must give a single sound, so solving is not repeated on each
    // tick.
    d.tick();
    d.tick();
    EXPECT_TRUE(d.grid.holds(4, t.img));
    EXPECT_EQ(rec.lines(), std::vector<std::string>{"sound Sound/1solve.wav"});  // once
    // Only room 0 has the riddle.
    d.RoomNumber = 3;
    // rooms_ has no entry for 3, so this lays out the bare frame.
    d.room();
    d.tick();
    EXPECT_TRUE(d.grid.holds(4, t.img));  // the frame's opening, untouched
    e.unload(d);
}

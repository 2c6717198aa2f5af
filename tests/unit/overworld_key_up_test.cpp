// What the overworld does when a key comes up, and the item panel's clicks:
// the cases that leave nothing in a transcript to see (what does not
// happen, the panel's width, a tooltip). Each test lays out a bare area (the
// frame and nothing inside) and places what it needs.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/keys.h"
#include "overworld_fixture.h"

using namespace pellam;
namespace key = engine::key;
using overworld::GameScreen;

namespace {
constexpr int kPlainArea = 22;

struct KeyUp : test::OnTheOverworld {
    const overworld::OverworldTiles& t = g.tiles;

    KeyUp() { bare(kPlainArea, 40); }
    void bare(int area, int cell) { test::layOutBare(g, area, cell); }
    void up(int k) { game.engine().keyUp(k, 0); }
    void press(int k) {
        game.engine().keyDown(k, 0);
        up(k);
    }
};
}  // namespace

// The friend follows one cell behind; a taken cell behind ends the key, so
// the bat, the bomb and the powers wait until he has room.
TEST_F(KeyUp, TheFriendWalksBehindAndATakenCellEndsTheKey) {
    s.HasWimbley = 1;
    // Each step ends on cell 40 and leaves the friend where the hero was.
    for (auto [k, from] : {std::pair{key::Right, 39}, {key::Left, 41}, {key::Up, 49}, {key::Down, 31}}) {
        bare(kPlainArea, from);
        press(k);
        EXPECT_EQ(g.PlayerCell, 40);
        EXPECT_TRUE(g.grid.holds(from, t.WimbleyFollow)) << g.Facing;
    }
    // Facing up, with the cell behind taken, the swing stays a pose.
    s.HasWiffle = 1;
    g.Facing = "up";
    g.grid.place(31, t.scout);
    g.grid.place(49, t.boulder);
    press(key::Space);
    EXPECT_TRUE(g.grid.holds(31, t.scout));
    EXPECT_FALSE(g.grid.holds(40, t.man));
    // With room behind him the swing lands, and only one friend is ever drawn.
    g.grid.clear(49);
    up(key::Space);
    EXPECT_TRUE(g.grid.holds(31, t.injscout));
    EXPECT_TRUE(g.grid.holds(40, t.man));
    EXPECT_EQ(test::cellsHolding(g, t.WimbleyFollow).size(), 1u);
    EXPECT_TRUE(g.grid.holds(49, t.WimbleyFollow));
}

TEST_F(KeyUp, OnAGateTheFriendHidesAndTheKeyEnds) {
    s.HasWimbley = 1;
    s.BombCount = 1;
    bare(kPlainArea, 4);
    g.grid.place(13, t.wall);
    g.Facing = "down";
    up(key::Ctrl);
    EXPECT_EQ(s.BombCount, 1);
    EXPECT_TRUE(g.grid.holds(13, t.wall));
}

// Area 10 without the plasma device: the stair half seen while up is held on
// cell 40 goes when the key comes up; with the device nothing is undone.
TEST_F(KeyUp, TheCloakedStairFadesWhenUpComesUp) {
    bare(10, 40);
    game.engine().keyDown(key::Up, 0);
    ASSERT_TRUE(g.grid.holds(31, t.weirdstair));
    up(key::Up);
    EXPECT_TRUE(g.grid.holds(31, t.img));
    s.HasPlasma = 1;
    g.grid.place(31, t.steps);
    up(key::Up);
    EXPECT_TRUE(g.grid.holds(31, t.steps));
}

// A bomb reaches the next cell, but not from the outer cells of each side.
TEST_F(KeyUp, TheBombsReach) {
    struct Case {
        int cell;
        const char* facing;
        int target;  // -1: refused
    } cases[] = {{10, "up", 1},    {9, "up", -1},     {61, "down", 70},  {62, "down", -1},
                 {3, "left", 2},   {2, "left", -1},   {69, "right", 70}, {70, "right", -1},
                 {40, "", -1},     {71, "down", -1}};
    for (const Case& c : cases) {
        bare(kPlainArea, 40);
        g.PlayerCell = static_cast<std::int16_t>(c.cell);
        g.Facing = c.facing;
        if (c.target >= 0) g.grid.place(c.target, t.wall);
        s.BombCount = 2;
        up(key::Ctrl);
        EXPECT_EQ(s.BombCount, c.target >= 0 ? 1 : 2) << c.cell << c.facing;
        if (c.target >= 0) {
            EXPECT_TRUE(g.grid.holds(c.target, t.explode[0])) << c.cell << c.facing;
        }
    }
}

// A position from a damaged saved game lies off the grid: the keys do nothing there.
TEST_F(KeyUp, OffTheGridNothingBreaks) {
    s.BombCount = 1;
    s.HasWiffle = 1;
    for (int cell : {-32768, -10, 72, 200, 32767}) {
        g.PlayerCell = static_cast<std::int16_t>(cell);
        for (const char* facing : {"up", "down", "left", "right"}) {
            g.Facing = facing;
            for (int k : {key::Ctrl, key::Space, key::Z, key::Up}) up(k);
        }
    }
    EXPECT_EQ(s.BombCount, 1);
}

TEST_F(KeyUp, CourageOnAGateOnlyRestoresTheHero) {
    s.HasCourageAmulet = s.CourageActive = 1;
    bare(kPlainArea, 67);
    g.grid.place(58, t.scout);
    g.ScoutCount = 1;
    game.engine().keyDown(key::Z, 0);
    ASSERT_FALSE(g.grid.holds(67, t.man));
    rec.lines();
    up(key::Z);
    EXPECT_TRUE(g.grid.holds(67, t.man));
    EXPECT_TRUE(g.grid.holds(58, t.scout));
    EXPECT_EQ(g.ScoutCount, 1);
    EXPECT_TRUE(rec.lines().empty());
}

// The Wind power stills the enemies' timer until Timer5 starts it again.
TEST_F(KeyUp, WindStillsTheWorld) {
    s.HasWindAmulet = s.WindActive = 1;
    const engine::Timer& Timer2 = timerOf(500);
    ASSERT_TRUE(Timer2.enabled());
    press(key::Z);
    EXPECT_FALSE(Timer2.enabled());
}

// Shift slides the panel open 200 twips a tick, about 19 ticks; releasing it closes it at once.
TEST_F(KeyUp, ShiftSlidesThePanelOpenAndClosesIt) {
    game.engine().keyDown(key::Shift, 0);
    game.engine().advance(18 * engine::kTimerFloorMs);
    EXPECT_LT(g.window.width, GameScreen::kOpenWidth);
    game.engine().advance(engine::kTimerFloorMs);
    EXPECT_GE(g.window.width, GameScreen::kOpenWidth);
    const int open = g.window.width;
    game.engine().advance(10 * engine::kTimerFloorMs);
    EXPECT_EQ(g.window.width, open);
    g.window.caption = "something else";
    up(key::Shift);
    EXPECT_EQ(g.window.width, GameScreen::kClosedWidth);
    EXPECT_EQ(g.window.caption, "Pellam2!");
}

// Which clicks close the panel: the amulets, the disk and the map first; the
// medicine always after its message; water and the silver bat only when used;
// the antigrav and the microphone never.
TEST_F(KeyUp, WhichItemClicksCloseThePanel) {
    struct Case {
        const char* picture;
        bool closes;
        void (*setUp)(state::GameState&);
    } cases[] = {
        {"shadow", true, [](state::GameState& st) { st.HasShadowAmulet = 1; }},
        {"courage", true, [](state::GameState& st) { st.HasCourageAmulet = 1; }},
        {"wind", true, [](state::GameState& st) { st.HasWindAmulet = 1; }},
        {"earth", true, [](state::GameState& st) { st.HasEarthAmulet = 1; }},
        {"med", true, [](state::GameState& st) { st.MedicineCount = 1; }},
        {"water", false, [](state::GameState& st) { st.HasWater = 1, st.HP = 95; }},
        {"water", true, [](state::GameState& st) { st.HasWater = 1, st.HP = 90; }},
        {"silver", false, [](state::GameState& st) { st.SilverBatCount = 1, st.MaxHP = 6400; }},
        {"silver", true, [](state::GameState& st) { st.SilverBatCount = 1, st.MaxHP = 100; }},
        {"antigrav", false, [](state::GameState& st) { st.HasAntigrav = st.EarthActive = st.DefeatedAngler = 1; }},
        {"disk", true, [](state::GameState& st) { st.HasDisk = 1; }},
        {"map", true, [](state::GameState& st) { st.HasMap = 1; }},
        {"mike", false, [](state::GameState& st) { st.HasMicrophone = 1; }},
    };
    for (const Case& c : cases) {
        s.MaxHP = 100;
        s.HP = 100;
        c.setUp(s);
        game.engine().advance(engine::kTimerFloorMs);  // the status tick shows the picture
        game.engine().show(g);  // the map may have come in front
        g.window.width = GameScreen::kOpenWidth;
        ASSERT_TRUE(game.engine().click(c.picture)) << c.picture;
        EXPECT_EQ(g.window.width, c.closes ? GameScreen::kClosedWidth : GameScreen::kOpenWidth) << c.picture;
    }
}

TEST_F(KeyUp, TheDisksTooltipFollowsItsSetting) {
    s.HasDisk = 1;
    game.engine().advance(engine::kTimerFloorMs);
    const engine::Control& disk = *g.control("disk");
    EXPECT_EQ(disk.tooltip, "Read only.");
    ASSERT_TRUE(game.engine().click("disk"));
    EXPECT_EQ(disk.tooltip, "Write Enable");
    // Set elsewhere (Scot's conversation, a scenario): shown by the next look.
    g.DiskWritable = 0;
    game.engine().advance(engine::kTimerFloorMs);
    EXPECT_EQ(disk.tooltip, "Read only.");
}

// A negative MaxHP from a damaged saved game makes the water's tenth
// negative: the health it takes stops at the 16-bit floor instead of wrapping.
TEST_F(KeyUp, TheWaterNeverWrapsHealth) {
    s.HasWater = 1;
    game.engine().advance(engine::kTimerFloorMs);  // the status tick shows the bottle
    s.MaxHP = -32768;
    s.HP = -30000;
    ASSERT_TRUE(game.engine().click("water"));
    EXPECT_EQ(s.HP, -32768);
    EXPECT_EQ(s.HasWater, 0);
}

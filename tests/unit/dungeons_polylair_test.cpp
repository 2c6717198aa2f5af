// Polyquine's lair: its passages, plate riddles, key and door, cage, heart,
// the speaking statue, the arena and Polyquine's fall, what carries over from
// visit to visit, and values no real game reaches.
#include <gtest/gtest.h>

#include "dungeons/polyquine_lair.h"
#include "engine/keys.h"
#include "dungeon_fixture.h"

using namespace pellam;
using engine::TemplateId;
namespace key = engine::key;

namespace {
// Puts the hero on the overworld at area 34 and takes him in, so a test begins with the lair
// loaded and room 0 laid out. The reference form of dynamic_cast throws if the screen found is of
// another class.
struct InTheLair : test::InADungeon<dungeons::PolyLairScreen> {
    InTheLair()
        : InADungeon([](Game& built) -> dungeons::PolyLairScreen& {
              return dynamic_cast<dungeons::PolyLairScreen&>(*built.engine().find("frmpolylair"));
          }) {
        g.AreaNumber = 34;
        g.PlayerCell = 52;
        g.room();
        enter();
    }
    void tick() { e.advance(700); }
    // The arena with the hero on `cell` facing Polyquine by `k`, then `blows` swings.
    void fight(int cell, int k, int blows) {
        // Polyquine stands at 13, so the arrow from 12, 14 or 22 runs into him and leaves the hero
        // in place, turned the way the swings will go. With blows at 0 this just lays out the
        // arena and presses the arrow.
        at(5, cell);
        press(k);
        for (int i = 0; i < blows; ++i) press(key::Space);
    }
};
}  // namespace

TEST_F(InTheLair, EachEntryStartsInRoomZeroWithNoKeys) {
    EXPECT_EQ(t.RoomNumber, 0);
    EXPECT_EQ(t.HeroCell, 49);
    EXPECT_EQ(t.ToggleCount, 2);
    t.KeyCount = 3;
    at(2, 30);
    e.unload(t);
    EXPECT_EQ(t.RoomNumber, 0);
    enter();
    EXPECT_EQ(t.KeyCount, 0);
    EXPECT_TRUE(holds(58, t.tiles.block));
}

TEST_F(InTheLair, TheBombCounterShowsTheBombsFromTheStart) {
    s.BombCount = 7;
    e.unload(t);
    enter();
    EXPECT_EQ(t.control("lblBombNum")->caption, "7");
}

TEST_F(InTheLair, PassagesFollowTheLairsSteps) {
    // Each row gives room, cell and key, then the room and cell to arrive in. North and south keep
    // the column, as 3 in the top row leads to 66 (7 * 9 + 3); east and west keep the row, as 53
    // leads to 45. Room numbers may go below zero: 2 - 6 = -4.
    expectPassages({
        {1, 67, key::Down, 0, 4},    // south -1
        {1, 3, key::Up, 2, 66},      // north +1
        {2, 53, key::Right, -4, 45}, // east -6, the key press ends there
        {-4, 45, key::Left, 2, 53},  // west +6
        {2, 4, key::Up, 3, 67},
    });
}

TEST_F(InTheLair, TurningRoomZerosPlatesOpensTheWayNorthForGood) {
    at(0, 29);
    press(key::Up);  // plate 20 to B
    EXPECT_EQ(t.ToggleCount, 1);
    t.grid.clear(29);
    t.HeroCell = 50;
    t.grid.place(50, t.tiles.man);
    press(key::Right);  // plate 51 to B
    EXPECT_EQ(t.HeroCell, 50);
    EXPECT_EQ(t.ToggleCount, 0);
    // Turning the last plate opens nothing by itself; the next tick finds the count at 0 and
    // clears the wall.
    EXPECT_TRUE(holds(4, t.tiles.wall));
    forget();
    tick();
    EXPECT_TRUE(saw("sound Sound/1solve.wav"));
    EXPECT_TRUE(floor(4));
    // Once open the way stays open, even though the count is above 0 again at the next tick.
    press(key::Right);  // plate 51 back to A
    EXPECT_EQ(t.ToggleCount, 1);
    tick();
    EXPECT_TRUE(floor(4));
}

TEST_F(InTheLair, RoomFoursPlatesAllOnAShowTheStairwayWithoutABump) {
    // The draws are queued before at(), because laying out room 4 uses them, one for each of its
    // five plates.
    for (int i = 0; i < 5; ++i) e.random().force(0.25);  // every plate on A
    at(4, 25);
    EXPECT_EQ(t.ToggleCount, 5);
    EXPECT_FALSE(holds(16, t.steps));
    tick();
    EXPECT_TRUE(holds(16, t.steps));
    // Down the stairway: the arena, and the key goes on as a step up from 49.
    forget();
    press(key::Up);
    EXPECT_EQ(t.RoomNumber, 5);
    EXPECT_EQ(t.HeroCell, 40);
    EXPECT_TRUE(holds(13, t.polyboss));
    EXPECT_EQ(t.BossFightOn, 1);
    EXPECT_TRUE(saw("message \"Polyquine\" \"An outsider to stop me... ... I will crush you.\""));
    EXPECT_TRUE(saw("music BossSong play"));
}

TEST_F(InTheLair, TheKeyOpensTheDoorOnceAndTheHeroWaitsABeat) {
    at(-4, 33);
    press(key::Up);  // the key at 24
    EXPECT_EQ(t.KeyCount, 1);
    EXPECT_EQ(t.KeyTaken, 1);
    EXPECT_EQ(t.HeroCell, 24);
    at(3, 13);
    press(key::Up);
    EXPECT_FALSE(holds(4, t.tiles.locked));
    EXPECT_EQ(t.HeroCell, 13);
    EXPECT_EQ(t.KeyCount, 0);
    EXPECT_EQ(t.DoorOpened, 1);
    press(key::Up);
    EXPECT_EQ(t.HeroCell, 4);
}

TEST_F(InTheLair, TheKeyIsTakenOnlyFromBelowOrTheLeft) {
    at(-4, 25);
    press(key::Left);
    EXPECT_EQ(t.KeyCount, 0);
    EXPECT_EQ(t.HeroCell, 25);
    at(-4, 23);
    press(key::Right);
    EXPECT_EQ(t.KeyCount, 1);
    EXPECT_EQ(t.HeroCell, 24);
}

// A key lost with the visit (a death, or walking out before the door) lies in
// room -4 again, so the door can still be opened; once it has been, the key
// is not laid out any more.
TEST_F(InTheLair, ATakenKeyLostBeforeItsDoorLiesInItsRoomAgain) {
    at(-4, 33);
    press(key::Up);
    s.HP = 0;
    tick();
    EXPECT_FALSE(t.loaded());
    enter();
    EXPECT_EQ(t.KeyCount, 0);
    at(3, 13);
    EXPECT_TRUE(holds(4, t.tiles.locked));
    press(key::Up);
    EXPECT_EQ(t.HeroCell, 13);
    at(-4, 33);
    EXPECT_TRUE(holds(24, t.tiles.key));
    press(key::Up);
    EXPECT_EQ(t.KeyCount, 1);
    at(3, 13);
    press(key::Up);
    EXPECT_EQ(t.DoorOpened, 1);
    at(0, 49);
    press(key::Down);  // out by the exit tile
    EXPECT_FALSE(t.loaded());
    enter();
    at(-4, 33);
    EXPECT_FALSE(holds(24, t.tiles.key));
    // DoorOpened outlasts the visit while KeyCount does not, so the door is open though he came in
    // without a key.
    at(3, 13);
    EXPECT_FALSE(holds(4, t.tiles.locked));
}

TEST_F(InTheLair, TheCageIsTakenOnceWithItsWords) {
    at(2, 51);
    forget();
    press(key::Right);
    EXPECT_EQ(s.HasCage, 1);
    EXPECT_EQ(t.HeroCell, 52);
    EXPECT_TRUE(saw("message \"Pellam says\" \"Wow! A Cage. I wonder what I can catch?\""));
    at(2, 51);
    EXPECT_TRUE(floor(52));
}

TEST_F(InTheLair, TheHeartHealsOnceEvenAtFullHealth) {
    ASSERT_EQ(s.HP, s.MaxHP);
    at(1, 40);
    press(key::Up);
    EXPECT_EQ(t.HeartUsed, 1);
    EXPECT_TRUE(floor(31));
    EXPECT_EQ(t.HeroCell, 40);
    // HP is lowered so that a second healing would show; the picture is back at 31, yet the bump
    // must leave HP at 20.
    s.HP = 20;
    at(1, 22);
    EXPECT_TRUE(holds(31, t.tiles.shopman));  // laid out again on every visit
    press(key::Down);
    EXPECT_EQ(s.HP, 20);
}

TEST_F(InTheLair, TheStatueSpeaksOnlyFromBelowCellTwenty) {
    at(3, 29);
    forget();
    press(key::Up);
    EXPECT_EQ(t.HeroCell, 29);
    EXPECT_TRUE(saw("message \"Statue\" \"Liking making red to blue, something like this you must do, use it to enter the "
                    "room... ... ...\""));
    EXPECT_TRUE(saw("message \"Pellam says\""));
    forget();
    at(3, 33);
    press(key::Up);
    EXPECT_FALSE(saw("Statue"));
}

TEST_F(InTheLair, PolyquineFallsAtTheThirdBlow) {
    struct Case {
        int cell, k;
        int wantMoney;
        const char* words;
    };
    const Case cases[] = {
        {14, key::Left, 1000, "\"You... can't beat... me...\""},
        {22, key::Up, 0, "\"You... can't beat... me...\""},
        {12, key::Right, 1000, "\"You... can't beat... me...\""},
    };
    for (const Case& c : cases) {
        // A win ends the visit and sets DefeatedPolyquine, which would turn the hero away from the
        // arena, so each case clears it and goes in anew.
        s.Money = 0;
        s.DefeatedPolyquine = 0;
        g.AreaNumber = 34;
        g.room();
        enter();
        forget();
        fight(c.cell, c.k, 3);
        EXPECT_EQ(s.Money, c.wantMoney) << c.cell;
        EXPECT_EQ(s.DefeatedPolyquine, 1);
        // The count outlasts a visit, so it must be back at 0 after the fall, or the next case
        // would need fewer than three blows.
        EXPECT_EQ(t.BossHits, 0);
        EXPECT_FALSE(t.loaded());
        EXPECT_EQ(e.active(), &g);
        EXPECT_TRUE(g.grid.holds(51, g.tiles.debris));
        EXPECT_TRUE(saw(c.words));
        EXPECT_TRUE(saw("music song play"));
    }
}

TEST_F(InTheLair, FromAboveHeSaysItOtherwise) {
    at(5, 22);
    // The hero stays at 22 and the boss picture moves from 13 to 31, so the blows come from above.
    // They find him by the picture on the grid, not by a fixed cell.
    t.grid.clear(13);
    t.grid.place(31, t.polyboss);  // below the hero
    press(key::Down);
    forget();
    for (int i = 0; i < 3; ++i) press(key::Space);
    EXPECT_TRUE(saw("\"You... can't beat...me ...\""));
    EXPECT_EQ(s.Money, 1000);
}

TEST_F(InTheLair, BlowsBeforeADeathStillCount) {
    fight(14, key::Left, 2);
    EXPECT_EQ(t.BossHits, 2);
    s.HP = 0;
    tick();
    EXPECT_FALSE(t.loaded());
    // Entering again leaves BossHits alone, so 2 blows before the death and 1 after make the three
    // he falls at.
    enter();
    fight(14, key::Left, 1);
    EXPECT_EQ(s.DefeatedPolyquine, 1);
}

TEST_F(InTheLair, TheArenaSendsBackAVictor) {
    s.DefeatedPolyquine = 1;
    for (int i = 0; i < 5; ++i) e.random().force(0.25);
    at(4, 25);
    tick();
    // From 25 the stairway at 16 leads to the arena, which puts a victor out to the overworld
    // within the same key press.
    press(key::Up);
    EXPECT_EQ(t.RoomNumber, 0);
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
}

TEST_F(InTheLair, TheThemeStopsLoopingOnceTheFightBegins) {
    forget();
    // onDone is called by hand to stand for the tune reaching its end.
    t.channel("shopsong")->onDone();
    EXPECT_TRUE(saw("music shopsong play"));
    fight(40, key::Up, 0);
    forget();
    t.channel("shopsong")->onDone();
    t.channel("BossSong")->onDone();
    EXPECT_FALSE(saw("play"));
}

TEST_F(InTheLair, ValuesNoGameReachesNeverBreakTheLair) {
    struct Case {
        int room, cell;
        std::int16_t keys, hits;
    };
    // Room numbers without a layout, hero cells outside 0 to 71, a negative key count, and counts
    // at the ends of the 16-bit range.
    const Case cases[] = {{99, 49, 0, 0}, {-32768, 49, 0, 0}, {0, 200, 0, 0}, {0, -5, 0, 0},
                          {3, 13, 32767, 0}, {3, 13, -3, 0}, {5, 14, 0, -32768}};
    for (const Case& c : cases) {
        // Enough HP that harm taken on the way does not unload the lair by a death and spoil the
        // check below.
        s.HP = 30000;
        at(c.room, c.cell);
        t.KeyCount = c.keys;
        t.BossHits = c.hits;
        for (int k : {key::Up, key::Down, key::Left, key::Right, key::Space}) press(k);
        tick();
        EXPECT_TRUE(t.loaded()) << c.room << " " << c.cell;
    }
    at(7, 49);
    // A 9 by 8 grid has 2 * 9 + 2 * 6 = 30 border cells; 28 walls leave two openings.
    EXPECT_EQ(count(t.tiles.wall), 28);
    // Off the grid the hero can still leave by death.
    at(0, 300);
    s.HP = 0;
    e.advance(16);
    EXPECT_FALSE(t.loaded());
}

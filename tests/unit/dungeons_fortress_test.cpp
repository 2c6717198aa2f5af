// Angler's fortress: the entry check, the frame closed by the room's place,
// the keys and side doors, the rocks, the Dark Guards, the fireball, the
// plasma, the lever and bridges, explosions, what a load resets, and values
// no real game reaches.
#include <gtest/gtest.h>

#include <string>

#include "engine/keys.h"
#include "fortress_fixture.h"

using namespace pellam;
using test::InTheFortress;
namespace key = engine::key;

TEST_F(InTheFortress, EnteringWithThreeBombsOrFewerTurnsBackUntilTheFirstStatueFalls) {
    struct Case {
        std::int16_t bombs, firstStatueDown;
        bool stays;
    };
    const Case cases[] = {{3, 0, false}, {4, 0, true}, {3, 1, true}, {0, 1, true}, {-2, 0, false}};
    for (const Case& c : cases) {
        if (!t.loaded()) enter();
        s.BombCount = c.bombs;
        t.StatueDown[0] = c.firstStatueDown;
        forget();
        press(key::Up);
        EXPECT_EQ(t.loaded(), c.stays) << c.bombs << " " << c.firstStatueDown;
        EXPECT_EQ(saw("\"I think there is something I need that I do not have. I better go.\""), !c.stays);
        if (!c.stays) {
            EXPECT_EQ(e.active(), &g);
        }
    }
}

TEST_F(InTheFortress, TheFrameClosesEachEdgeByTheRoomsPlaceOnTheMap) {
    struct Case {
        int room, cell;
        bool walled;
    };
    const Case cases[] = {
        {0, 4, true},    {5, 4, true},    {26, 4, true},  {6, 4, false},  {5, 35, true},  {35, 35, true},
        {4, 35, false},  {12, 27, true},  {32, 27, true}, {13, 27, false}, {18, 67, true}, {31, 67, true},
        {25, 27, false}, {25, 35, false}, {25, 67, false}, {25, 4, false},
    };
    for (const Case& c : cases) {
        at(c.room, 49);
        EXPECT_EQ(holds(c.cell, t.tiles.wall), c.walled) << "room " << c.room << " cell " << c.cell;
        if (!c.walled) {
            EXPECT_TRUE(floor(c.cell)) << "room " << c.room << " cell " << c.cell;
        }
    }
}

TEST_F(InTheFortress, PassagesFollowTheFortresssSteps) {
    struct Case {
        int room, cell, k, wantRoom, wantCell;
    };
    const Case cases[] = {
        {4, 35, key::Right, 5, 27},  // east +1, the key press ends in the new room
        {5, 27, key::Left, 4, 35},   // west -1
        {5, 67, key::Down, 11, 4},   // south +6
        {11, 4, key::Up, 5, 67},     // north -6
    };
    for (const Case& c : cases) {
        at(c.room, c.cell);
        press(c.k);
        EXPECT_EQ(t.RoomNumber, c.wantRoom) << c.room << " " << c.cell;
        EXPECT_EQ(t.HeroCell, c.wantCell) << c.room << " " << c.cell;
    }
}

TEST_F(InTheFortress, EachSideDoorTakesAKeyOfItsOwnAndAKeyIsSpentOnlyOnADoor) {
    at(9, 28);
    press(key::Left);  // no key: the door stays shut
    EXPECT_TRUE(holds(27, t.sidedoor1));
    t.KeyCount = 1;
    forget();
    press(key::Left);
    EXPECT_TRUE(floor(27));
    EXPECT_EQ(t.HeroCell, 28);  // opening the door ends the key press
    EXPECT_EQ(t.KeyCount, 0);
    EXPECT_EQ(t.RoomDoorOpen[9], 1);
    EXPECT_TRUE(saw("sound Sound/1openlock.wav"));
    forget();
    at(9, 28);  // an opened door stays open, and Angler's laugh greets the room again
    EXPECT_TRUE(floor(27));
    EXPECT_TRUE(saw("sound Sound/1angler.wav"));
    at(19, 28);  // the other door still needs its own key
    press(key::Left);
    EXPECT_TRUE(holds(27, t.sidedoor1));
    press(key::Right);
    press(key::Up);  // from the side the door only stands there
    EXPECT_EQ(t.KeyCount, 0);
}

TEST_F(InTheFortress, RoomOnesKeyComesOnceItsThreeScoutsAreBeatenAndNeverAgain) {
    at(1, 15);
    EXPECT_EQ(t.ScoutCount, 3);
    t.Facing = "right";
    press(key::Space);
    press(key::Space);  // the scout at 16 falls
    EXPECT_TRUE(floor(16));
    EXPECT_EQ(t.ScoutCount, 2);
    tick();
    EXPECT_TRUE(floor(55));
    for (int c : {34, 52}) t.grid.clear(c);
    t.ScoutCount = 0;
    forget();
    tick();
    EXPECT_TRUE(holds(55, t.tiles.key));
    EXPECT_TRUE(saw("sound Sound/1solve.wav"));
    t.grid.clear(t.HeroCell);
    t.HeroCell = 46;
    press(key::Down);
    EXPECT_EQ(t.HeroCell, 55);
    EXPECT_EQ(t.KeyCount, 1);
    EXPECT_EQ(t.RoomKeyTaken[1], 1);
    at(1, 46);
    for (int c : {16, 34, 52}) t.grid.clear(c);
    t.ScoutCount = 0;
    tick();
    EXPECT_TRUE(floor(55));
}

TEST_F(InTheFortress, ThreeRocksOnTheTapestrysDiagonalGiveRoomElevensKey) {
    at(11, 30);
    press(key::Up);
    EXPECT_TRUE(saw("message \"Engraving\" \"Align the rocks diagonally as shown here.\""));
    for (int c : {20, 48, 50}) t.grid.clear(c);
    t.grid.place(31, t.tiles.rock);
    t.grid.place(41, t.tiles.rock);
    tick();
    EXPECT_TRUE(floor(16));
    t.grid.place(51, t.tiles.rock);
    tick();
    EXPECT_TRUE(holds(16, t.tiles.key));
    t.RoomKeyTaken[11] = 1;
    at(11, 4);  // once taken, the rocks lie on the diagonal and no key comes
    for (int c : {31, 41, 51}) EXPECT_TRUE(holds(c, t.tiles.rock)) << c;
    tick();
    EXPECT_TRUE(floor(16));
}

TEST_F(InTheFortress, APushIsHeardEvenWhenTheRockStaysAndWaterSwallowsARock) {
    at(0, 22);  // 23 and 24 are both rocks
    forget();
    press(key::Right);
    EXPECT_TRUE(saw("sound Sound/1push.WAV"));
    EXPECT_TRUE(saw("pause 70"));
    EXPECT_TRUE(holds(23, t.tiles.rock) && holds(24, t.tiles.rock));
    EXPECT_EQ(t.HeroCell, 22);
    at(0, 40);  // 31 goes up to 22, the hero after it
    press(key::Up);
    EXPECT_TRUE(holds(22, t.tiles.rock));
    EXPECT_EQ(t.HeroCell, 31);
    at(15, 49);
    t.grid.place(40, t.tiles.rock);
    forget();
    press(key::Up);  // into the water at 31
    EXPECT_TRUE(floor(31));
    EXPECT_EQ(t.HeroCell, 40);
    EXPECT_TRUE(saw("sound Sound/1water.WAV"));
    at(4, 13);  // too near the top edge to push up: nothing, not even a sound
    t.grid.place(4, t.tiles.rock);
    forget();
    press(key::Up);
    EXPECT_FALSE(saw("1push"));
}

// Walking up into the water tells of the tunnel to Squirrel Lake: the still
// picture only in room 15, the rippled one anywhere, and from no other side.
TEST_F(InTheFortress, TheWaterTunnelIsToldWalkingUpIntoIt) {
    struct Case {
        int room, hero, water, k;
        bool rippled, told;
    };
    const Case cases[] = {
        {15, 40, 31, key::Up, false, true},  {15, 40, 31, key::Up, true, true},
        {4, 49, 40, key::Up, false, false},  {4, 49, 40, key::Up, true, true},
        {4, 41, 40, key::Left, true, false}, {4, 31, 40, key::Down, true, false},
    };
    for (const Case& c : cases) {
        at(c.room, c.hero);
        t.grid.place(c.water, t.H2o[c.rippled ? 1 : 0]);
        forget();
        press(c.k);
        EXPECT_EQ(saw("\"This must be the water tunnel to Squirrel Lake that Angler uses.\""), c.told)
            << c.room << " " << c.hero << " " << c.rippled;
        EXPECT_EQ(t.HeroCell, c.hero);
    }
}

TEST_F(InTheFortress, ADarkGuardThrowsTheHeroOutWithoutHurtingHim) {
    at(23, 30);
    tick();  // 12 to 21
    EXPECT_TRUE(holds(21, t.Guard[0]));
    EXPECT_TRUE(holds(48, t.Guard[1]));
    const std::int16_t hp = s.HP;
    forget();
    tick();  // 21 would step onto the hero at 30
    EXPECT_TRUE(saw("message \"Dark Guard\" \"Who are you?\""));
    EXPECT_TRUE(saw("sound Sound/1warp.wav"));
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    EXPECT_EQ(s.HP, hp);
}

TEST_F(InTheFortress, AGuardTurnsAtTheEndOfHisBeatAndWalksBackOnTheNextTick) {
    at(23, 27);
    t.grid.clear(12);
    t.grid.clear(57);
    t.grid.place(39, t.Guard[1]);
    tick();
    EXPECT_TRUE(holds(39, t.Guard[0]));
    tick();
    EXPECT_TRUE(holds(48, t.Guard[0]) && floor(39));
}

TEST_F(InTheFortress, TheFireballBurnsTheStandingHeroButPassesOverHisSwing) {
    at(6, 52);  // the fireball at 43 comes to 52 next
    e.keyDown(key::Space, 0);
    tick();
    EXPECT_TRUE(holds(52, t.FireBall));
    EXPECT_EQ(s.HP, 100);
    e.keyUp(key::Space, 0);
    at(6, 52);
    forget();
    tick();
    EXPECT_TRUE(saw("sound-wait Sound/1bump.wav"));
    EXPECT_FALSE(t.loaded());  // dead on the same tick
}

TEST_F(InTheFortress, APlasmaBoltKillsTheHeroWhateverHeShows) {
    at(20, 29);  // in the bolts' path below the emitter at 2
    forget();
    tick();  // three bolts fired, the one from below heard
    EXPECT_TRUE(holds(11, t.Plasma_Down) && holds(15, t.Plasma_Down) && holds(58, t.PlasmaUp));
    EXPECT_EQ(times("sound Sound/2shoot.wav"), 1);
    EXPECT_EQ(t.PlasmaCount, 3);
    tick();  // at most three in flight: none fired
    EXPECT_TRUE(holds(20, t.Plasma_Down) && holds(24, t.Plasma_Down) && holds(49, t.PlasmaUp));
    e.keyDown(key::Space, 0);
    forget();
    tick();
    EXPECT_LT(s.HP, 1);
    EXPECT_TRUE(saw("sound Sound/1bump.wav"));
    EXPECT_TRUE(floor(20));  // the bolt that reached him is spent
}

TEST_F(InTheFortress, ALoneBoltBelowCellTwelveFliesTwoCellsATick) {
    at(20, 27);
    t.PlasmaCount = 3;  // the emitters hold fire
    t.grid.place(20, t.Plasma_Down);
    tick();
    EXPECT_TRUE(holds(38, t.Plasma_Down));
    t.grid.clear(38);
    t.grid.place(11, t.Plasma_Down);
    tick();
    EXPECT_TRUE(holds(20, t.Plasma_Down));
}

TEST_F(InTheFortress, TheLeverTurnsBridgeOneAcrossAndBackAndTheHeroCrossesIt) {
    at(22, 46);
    press(key::Right);
    EXPECT_TRUE(saw("message \"Scout\" \"The wall! The Wall!\""));
    press(key::Left);  // facing the lever in the west wall
    press(key::Space);
    EXPECT_TRUE(holds(20, t.bridge[1]));
    EXPECT_EQ(t.BridgeSet[1], 1);
    press(key::Space);
    EXPECT_TRUE(holds(20, t.bridge[0]));
    EXPECT_EQ(t.BridgeSet[1], 0);
    at(22, 19);
    press(key::Right);  // along the river: no way over
    EXPECT_EQ(t.HeroCell, 19);
    t.BridgeSet[1] = 1;
    at(22, 19);
    press(key::Right);
    EXPECT_EQ(t.HeroCell, 21);
    EXPECT_TRUE(floor(19) && holds(20, t.bridge[1]));
}

TEST_F(InTheFortress, AnExplosionBurnsThroughFivePicturesAndBoomsInTheFirstThree) {
    at(4, 49);
    t.grid.place(40, t.explode[0]);
    forget();
    for (int stage = 1; stage < 5; ++stage) {
        tick();
        EXPECT_TRUE(holds(40, t.explode[static_cast<std::size_t>(stage)])) << stage;
    }
    tick();
    EXPECT_TRUE(floor(40));
    EXPECT_EQ(times("sound Sound/1boom.wav"), 3);
}

TEST_F(InTheFortress, RoomThirteenOpensSouthOnceItsScoutsAreBeaten) {
    at(13, 49);
    EXPECT_EQ(t.ScoutCount, 8);
    EXPECT_TRUE(holds(67, t.tiles.wall));
    t.ScoutCount = 0;
    for (int c : {10, 13, 16, 31, 46, 52, 56, 60}) t.grid.clear(c);
    tick();
    EXPECT_TRUE(floor(67));
    EXPECT_EQ(t.RoomDoorOpen[13], 1);
    at(13, 49);  // and stays open, its scouts gone
    EXPECT_EQ(t.ScoutCount, 0);
    EXPECT_TRUE(floor(67));
}

TEST_F(InTheFortress, EveryLoadResetsTheFortressButAnglersWounds) {
    t.KeyCount = 2;
    t.RoomDoorOpen[9] = 1;
    t.RoomKeyTaken[11] = 1;
    t.StatueDown[2] = 1;
    t.DarkOneWon[3] = 1;
    t.BridgeSet[2] = 1;
    t.ClearanceGranted = 1;
    t.SpiritWarned = 1;
    t.BossFightOn = 1;
    t.BossHits = 5;
    at(4, 49);
    press(key::Down);  // out by the exit below the start cell
    EXPECT_FALSE(t.loaded());
    forget();
    enter();
    EXPECT_TRUE(saw("sound Sound/1angler.wav"));
    EXPECT_EQ(t.RoomNumber, 4);
    EXPECT_EQ(t.HeroCell, 49);
    EXPECT_EQ(t.KeyCount, 0);
    EXPECT_EQ(t.RoomDoorOpen[9] + t.RoomKeyTaken[11] + t.StatueDown[2] + t.DarkOneWon[3] + t.BridgeSet[2], 0);
    EXPECT_EQ(t.ClearanceGranted + t.SpiritWarned + t.BossFightOn, 0);
    EXPECT_EQ(t.BossHits, 5);
}

TEST_F(InTheFortress, ADoubleClickOnTheKeyCounterTellsTheScoutsLeft) {
    at(13, 49);
    forget();
    EXPECT_TRUE(e.click("lblKeynum"));
    EXPECT_FALSE(saw("message"));  // a single click tells nothing
    EXPECT_TRUE(e.click("lblKeynum"));
    EXPECT_TRUE(saw("message \"Pellam2!\" \"8\""));
}

TEST_F(InTheFortress, ValuesNoGameReachesNeverBreakTheFortress) {
    struct Case {
        int room, cell;
        std::int16_t hits, statue;
    };
    const Case cases[] = {{99, 49, 0, 0},  {-32768, 49, 0, 0}, {33, 49, 0, 0},  {26, 200, 0, 0},
                          {26, -5, 0, 0},  {26, 40, -3, 0},    {26, 40, 9, 0},  {26, 40, 32767, 0},
                          {18, 46, 0, 7},  {0, 11, 0, -1},     {22, 46, 0, 0},  {20, 0, 0, 0}};
    for (const Case& c : cases) {
        if (!t.loaded()) enter();
        at(c.room, c.cell);
        t.BossFightOn = 1;
        t.BossHits = c.hits;
        t.StatueDown.fill(c.statue);
        for (int k : {key::Up, key::Down, key::Left, key::Right, key::Space, key::Ctrl}) press(k);
        anglerTick();
        EXPECT_GE(s.BombCount, 0);
    }
    // A room outside the map: only the frame, open on all four sides.
    if (!t.loaded()) enter();
    at(7, 49);
    EXPECT_EQ(count(t.tiles.wall), 26);
    // Off the grid the hero can still leave by dying.
    at(4, 300);
    s.HP = 0;
    e.advance(16);
    EXPECT_FALSE(t.loaded());
}

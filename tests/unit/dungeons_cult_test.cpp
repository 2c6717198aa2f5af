// The cult temple: its stairs and the walls that flip, the spirit, the
// cultists' key, the rock riddle, the lock, the weight device, Zaph with his
// orbs and his tune, the chest, the rim, the warp, leaving and death, and
// values no real game reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeons/cult_temple.h"
#include "engine/keys.h"
#include "dungeon_fixture.h"

using namespace pellam;
using engine::TemplateId;
namespace key = engine::key;

namespace {
struct InTheTemple : test::InADungeon<dungeons::CultScreen> {
    InTheTemple()
        : InADungeon([](Game& built) -> dungeons::CultScreen& {
              return dynamic_cast<dungeons::CultScreen&>(*built.engine().find("frmCult"));
          }) {
        s.HasPry = 1;
        s.HasCross = 1;
        g.AreaNumber = 39;
        g.PlayerCell = 46;
        g.room();
        enter();
    }
    // The next draw of a cell 0..71, of a direction 0..3 (0 down, 1 up, 2
    // right, 3 left), of an orb's sting 0..4.
    void nextCell(int c) { e.random().force((c + 0.5) / 72); }
    void nextDirection(int d) { e.random().force((d + 0.5) / 4); }
    void nextSting(int r) { e.random().force((r + 0.5) / 5); }
    void tick() { e.advance(150); }
    void secondTick() { e.advance(500); }
    // Zaph's room with the fight begun: the hero on 22, Zaph on 58.
    void fightBegun() {
        at(4, 4);
        press(key::Down);
    }
    void hitZaphFrom(int cell, int k, int zaphAt) {
        t.grid.clearEvery(t.Zaph);
        t.grid.clear(t.HeroCell);
        t.HeroCell = static_cast<std::int16_t>(cell);
        t.grid.place(cell, t.tiles.man);
        const int d = k == key::Up ? -9 : k == key::Down ? 9 : k == key::Left ? -1 : 1;
        t.grid.place(cell + d, t.Zaph);
        press(k);
        nextCell(zaphAt);
        press(key::Space);
    }
};
}  // namespace

TEST_F(InTheTemple, EachEntryStartsInRoomZeroAndForgetsTheLastVisit) {
    EXPECT_EQ(t.RoomNumber, 0);
    EXPECT_EQ(t.HeroCell, 49);
    EXPECT_EQ(t.Facing, "");
    t.KeyCount = 1;
    t.RocksSolved = 1;
    t.LockOpened = 1;
    t.ButtonBlown = 1;
    t.RimSet = 1;
    t.BossFightOn = 1;
    t.ScoutCount = 3;
    t.Facing = "up";
    at(0, 49);
    press(key::Down);  // the stairs down below the start cell
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    enter();
    for (std::int16_t v : {t.KeyCount, t.RocksSolved, t.LockOpened, t.ButtonBlown, t.RimSet, t.BossFightOn,
                           t.ScoutCount})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(t.Facing, "");
    EXPECT_EQ(t.HeroCell, 49);
}

TEST_F(InTheTemple, TheStairsDownOfRoomZeroLeadOut) {
    forget();
    press(key::Down);
    for (const char* line : {"music shopsong close", "sound Sound/1steps.wav", "music song play", "unload frmCult",
                             "show frmgame"})
        EXPECT_TRUE(saw(line)) << line;
    EXPECT_EQ(g.PlayerCell, 46);  // before the door again
    // From the side it is a wall.
    enter();
    at(0, 57);
    press(key::Right);
    EXPECT_TRUE(t.loaded());
    EXPECT_EQ(t.HeroCell, 57);
}

TEST_F(InTheTemple, EachFlightOfStairsLeadsOneWay) {
    struct Case {
        int room, cell, k, wantRoom, wantCell;
    };
    const Case cases[] = {
        {0, 22, key::Up, 1, 49},    {1, 49, key::Down, 0, 22},  {1, 22, key::Up, 2, 49},
        {2, 49, key::Down, 1, 22},  {0, 33, key::Right, 3, 29}, {3, 29, key::Left, 0, 33},
        {3, 33, key::Right, 6, 29}, {6, 29, key::Left, 3, 33},  {2, 33, key::Right, 5, 29},
        {5, 29, key::Left, 2, 33},  {5, 33, key::Right, 8, 29}, {8, 29, key::Left, 5, 33},
    };
    for (const Case& c : cases) {
        at(c.room, c.cell);
        forget();
        press(c.k);
        EXPECT_EQ(t.RoomNumber, c.wantRoom) << c.room << " " << c.cell;
        EXPECT_EQ(t.HeroCell, c.wantCell) << c.room << " " << c.cell;
        EXPECT_TRUE(holds(c.wantCell, t.tiles.man));
        EXPECT_TRUE(saw("sound Sound/1steps.wav"));
    }
    // Entered any other way, stairs are walls.
    s.DefeatedZaph = 1;
    const int ways[] = {key::Up, key::Down, key::Left, key::Right};
    const int deltas[] = {-9, 9, -1, 1};
    const int leads[] = {key::Down, key::Up, key::Up, key::Down, key::Right, key::Left, key::Right, key::Left};
    for (int i = 0; i < 8; ++i)
        for (int w = 0; w < 4; ++w) {
            if (ways[w] == leads[i]) continue;
            at(4, 40);
            t.grid.place(40 + deltas[w], t.block[i]);
            press(ways[w]);
            EXPECT_EQ(t.RoomNumber, 4) << "block(" << i << ") " << w;
            EXPECT_EQ(t.HeroCell, 40);
        }
}

TEST_F(InTheTemple, ZaphsRoomOpensNorthAndEastByItsEdges) {
    s.DefeatedZaph = 1;
    struct Case {
        int room, cell, k, wantRoom, wantCell;
    };
    const Case cases[] = {{4, 4, key::Up, 5, 67}, {4, 35, key::Right, 7, 27}, {7, 27, key::Left, 4, 35}};
    for (const Case& c : cases) {
        at(c.room, c.cell);
        press(c.k);
        EXPECT_EQ(t.RoomNumber, c.wantRoom);
        EXPECT_EQ(t.HeroCell, c.wantCell);  // the key press ends at the passage
    }
    t.ButtonBlown = 1;
    at(5, 67);
    press(key::Down);
    EXPECT_EQ(t.RoomNumber, 4);
    EXPECT_EQ(t.HeroCell, 4);
}

TEST_F(InTheTemple, TheFrameWallsEveryEdgeOpeningThatARoomDoesNotOpen) {
    for (int room : {0, 1, 2, 3, 5, 6, 8, 42})
        for (int c : {4, 27, 35, 67}) {
            at(room, 49);
            EXPECT_FALSE(floor(c)) << room << " " << c;
        }
}

TEST_F(InTheTemple, MetalWallsFlipWhenBumpedAndDarkOnesDoNot) {
    at(0, 49);
    press(key::Left);
    EXPECT_EQ(t.HeroCell, 48);
    press(key::Left);  // 47 is a metal wall
    EXPECT_TRUE(holds(47, t.tiles.metalman[0]));
    EXPECT_EQ(t.ToggleCount, 1);
    press(key::Left);
    EXPECT_TRUE(holds(47, t.tiles.metalman[1]));
    EXPECT_EQ(t.ToggleCount, 0);
    EXPECT_EQ(t.HeroCell, 48);
    at(1, 28);
    press(key::Right);  // 29 is dark stone
    EXPECT_TRUE(holds(29, t.darkwall));
    EXPECT_EQ(t.HeroCell, 28);
}

TEST_F(InTheTemple, WithoutTheCrossTheSpiritTurnsTheHeroBackAtEveryKey) {
    s.HasCross = 0;
    at(0, 49);
    EXPECT_TRUE(holds(31, t.spirit));
    for (int k : {key::Up, key::Space, key::Left, key::Up}) {
        forget();
        press(k);
        EXPECT_TRUE(saw("message \"Unsettled Spirit\" \"Get out, boy... get out of here...\""));
        for (int c : {39, 40, 41}) EXPECT_FALSE(floor(c));  // walls, or plates just flipped
    }
    EXPECT_GT(t.HeroCell, 47);
    s.HasCross = 1;
    at(0, 49);
    EXPECT_TRUE(floor(31));
    forget();
    press(key::Up);
    EXPECT_FALSE(saw("Unsettled Spirit"));
    EXPECT_EQ(t.HeroCell, 40);
}

TEST_F(InTheTemple, TheCultistsLeaveAKeyOnlyToAHeroWithoutOne) {
    at(6, 29);
    EXPECT_EQ(t.ScoutCount, 4);
    // Two blows each: the second kills, and only that one counts.
    for (int cultist : {22, 24, 40, 42}) {
        t.grid.clear(t.HeroCell);
        t.HeroCell = static_cast<std::int16_t>(cultist - 9);
        t.grid.place(t.HeroCell, t.tiles.man);
        press(key::Down);
        press(key::Space);
        EXPECT_TRUE(holds(cultist, t.tiles.injscout));
        press(key::Space);
        EXPECT_TRUE(floor(cultist));
    }
    EXPECT_EQ(t.ScoutCount, 0);
    forget();
    secondTick();
    EXPECT_TRUE(holds(48, t.tiles.key));
    EXPECT_TRUE(saw("sound Sound/1solve.wav"));
    t.grid.clear(t.HeroCell);
    t.HeroCell = 57;
    press(key::Up);
    press(key::Up);
    EXPECT_EQ(t.KeyCount, 1);
    EXPECT_EQ(t.HeroCell, 48);
    // Back in the room with the key in hand: no second one. (The cultists
    // stand again; taken away, they walk nowhere.)
    auto noCultists = [&] {
        for (int c : {22, 24, 40, 42}) t.grid.clear(c);
        t.ScoutCount = 0;
    };
    at(6, 29);
    noCultists();
    secondTick();
    EXPECT_FALSE(holds(48, t.tiles.key));
    // A hero standing on 48 holds the key back until he steps off.
    t.KeyCount = 0;
    at(6, 48);
    noCultists();
    secondTick();
    EXPECT_FALSE(holds(48, t.tiles.key));
    press(key::Left);
    secondTick();
    EXPECT_TRUE(holds(48, t.tiles.key));
}

TEST_F(InTheTemple, TheRocksOpenTheDoorOnTheReleaseOfTheLastPush) {
    at(1, 61);
    for (int c : {41, 46, 52}) t.grid.clear(c);
    for (int c : {28, 32, 52}) t.grid.place(c, t.tiles.rock);
    forget();
    e.keyDown(key::Up, 0);
    EXPECT_TRUE(holds(43, t.tiles.rock));
    EXPECT_TRUE(holds(22, t.tiles.door));
    EXPECT_TRUE(saw("pause 70"));
    e.keyUp(key::Up, 0);
    EXPECT_TRUE(floor(22));
    EXPECT_EQ(t.RocksSolved, 1);
    EXPECT_TRUE(saw("sound Sound/1openlock.wav"));
    // Solved, the room is laid out with the rocks in place and the door open.
    at(1, 49);
    for (int c : {28, 32, 39, 43}) EXPECT_TRUE(holds(c, t.tiles.rock));
    EXPECT_TRUE(floor(22));
}

TEST_F(InTheTemple, ARockMovesOnlyOntoFloorWithinTheGrid) {
    s.DefeatedZaph = 1;
    struct Case {
        int hero, k, rock, far;
        bool moves;
    };
    const Case cases[] = {
        {22, key::Up, 13, 4, true},      // into the open north edge
        {13, key::Up, 4, -5, false},     // off the grid
        {33, key::Right, 34, 35, true},  // into the open east edge
        {34, key::Right, 35, 36, false}, // not round into the next row
        {40, key::Left, 39, 38, true},
        {40, key::Down, 49, 58, true},
        {49, key::Down, 58, 67, false},  // against the wall
    };
    for (const Case& c : cases) {
        at(4, c.hero);
        t.grid.place(c.rock, t.tiles.rock);
        press(c.k);
        EXPECT_EQ(holds(c.far, t.tiles.rock), c.moves) << c.hero << " " << c.rock;
        EXPECT_EQ(holds(c.rock, t.tiles.rock), !c.moves) << c.hero << " " << c.rock;
        EXPECT_EQ(t.HeroCell, c.moves ? c.rock : c.hero);
    }
    // Against another rock.
    at(4, 40);
    t.grid.place(41, t.tiles.rock);
    t.grid.place(42, t.tiles.rock);
    press(key::Right);
    EXPECT_TRUE(holds(41, t.tiles.rock));
    EXPECT_EQ(t.HeroCell, 40);
}

TEST_F(InTheTemple, TheLockOpensFromBelowWithAKeyThatStaysInHand) {
    at(2, 47);
    forget();
    press(key::Up);
    EXPECT_TRUE(saw("message \"Pellam says\" \"As always, I need a key of some sort.\""));
    EXPECT_TRUE(holds(38, t.tiles.locked));
    t.KeyCount = 1;
    forget();
    press(key::Up);
    EXPECT_TRUE(saw("sound Sound/1openlock.wav"));
    EXPECT_EQ(t.HeroCell, 38);
    EXPECT_EQ(t.KeyCount, 1);
    EXPECT_EQ(t.LockOpened, 1);
    at(2, 47);
    EXPECT_TRUE(floor(38));
    // From above the lock is only a wall.
    t.LockOpened = 0;
    at(2, 29);
    press(key::Down);
    EXPECT_TRUE(holds(38, t.tiles.locked));
    EXPECT_EQ(t.HeroCell, 29);
}

TEST_F(InTheTemple, ABombReachesTheWeightDeviceOnlyFromBelow) {
    // Room 5 leaves the device open only from below.
    for (int bombs : {0, 1}) {
        t.ButtonBlown = 0;
        s.BombCount = static_cast<std::int16_t>(bombs);
        at(5, 58);
        forget();
        press(key::Up);
        EXPECT_TRUE(saw("this one is in reverse!"));
        press(key::Ctrl);
        EXPECT_TRUE(saw(bombs ? "The device was holding down that block."
                              : "If I had a bomb I could properly destroy it."));
        EXPECT_EQ(t.ButtonBlown, bombs);
        EXPECT_EQ(floor(67), bombs == 1);
        EXPECT_EQ(s.BombCount, 0);
    }
    EXPECT_TRUE(holds(49, t.button_explode));
    secondTick();
    EXPECT_TRUE(floor(49));
    // Blown, the room has neither device nor wall at 67.
    at(5, 29);
    EXPECT_FALSE(holds(49, t.button));
    EXPECT_TRUE(floor(67));
    // From any other side Ctrl does nothing, bomb or not.
    s.DefeatedZaph = 1;
    s.BombCount = 1;
    t.ButtonBlown = 0;
    for (auto [k, d] : {std::pair{key::Down, 9}, std::pair{key::Left, -1}, std::pair{key::Right, 1}}) {
        at(4, 40);
        t.grid.place(40 + d, t.button);
        press(k);
        forget();
        press(key::Ctrl);
        EXPECT_EQ(t.ButtonBlown, 0) << k;
        EXPECT_EQ(s.BombCount, 1);
        EXPECT_FALSE(saw("bomb"));
    }
}

TEST_F(InTheTemple, ZaphShowsHimselfOnTheFirstDownKeyInHisRoom) {
    at(4, 4);
    forget();
    press(key::Up);
    EXPECT_EQ(t.HeroCell, 13);
    EXPECT_TRUE(holds(40, t.smoke));
    EXPECT_FALSE(floor(4));
    EXPECT_FALSE(floor(35));
    EXPECT_TRUE(saw("sound Sound/1zaph.wav"));
    EXPECT_EQ(t.BossFightOn, 0);
    forget();
    press(key::Down);
    EXPECT_TRUE(saw("message \"?\" \"Hiya Pellam... remember me???\""));
    EXPECT_TRUE(saw("message \"Pellam says\" \"ZAPH!!!\""));
    EXPECT_TRUE(saw("music shopsong close"));
    EXPECT_TRUE(saw("music BossSong play"));
    EXPECT_EQ(t.BossFightOn, 1);
    EXPECT_EQ(t.HeroCell, 22);
    EXPECT_TRUE(holds(58, t.Zaph));
    EXPECT_TRUE(holds(42, t.bubble[0]));
    EXPECT_TRUE(holds(29, t.bubble[1]));
    EXPECT_TRUE(holds(49, t.bubble[1]));
    EXPECT_TRUE(floor(40));
    // Once the fight is on, keys no longer move the hero to 13.
    press(key::Down);
    EXPECT_EQ(t.HeroCell, 31);
}

TEST_F(InTheTemple, ZaphTakesFourBlowsAndVanishesAfterEach) {
    fightBegun();
    for (int blow = 1; blow <= 3; ++blow) {
        forget();
        hitZaphFrom(31, key::Right, 20 + blow);
        EXPECT_TRUE(holds(20 + blow, t.Zaph)) << blow;
        EXPECT_EQ(count(t.Zaph), 1);
        EXPECT_EQ(t.ZaphHits[blow - 1], 1);
        EXPECT_TRUE(saw("sound Sound/1zaph.wav"));
        EXPECT_EQ(s.DefeatedZaph, 0);
    }
    forget();
    hitZaphFrom(31, key::Left, 50);
    EXPECT_TRUE(saw("message \"Zaph\" \"Yow! Not again!\""));
    EXPECT_TRUE(saw("message \"Pellam says\" \"Oh yeah!\""));
    EXPECT_TRUE(saw("music BossSong close"));
    EXPECT_EQ(s.DefeatedZaph, 1);
    EXPECT_EQ(count(t.Zaph) + count(t.bubble[0]) + count(t.bubble[1]), 0);
    EXPECT_TRUE(floor(4));
    EXPECT_TRUE(floor(35));
    // His room is quiet once he has fallen.
    at(4, 4);
    press(key::Down);
    EXPECT_EQ(t.HeroCell, 13);
    EXPECT_FALSE(holds(40, t.smoke));
}

TEST_F(InTheTemple, ALayoutClearsZaphsBlows) {
    fightBegun();
    hitZaphFrom(31, key::Right, 21);
    at(4, 22);
    EXPECT_EQ(t.ZaphHits[0], 0);
}

TEST_F(InTheTemple, AnOrbLandingBesideTheHeroChangesHPByOneUpToThreeDown) {
    struct Case {
        int lands, sting, wantChange;
    };
        // Cells before the orb's own 29, so that it drifts once.
    const Case cases[] = {{23, 0, 1}, {21, 4, -3}, {13, 1, 0}, {23, 2, -1}, {11, 0, 0}};
    for (const Case& c : cases) {
        fightBegun();  // the hero on 22, orbs on 29, 42 and 49, Zaph on 58
        for (int cell : {42, 49, 58}) t.grid.clear(cell);
        s.HP = 50;
        nextCell(4 - 4);  // a wall: drawn again
        nextCell(c.lands);
        const bool beside = c.lands != 11;
        if (beside) nextSting(c.sting);
        forget();
        secondTick();
        EXPECT_TRUE(holds(c.lands, t.bubble[0])) << c.lands;
        EXPECT_TRUE(floor(29));
        EXPECT_EQ(s.HP, 50 + c.wantChange) << c.lands << " " << c.sting;
        EXPECT_EQ(saw("sound Sound/1bump.wav"), beside);
        t.BossFightOn = 0;
        s.DefeatedZaph = 0;
    }
}

TEST_F(InTheTemple, AnOrbThatLandsFurtherOnDriftsAgainInTheSameTick) {
    fightBegun();
    for (int c : {42, 49, 58}) t.grid.clear(c);
    nextCell(60);  // the orb of 29 lands on 60 ...
    nextCell(12);  // ... is met again by the scan and lands on 12
    secondTick();
    EXPECT_TRUE(holds(12, t.bubble[0]));
    EXPECT_EQ(count(t.bubble[0]) + count(t.bubble[1]), 1);
}

TEST_F(InTheTemple, ZaphWalksIntoTheHeroOnceTheFightIsOn) {
    fightBegun();
    t.grid.clear(t.HeroCell);
    t.HeroCell = 57;
    t.grid.place(57, t.tiles.man);
    s.HP = 50;
    nextDirection(3);  // left, into the hero
    tick();
    EXPECT_EQ(s.HP, 40);
}

TEST_F(InTheTemple, ZaphsTuneLoopsThenGivesWayToTheTheme) {
    auto& boss = *t.channel("BossSong");
    struct Case {
        int hp, defeated;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {50, 0, {"music BossSong close", "music BossSong open MIDI/zaph.MID", "music BossSong play"}},
        {50, 1, {"music shopsong open MIDI/castle.MID", "music shopsong play"}},
        {-1, 0, {}},
        {0, 0, {"music BossSong close", "music BossSong open MIDI/zaph.MID", "music BossSong play"}},
    };
    for (const Case& c : cases) {
        s.HP = static_cast<std::int16_t>(c.hp);
        s.DefeatedZaph = static_cast<std::int16_t>(c.defeated);
        rec.lines();
        boss.onDone();
        EXPECT_EQ(rec.lines(), c.want) << c.hp << " " << c.defeated;
    }
}

TEST_F(InTheTemple, TheChestOpensFromBelowOnce) {
    at(7, 19);
    forget();
    press(key::Up);
    EXPECT_TRUE(saw("message \"Pellam says\" \"Wow! A grapling hook!\""));
    EXPECT_TRUE(saw("sound Sound/1solve.wav"));
    EXPECT_EQ(s.HasHook, 1);
    EXPECT_TRUE(holds(10, t.Chest[1]));
    forget();
    press(key::Up);
    EXPECT_FALSE(saw("grapling"));
    at(7, 19);
    EXPECT_TRUE(holds(10, t.Chest[1]));
}

TEST_F(InTheTemple, TheRimOpensTheWayToTheWarp) {
    at(7, 32);
    EXPECT_TRUE(holds(4, t.pushbutton));
    press(key::Right);
    EXPECT_EQ(t.HeroCell, 32);  // walled before the portal
    at(8, 58);
    forget();
    press(key::Down);
    EXPECT_TRUE(holds(67, t.rim));
    EXPECT_EQ(t.RimSet, 1);
    EXPECT_TRUE(saw("sound-wait Sound/2droprock.wav"));
    EXPECT_TRUE(saw("message \"Pellam says\" \"Hmm...I wonder what that did.\""));
    forget();
    press(key::Down);
    EXPECT_FALSE(saw("wonder"));  // once only
    at(8, 49);
    EXPECT_TRUE(holds(67, t.rim));
    at(7, 32);
    EXPECT_FALSE(holds(4, t.pushbutton));
    EXPECT_TRUE(floor(33));
    EXPECT_TRUE(floor(42));
}

TEST_F(InTheTemple, TheWarpThrowsTheHeroOutIntoAreaZero) {
    t.RimSet = 1;
    at(7, 42);
    t.grid.place(33, t.portal);
    press(key::Up);  // a portal entered from below is no way out
    EXPECT_TRUE(t.loaded());
    EXPECT_EQ(t.HeroCell, 42);
    forget();
    press(key::Right);
    EXPECT_TRUE(saw("message \"Voice in the distance, yet close by...\" \"This warp is they only way"));
    EXPECT_TRUE(saw("sound Sound/1warp.wav"));
    EXPECT_TRUE(saw("music song play"));
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    EXPECT_EQ(g.AreaNumber, 0);
    EXPECT_EQ(g.PlayerCell, 58);
    EXPECT_TRUE(g.grid.holds(58, g.tiles.man));
}

TEST_F(InTheTemple, DyingClosesBothTunesAndLeaves) {
    fightBegun();
    s.HP = 0;
    forget();
    timerOf(1).stop();  // the temple's own check, before the overworld's
    tick();
    EXPECT_TRUE(saw("music shopsong close"));
    EXPECT_TRUE(saw("music BossSong close"));
    EXPECT_FALSE(t.loaded());
    timerOf(1).start();
    e.advance(16);
    EXPECT_TRUE(saw("message \"\" \"Pellam died\""));
}

TEST_F(InTheTemple, ValuesNoGameReachesNeverBreakTheTemple) {
    struct Case {
        int room, cell;
        std::int16_t keys;
    };
    const Case cases[] = {{99, 49, 0},   {-32768, 49, 0}, {32767, 4, 0}, {0, 200, 0}, {4, -5, 0},
                          {4, 80, 0},    {2, 47, -3},     {6, 29, -1},   {8, 58, 32767}};
    for (const Case& c : cases) {
        s.HP = 30000;
        s.BombCount = 1;
        at(c.room, c.cell);
        t.KeyCount = c.keys;
        for (int k : {key::Up, key::Down, key::Left, key::Right, key::Space, key::Ctrl}) press(k);
        tick();
        secondTick();
        EXPECT_TRUE(t.loaded()) << c.room << " " << c.cell;
    }
    // An unknown room is the frame alone, walled all round.
    at(42, 49);
    EXPECT_EQ(count(t.tiles.wall), 30);
    // A negative key count opens nothing and earns no key.
    at(2, 47);
    t.KeyCount = -1;
    press(key::Up);
    EXPECT_TRUE(holds(38, t.tiles.locked));
    // The orbs find no floor on a full grid and stay; struck, Zaph comes
    // back on the one cell he leaves.
    t.BossFightOn = 0;
    fightBegun();
    for (int c = 0; c < engine::Grid::kCells; ++c)
        if (floor(c)) t.grid.place(c, t.tiles.wall);
    secondTick();
    EXPECT_EQ(count(t.bubble[0]) + count(t.bubble[1]), 3);
    t.grid.place(23, t.Zaph);
    press(key::Right);
    press(key::Space);
    EXPECT_EQ(t.ZaphHits[0], 1);
    EXPECT_TRUE(holds(23, t.Zaph));
    // Off the grid the hero can still leave by death.
    at(0, 300);
    s.HP = 0;
    e.advance(16);
    EXPECT_FALSE(t.loaded());
}

namespace {
// A host whose message box, while it is open, is sent one arrow key.
struct KeyUnderTheBox : test::FakeHost {
    engine::Engine* engine = nullptr;
    int pending = 0;
    int boxes = 0;
    void showMessage(const std::string&, const std::string&, engine::MessageIcon) override {
        ++boxes;
        const int k = pending;
        pending = 0;
        if (engine && k) {
            engine->keyDown(k, 0);
            engine->keyUp(k, 0);
        }
    }
};
}  // namespace

TEST(CultTempleSpeech, AKeyPressedWhileZaphSpeaksDoesNothing) {
    KeyUnderTheBox host;
    Game game{host};
    engine::Engine& e = game.engine();
    host.engine = &e;
    e.show(game.frmgame());
    game.frmgame().NewGame();
    game.state().HasPry = 1;
    auto& t = dynamic_cast<dungeons::CultScreen&>(*e.find("frmCult"));
    e.hide(game.frmgame());
    e.show(t);
    t.RoomNumber = 4;
    t.HeroCell = 4;
    t.room();
    host.pending = key::Down;  // held back until the first speech box opens
    e.keyDown(key::Down, 0);
    e.keyUp(key::Down, 0);
    EXPECT_EQ(host.boxes, 3);  // his speech once, not begun again under its first box
    EXPECT_EQ(t.HeroCell, 22);
    EXPECT_EQ(t.BossFightOn, 1);
    EXPECT_TRUE(t.grid.holds(58, t.Zaph));
}

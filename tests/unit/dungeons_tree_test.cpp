// The dungeon framework as the great tree uses it, and the tree's own rules:
// passages, the step and its bumps, the swing, the enemy walk, the riddles,
// leaving, death, what carries over, and values no real game reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dungeons/tree_dungeon.h"
#include "engine/keys.h"
#include "dungeon_fixture.h"

using namespace pellam;
using engine::TemplateId;
namespace key = engine::key;

namespace {
// Polyquine counts as beaten and one bomb is carried, because otherwise the guard in room 0 and
// the check in room 1 would turn the hero back. Tests of those two rules undo this themselves.
struct InTheTree : test::InADungeon<dungeons::TreeScreen> {
    InTheTree() : InADungeon([](Game& built) -> dungeons::TreeScreen& { return built.frmTree(); }) {
        s.DefeatedPolyquine = 1;
        s.BombCount = 1;
        g.AreaNumber = 31;
        enter();
    }
    // The next enemy step: 0 down, 1 up, 2 right, 3 left.
    void nextDirection(int d) { e.random().force((d + 0.5) / 4); }
    // Moves time on by 500, the span these tests use for one round of the enemy walk and the plate
    // check.
    void tick() { e.advance(500); }
};
}  // namespace

TEST_F(InTheTree, EnteringAgainStartsAtTheStartRoomWithOnlyTheKeptVariables) {
    EXPECT_EQ(t.RoomNumber, 0);
    EXPECT_EQ(t.HeroCell, 49);
    EXPECT_EQ(t.ToggleCount, 2);
    // Room, keys, light and rubble are all moved off their starting values, so that the next entry
    // shows which are kept. KeyCount and LightOn stay; the room number and RubbleMoved go back to
    // 0.
    at(11, 25);
    t.KeyCount = 2;
    t.LightOn = 1;
    t.RubbleMoved = 1;
    at(0, 49);
    press(key::Down);  // the exit tile below the start cell
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    enter();
    EXPECT_EQ(t.RoomNumber, 0);
    EXPECT_EQ(t.HeroCell, 49);
    EXPECT_EQ(t.KeyCount, 2);
    EXPECT_EQ(t.LightOn, 1);
    EXPECT_EQ(t.RubbleMoved, 0);
    EXPECT_TRUE(holds(13, t.tiles.shopman));  // the guard stands again
}

TEST_F(InTheTree, LeavingByTheExitTileHandsBackToTheOverworld) {
    rec.lines();
    press(key::Down);
    const auto lines = rec.lines();
    const std::vector<std::string> want = {"music shopsong close", "sound Sound/1steps.wav", "music song open MIDI/parade.MID",
                                           "music song play", "unload frmTree", "show frmgame"};
    // Each line only has to be present somewhere; their order is not checked.
    for (const std::string& w : want) EXPECT_NE(std::find(lines.begin(), lines.end(), w), lines.end()) << w;
    EXPECT_EQ(g.SongHeld, 0);
}

TEST_F(InTheTree, TheExitTileIsAWallFromTheSides) {
    // The exit tile is at 58. Bumped from 57 it neither lets the hero out nor lets him onto its
    // cell.
    at(0, 57);
    press(key::Right);
    EXPECT_TRUE(t.loaded());
    EXPECT_EQ(t.HeroCell, 57);
}

TEST_F(InTheTree, EdgesChangeTheRoomByItsSteps) {
    expectPassages({
        {0, 4, key::Up, 1, 67},     // north +1
        {1, 67, key::Down, 0, 4},   // south -1
        {13, 27, key::Left, 4, 34}, // west -9, one cell on
        {4, 35, key::Right, 13, 28},
    });
}

TEST_F(InTheTree, AnEnemyHurtsOnlyWhenItsDrawPointsAtTheHero) {
    at(21, 40);
    t.grid.place(41, t.tiles.scout);
    s.HP = 100;
    nextDirection(3);  // left: into the hero
    tick();
    // The enemy's step into the hero costs 10 HP and leaves the enemy on its own cell.
    EXPECT_EQ(s.HP, 90);
    EXPECT_TRUE(holds(41, t.tiles.scout));
    // The scan goes on to higher cells, so an enemy that moved from 41 to 42 is met again there
    // and draws again. The wall at 43 fixes where it ends, and two draws are forced for the one
    // tick.
    t.grid.place(43, t.tiles.wall);
    nextDirection(2);  // right: a free cell, no harm
    nextDirection(2);  // met again at 42: the wall stops it
    tick();
    EXPECT_EQ(s.HP, 90);
    EXPECT_TRUE(holds(42, t.tiles.scout) && floor(41));
}

TEST_F(InTheTree, AnEnemyThatStepsDownIsMetAgainInTheSameScan) {
    at(21, 67);
    t.grid.place(13, t.tiles.scout);
    // A step down from 13 leads to 22, which the scan has yet to reach, so one enemy can use
    // several draws in a tick. All are forced, to leave nothing to chance.
    nextDirection(0);
    nextDirection(0);
    nextDirection(1);  // then up, back where it was: the third step of the scan
    tick();
    EXPECT_TRUE(holds(22, t.tiles.scout));
}

TEST_F(InTheTree, TwoSwingsBeatARenegadeAndASwingAtAWallDoesNothing) {
    at(21, 40);
    t.grid.place(41, t.tiles.scout);
    // Facing is set directly, because pressing Right would also act on the enemy's cell.
    t.Facing = "right";
    press(key::Space);
    EXPECT_TRUE(holds(41, t.tiles.injscout));
    forget();
    // The first swing only changes scout into injscout; the second clears the cell and makes the
    // sound.
    press(key::Space);
    EXPECT_TRUE(floor(41));
    EXPECT_TRUE(saw("sound Sound/1pop.wav"));
    t.Facing = "up";
    at(21, 40);
    press(key::Space);  // the statue at 31
    EXPECT_TRUE(holds(31, t.statue));
    EXPECT_TRUE(holds(40, t.tiles.man));
}

TEST_F(InTheTree, ARockStaysWhenItsFarCellIsTaken) {
    // Wall, door and another rock are each tried on 42, the cell the rock would have to move to.
    for (TemplateId beyond : {t.tiles.wall, t.tiles.door, t.tiles.rock}) {
        at(21, 40);
        t.grid.place(41, t.tiles.rock);
        t.grid.place(42, beyond);
        press(key::Right);
        EXPECT_TRUE(holds(41, t.tiles.rock));
        EXPECT_EQ(t.HeroCell, 40);
    }
    at(21, 40);
    t.grid.place(41, t.tiles.rock);
    // With 42 free, rock and hero both move on one cell.
    press(key::Right);
    EXPECT_TRUE(holds(42, t.tiles.rock));
    EXPECT_EQ(t.HeroCell, 41);
}

TEST_F(InTheTree, ARockPushedIntoWaterFillsIt) {
    at(3, 10);
    t.grid.place(19, t.tiles.rock);
    // The rock at 19 goes into the water at 28. Both are used up: 28 becomes floor and the hero
    // steps onto 19.
    forget();
    press(key::Down);
    EXPECT_TRUE(floor(28));
    EXPECT_EQ(t.HeroCell, 19);
    EXPECT_TRUE(saw("sound Sound/1water.wav"));
}

// ToggleCount is the number of plates showing A: turning one from A to B takes one off, and
// turning it back adds one.
TEST_F(InTheTree, TheToggleRiddleOpensTheWayNorth) {
    EXPECT_EQ(t.ToggleCount, 2);
    at(0, 50);
    press(key::Right);  // 51: A to B
    EXPECT_EQ(t.ToggleCount, 1);
    EXPECT_EQ(t.HeroCell, 50);
    // Laying the room out again returns plate 51 to A and the count to 2, which is why the next
    // turn gives 3 and not 2.
    at(0, 48);
    press(key::Left);  // 47: B to A
    EXPECT_EQ(t.ToggleCount, 3);
    press(key::Left);  // and back: as before
    EXPECT_EQ(t.ToggleCount, 2);
    tick();
    EXPECT_TRUE(holds(4, t.tiles.wall));
    // The solved state is set by hand, plates and count together, so that only the tick's own work
    // is tested here.
    t.grid.place(20, t.tiles.metalman[1]);
    t.grid.place(51, t.tiles.metalman[1]);
    t.ToggleCount = 0;
    forget();
    tick();
    EXPECT_TRUE(floor(4));
    EXPECT_TRUE(saw("sound Sound/1solve.wav"));
}

TEST_F(InTheTree, TheGuardLetsInOnlyThePolyquineBeater) {
    // Undoes the fixture's setting; the same bump is then made twice with only this flag changed
    // between.
    s.DefeatedPolyquine = 0;
    at(0, 22);
    press(key::Up);
    EXPECT_TRUE(saw("Beat it shrimp"));
    EXPECT_TRUE(holds(13, t.tiles.shopman));
    s.DefeatedPolyquine = 1;
    press(key::Up);
    EXPECT_TRUE(saw("Soooo... yer the guy"));
    EXPECT_TRUE(floor(13));
}

TEST_F(InTheTree, RoomOneTurnsBackAHeroWithoutBombs) {
    s.BombCount = 0;
    at(1, 67);
    // The key is pressed and released apart, because the hero is turned back only once it comes
    // up; on key down the tree must still be loaded.
    e.keyDown(key::Up, 0);
    EXPECT_TRUE(t.loaded());
    e.keyUp(key::Up, 0);
    EXPECT_TRUE(saw("I better come back when I find it."));
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
}

TEST_F(InTheTree, RoomOnesDoorFollowsTheTwoRocks) {
    at(1, 67);
    EXPECT_TRUE(floor(4));
    // The door at 4 is looked at again after a step in row 2, cells 18 to 26. It shuts while a
    // rock is missing from 10 or 16 and opens when both are there.
    at(1, 22);
    press(key::Left);  // from row 2, rocks not in place
    EXPECT_TRUE(holds(4, t.tiles.door));
    t.grid.place(10, t.tiles.rock);
    t.grid.place(16, t.tiles.rock);
    press(key::Right);
    EXPECT_TRUE(floor(4));
    // One rock is taken away, which would shut the door from row 2. A step from row 4 must leave
    // it open.
    t.grid.clear(16);
    t.grid.clear(t.HeroCell);
    t.HeroCell = 40;  // row 4: not looked at
    press(key::Up);
    EXPECT_TRUE(floor(4));
}

TEST_F(InTheTree, TheDarkRoomStopsTheHeroAndItsBossNeverMoves) {
    t.LightOn = 0;
    at(19, 67);
    press(key::Down);
    EXPECT_EQ(t.RoomNumber, 18);
    EXPECT_EQ(t.HeroCell, 4);
    EXPECT_TRUE(holds(49, t.boss[2]));
    // The picture belongs to the wall's template, so one change alters the look of every wall, and
    // it has to be changed back on leaving the room.
    EXPECT_TRUE(t.templates.picture(t.tiles.wall) == t.templates.picture(t.meta));
    // In the dark the hero may not go further in, but the way back up stays open.
    press(key::Down);
    EXPECT_TRUE(saw("It's too dark and scary..."));
    EXPECT_EQ(t.HeroCell, 4);
    // Several ticks are run, because a single one could leave the boss in place by chance.
    for (int i = 0; i < 6; ++i) tick();
    EXPECT_TRUE(holds(49, t.boss[2]));
    press(key::Up);  // back to room 19, walls look like bark again
    EXPECT_EQ(t.RoomNumber, 19);
    EXPECT_TRUE(t.templates.picture(t.tiles.wall) == t.templates.picture(t.metae));
}

// The boss goes from boss[0] to boss[1] by a bomb, and only then does a swing beat it. Before
// that, a swing and a Ctrl press without bombs each leave boss[0] standing.
TEST_F(InTheTree, TheBossTakesABombThenASwing) {
    t.LightOn = 1;
    at(18, 48);
    t.Facing = "right";
    press(key::Space);  // defences up: a swing does nothing
    EXPECT_TRUE(holds(49, t.boss[0]));
    s.BombCount = 0;
    press(key::Ctrl);  // no bomb: nothing
    EXPECT_TRUE(holds(49, t.boss[0]));
    // Bumping into the boss starts the fight and shuts the door at 4 behind the hero.
    press(key::Right);
    EXPECT_TRUE(saw("Bring it on..."));
    EXPECT_EQ(t.BossFightOn, 1);
    EXPECT_TRUE(holds(4, t.tiles.door));
    // A bomb is handed over here so that the count can be seen to drop from 1 to 0.
    s.BombCount = 1;
    press(key::Ctrl);
    EXPECT_TRUE(holds(49, t.boss[1]));
    EXPECT_EQ(s.BombCount, 0);
    press(key::Space);
    EXPECT_TRUE(saw("\"Hey! He dropped a pair of unicorn shoes!\""));
    EXPECT_EQ(s.DefeatedSnakskule, 1);
    EXPECT_EQ(s.HasShoes, 1);
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    EXPECT_TRUE(g.grid.holds(51, g.tiles.jelly));
    EXPECT_EQ(t.RoomNumber, 0);
}

TEST_F(InTheTree, ABossBelowTheHeroDropsSomeShoes) {
    t.LightOn = 1;
    // The fight flag and boss[1] are set directly, which skips the bomb and leaves one swing
    // downwards to finish it. Only the words differ from the fight fought sideways.
    t.BossFightOn = 1;
    at(18, 40);
    t.grid.place(49, t.boss[1]);
    t.Facing = "down";
    press(key::Space);
    EXPECT_TRUE(saw("\"Hey! He dropped some unicorn shoes!\""));
}

TEST_F(InTheTree, FencesHurtWhenLiveAndGiveWayWhenDormant) {
    at(19, 16);
    // A live fence takes health and keeps the hero on 16.
    press(key::Down);  // 25 is live
    EXPECT_EQ(s.HP, 80);
    EXPECT_EQ(t.HeroCell, 16);
    e.advance(1250);  // the fences flicker
    // The fences are not in step: after one flicker 25 and 58 are dormant while 37 is live. The
    // hero can then walk onto 25.
    EXPECT_TRUE(holds(25, t.imgjr) && holds(37, t.Bolt_Fence) && holds(58, t.imgjr));
    press(key::Down);
    EXPECT_EQ(t.HeroCell, 25);
    at(12, 22);
    e.advance(1250);  // room 12's fence goes dormant and stays so
    // A second span is run, since a fence that flickers would be live again by now.
    e.advance(1250);
    EXPECT_TRUE(holds(31, t.imgjr) && holds(40, t.imgjr));
}

TEST_F(InTheTree, SmokeTurnsIntoARenegadeAfterTwoTicks) {
    at(10, 4);
    e.advance(1250);
    EXPECT_TRUE(holds(31, t.smoke[1]));
    e.advance(1250);
    // The renegade may already have walked off 31 within the same span, so it is enough that the
    // smoke is gone.
    EXPECT_TRUE(holds(31, t.tiles.scout) || !holds(31, t.smoke[1]));
}

TEST_F(InTheTree, DyingInTheTreeIsTheOverworldsDeath) {
    s.HP = 0;
    e.advance(16);
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    // The overworld takes over the death: health is filled up again and the hero is back in area
    // 0.
    EXPECT_EQ(s.HP, s.MaxHP);
    EXPECT_EQ(g.AreaNumber, 0);
}

TEST_F(InTheTree, ValuesNoGameReachesNeverBreakTheTree) {
    struct Case {
        int room, cell;
        std::int16_t keys;
    };
    const Case cases[] = {{99, 49, 0}, {-32768, 49, 0}, {0, 200, 0}, {0, -5, 0}, {0, 49, 32767}, {9, 38, -3}};
    for (const Case& c : cases) {
        at(c.room, c.cell);
        t.KeyCount = c.keys;
        // Up comes before Down, so from 49 the hero goes to 40 and back instead of straight into
        // the exit tile at 58, which would unload the tree.
        for (int k : {key::Up, key::Down, key::Left, key::Right, key::Space, key::Ctrl}) press(k);
        tick();
        EXPECT_TRUE(t.loaded());
    }
    // A room outside the table: only the frame.
    at(7, 49);
    EXPECT_EQ(count(t.tiles.wall), 28);
    // A key count at the top stays there; a negative one opens no lock.
    at(11, 15);
    t.KeyCount = 32767;
    press(key::Right);
    EXPECT_EQ(t.KeyCount, 32767);
    at(9, 38);
    t.KeyCount = -3;
    press(key::Up);
    EXPECT_TRUE(holds(29, t.tiles.locked));
    // Off the grid the hero can still leave, and die.
    at(0, 300);
    s.HP = 0;
    // Death is checked apart from the hero's cell, so even at 300, off the grid, it ends the
    // visit.
    e.advance(16);
    EXPECT_FALSE(t.loaded());
}

// The overworld's timers on a bare grid: animation frames, the enemy walk,
// shooters and bullets, Bootleg's fight, and counts that never wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "overworld_fixture.h"

using namespace pellam;
using engine::TemplateId;

namespace {

// New game at time 0: Timer2 falls due every 500 ms, Timer3 every 1000,
// Timer9 every 700, and Timer8 (started by Timer7 at 100) at 350, 600, ...
struct Timers : test::OnTheOverworld {
    const overworld::OverworldTiles& t = g.tiles;

    Timers() { bare(12, 40); }
    // An area's number on an empty grid, the hero at `hero`.
    void bare(int area, int hero) {
        g.AreaNumber = static_cast<std::int16_t>(area);
        g.grid.clearAll();
        g.PlayerCell = static_cast<std::int16_t>(hero);
        g.grid.place(hero, t.man);
    }
    // Pins the next random draws "from 0 to n-1".
    void draws(std::initializer_list<int> picks, int n) {
        for (int k : picks) game.engine().random().force((k + 0.5) / n);
    }
    void wait(int ms) { game.engine().advance(ms); }
    bool holds(int cell, TemplateId kind) const { return g.grid.holds(cell, kind); }
    bool empty(int cell) const { return holds(cell, t.img); }
    int count(const std::string& line) {
        const auto all = rec.lines();
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }
};

enum { Down = 0, Up = 1, Right = 2, Left = 3 };

TEST_F(Timers, AnimationFramesFollowTheirTicks) {
    struct Row {
        TemplateId start, afterHalfSecond, afterSecond;
    };
    const Row rows[] = {
        {t.Water_Boat[0], t.Water_Boat[2], t.Water_Boat[0]},
        {t.Water_Boat[1], t.Water_Boat[3], t.Water_Boat[1]},
        {t.Flower[0], t.Flower[1], t.Flower[0]},
        {t.burnin[0], t.burnin[1], t.img},  // a burning plant burns away
        {t.H2o[0], t.H2o[0], t.H2o[1]},     // water and lava once a second
        {t.H2o[1], t.H2o[1], t.H2o[0]},
        {t.lava[0], t.lava[0], t.lava[1]},
        {t.lava[1], t.lava[1], t.lava[0]},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) g.grid.place(10 + i, rows[i].start);
    wait(500);
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
        EXPECT_TRUE(holds(10 + i, rows[i].afterHalfSecond)) << "row " << i;
    wait(500);
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
        EXPECT_TRUE(holds(10 + i, rows[i].afterSecond)) << "row " << i;
}

// The steps go by the kinds' pictures: a kind pointed at a frame animates
// like it, and a frame's kind pointed at a still picture is still found on
// every cell that shows that picture.
TEST_F(Timers, AnimationStepsFollowRepointedKinds) {
    g.templates.repoint(t.block, t.Flower[0]);
    g.grid.place(20, t.block);
    g.grid.place(21, t.palm);
    g.templates.repoint(t.Flower[1], t.palm);
    wait(500);
    EXPECT_TRUE(holds(20, t.Flower[1]));
    EXPECT_TRUE(holds(21, t.Flower[0]));
}

// One walker on a bare grid, one Timer2 tick. A walker that went down or
// right is met again and draws again: `ways` lists every draw of the tick.
TEST_F(Timers, AWalkerStepsIsRefusedOrStrikes) {
    struct Case {
        const char* what;
        TemplateId kind;
        int at, hero;
        std::vector<int> ways, rocks;
        int endsAt, hpLost;
    };
    const Case cases[] = {
        {"scout in 10 may not go up", t.scout, 10, 40, {Up}, {}, 10, 0},
        {"scout in 11 may", t.scout, 11, 40, {Up}, {}, 2, 0},
        {"scout in 61 may not go down", t.scout, 61, 40, {Down}, {}, 61, 0},
        {"scout in 2 may not go left", t.scout, 2, 40, {Left}, {}, 2, 0},
        {"scout in 70 may not go right", t.scout, 70, 40, {Right}, {}, 70, 0},
        {"scout beside the hero strikes", t.scout, 30, 39, {Down}, {}, 30, 10},
        {"scout beside the hero walks away", t.scout, 30, 39, {Left}, {}, 29, 0},
        {"a blocked scout stays", t.scout, 30, 40, {Left}, {29}, 30, 0},
        {"a scout going down is met again", t.scout, 20, 40, {Down, Down, Left}, {}, 37, 0},
        {"wounded shooter walks", t.shooter[1], 30, 40, {Up}, {}, 21, 0},
        {"spider leaps a rock", t.spider, 40, 10, {Right, Right}, {41, 44}, 42, 0},
        {"spider strikes the hero beside it", t.spider, 40, 41, {Right}, {}, 40, 10},
        {"spider blocked where it lands", t.spider, 40, 10, {Left}, {38}, 40, 0},
        {"spider goes up one row", t.spider, 40, 10, {Up}, {}, 31, 0},
    };
    timerOf(700).stop();  // shooters would draw too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bare(12, c.hero);
        s.HP = 100;
        g.grid.place(c.at, c.kind);
        for (int rock : c.rocks) g.grid.place(rock, t.rock);
        for (int way : c.ways) draws({way}, 4);
        rec.lines();
        wait(500);
        EXPECT_TRUE(holds(c.endsAt, c.kind));
        EXPECT_EQ(s.HP, 100 - c.hpLost);
        EXPECT_EQ(count("sound Sound/1bump.wav"), c.hpLost ? 1 : 0);
    }
}

TEST_F(Timers, ARefusalEndsTheWalkOfEveryoneAfter) {
    g.grid.place(20, t.scout);
    g.grid.place(61, t.scout);
    g.grid.place(64, t.injscout);
    draws({Down, Down, Left, Down, Left}, 4);  // 61 may not go down
    wait(500);
    EXPECT_TRUE(holds(37, t.scout));
    EXPECT_TRUE(holds(61, t.scout));
    EXPECT_TRUE(holds(64, t.injscout));
}

TEST_F(Timers, AScoutsBlowStartsTheBulletsTimer) {
    timerOf(100).stop();
    timerOf(250).stop();
    g.grid.place(31, t.scout);
    draws({Down}, 4);  // the hero stands in 40
    wait(500);
    EXPECT_TRUE(timerOf(250).enabled());
    EXPECT_EQ(s.HP, 90);
}

TEST_F(Timers, ShootersFireAtMostThreeCountedBullets) {
    g.grid.place(10, t.shooter[0]);
    g.grid.place(14, t.shooter[1]);
    draws({Up}, 4);    // Timer2 at 500: the walk is refused at once
    draws({0, 4}, 5);  // Timer9 at 700: 10 fires right, 14 holds fire
    wait(700);
    EXPECT_TRUE(holds(11, t.bullet_r));
    EXPECT_EQ(g.BulletCount, 1);
    EXPECT_EQ(count("sound Sound/1shoot.wav"), 1);

    bare(12, 40);
    g.grid.place(20, t.shooter[0]);
    g.BulletCount = 3;
    wait(700);
    EXPECT_EQ(count("sound Sound/1shoot.wav"), 0);

    bare(12, 40);
    g.BulletCount = 0;
    g.grid.place(20, t.shooter[0]);
    g.grid.place(21, t.rock);
    g.grid.place(30, t.shooter[0]);
    draws({0, 2}, 5);  // 20 aims into its rock: the scan ends before 30
    for (auto* timer : {&timerOf(500), &timerOf(250)}) timer->stop();
    wait(700);
    EXPECT_TRUE(empty(39));
    EXPECT_EQ(g.BulletCount, 0);
}

TEST_F(Timers, BulletsFlyBurstAndLeaveTheGrid) {
    timerOf(500).stop();  // no bursts cleared, no walk
    g.grid.place(10, t.bullet_b);  // an open column: across the grid in one tick
    g.grid.place(25, t.bullet_l);  // flies left one cell a tick
    g.grid.place(33, t.bullet_r);  // into the east gate, cleared there uncounted
    g.BulletCount = 3;
    wait(350);
    EXPECT_TRUE(empty(10) && empty(64));
    EXPECT_TRUE(holds(24, t.bullet_l));
    EXPECT_TRUE(empty(34) && empty(35));
    EXPECT_EQ(g.BulletCount, 3);

    g.grid.place(23, t.rock);  // the left bullet bursts on a rock: counted down
    wait(250);
    EXPECT_TRUE(holds(24, t.bullet_explode));
    EXPECT_EQ(g.BulletCount, 2);
}

TEST_F(Timers, ABulletHurtsOnlyAHeroWhoShowsMan) {
    timerOf(500).stop();
    wait(16);  // the status tick has dressed the hero: paint him anew
    g.grid.place(40, t.man);
    g.grid.place(38, t.bullet_r);
    g.grid.place(46, t.bullet_b);  // after the burst: does not move this tick
    g.BulletCount = 2;
    wait(334);
    EXPECT_TRUE(holds(39, t.bullet_explode));
    EXPECT_EQ(s.HP, 90);
    EXPECT_EQ(g.BulletCount, 1);
    EXPECT_TRUE(holds(46, t.bullet_b));

    g.grid.place(40, t.pellam[2]);  // the swing pose
    g.grid.clear(39);
    g.grid.place(38, t.bullet_r);
    wait(250);
    EXPECT_TRUE(holds(39, t.bullet_explode));
    EXPECT_EQ(s.HP, 90);
}

TEST_F(Timers, BootlegJumpsToEmptyCellsAndStrikesOneTickInThree) {
    bare(55, 40);
    g.StartBootlegFight();
    EXPECT_EQ(g.BootlegMusicOn, 1);
    g.grid.place(70, t.rock);
    draws({70, 5}, 71);  // 70 is taken: drawn again
    draws({2}, 3);       // the blow
    rec.lines();
    wait(500);
    EXPECT_TRUE(holds(22, t.boulder) && holds(67, t.boulder));
    EXPECT_TRUE(holds(5, t.bootleg));
    EXPECT_EQ(g.BootlegCell, 5);
    EXPECT_EQ(s.HP, 95);
    EXPECT_EQ(count("sound Sound/1bump.wav"), 1);

    draws({6}, 71);
    draws({1}, 3);
    wait(500);
    EXPECT_TRUE(empty(5) && holds(6, t.bootleg));
    EXPECT_EQ(s.HP, 95);
}

TEST_F(Timers, BootlegWithNoEmptyCellStaysAwayInsteadOfHanging) {
    bare(55, 40);
    g.BootlegMusicOn = 1;
    for (int c = 0; c < 71; ++c)
        if (c != 40) g.grid.place(c, t.rock);
    draws({0}, 3);
    wait(500);
    EXPECT_EQ(s.HP, 100);
}

TEST_F(Timers, TheFightNeedsArea55) {
    g.BootlegMusicOn = 1;
    wait(500);
    EXPECT_TRUE(empty(22) && empty(67));
}

TEST_F(Timers, TheStartOfTheFightClosesTheAreaTune) {
    rec.lines();
    g.StartBootlegFight();
    EXPECT_EQ(count("music song close"), 1);
}

TEST_F(Timers, BrokenBouldersCrumbleOrUncoverStepsOneATick) {
    g.grid.place(20, t.broken);
    g.grid.place(21, t.bullet_explode);
    wait(500);
    EXPECT_TRUE(empty(20) && empty(21));

    bare(19, 60);
    g.grid.place(20, t.broken);
    g.grid.place(30, t.broken);
    g.grid.place(50, t.scout);  // the tick ends before the walk
    rec.lines();
    wait(500);
    EXPECT_TRUE(holds(20, t.steps) && holds(30, t.broken) && holds(50, t.scout));
    EXPECT_EQ(s.Timer2Solved, 1);
    EXPECT_EQ(count("pause 50"), 1);
}

TEST_F(Timers, TheTreeOpensOnceArea31HasNoScouts) {
    bare(31, 40);
    g.ScoutCount = 1;
    wait(1000);
    EXPECT_FALSE(holds(4, t.treesteps));
    g.ScoutCount = 0;
    rec.lines();
    wait(1000);
    EXPECT_TRUE(holds(4, t.treesteps));
    EXPECT_EQ(s.Timer3Solved, 1);
    EXPECT_EQ(count("sound Sound/1solve.wav"), 1);

    bare(31, 40);
    s.DefeatedSnakskule = 1;
    wait(1000);
    EXPECT_FALSE(holds(4, t.treesteps));
}

TEST_F(Timers, Timer5EndsTheStillness) {
    timerOf(500).stop();
    rec.lines();
    wait(6500);
    EXPECT_TRUE(timerOf(500).enabled());
    EXPECT_EQ(count("sound Sound/1rev.wav"), 1);
    wait(6500);
    EXPECT_EQ(count("sound Sound/1rev.wav"), 0);
}

TEST_F(Timers, AmbientSoundsBySeaAndInland) {
    struct Case {
        int area, pick, picks;
        const char* sound;  // nullptr: none
    };
    const Case cases[] = {
        {3, 0, 4, "sound Sound/7bcksnd.wav"},  {-2, 1, 4, "sound Sound/8bcksnd.wav"},
        {6, 2, 4, nullptr},                    {12, 0, 11, "sound Sound/1bcksnd.wav"},
        {12, 5, 11, "sound Sound/6bcksnd.wav"}, {7, 6, 11, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        bare(c.area, 40);
        draws({c.pick}, c.picks);
        rec.lines();
        wait(10000);
        const auto all = rec.lines();
        const bool any = std::any_of(all.begin(), all.end(),
                                     [](const std::string& l) { return l.find("bcksnd") != std::string::npos; });
        if (c.sound)
            EXPECT_NE(std::find(all.begin(), all.end(), c.sound), all.end());
        else
            EXPECT_FALSE(any);
    }
}

// A count driven below -32768 would wrap to 32767 and silence the shooters.
TEST_F(Timers, ABurstNeverWrapsTheBulletCountAround) {
    timerOf(500).stop();
    g.BulletCount = -32768;
    g.grid.place(20, t.bullet_r);
    g.grid.place(21, t.rock);
    wait(350);
    EXPECT_TRUE(holds(20, t.bullet_explode));
    EXPECT_EQ(g.BulletCount, -32768);
}

}  // namespace

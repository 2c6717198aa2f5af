// The rabbit tunnel: which end the door leads to (and an entry the door
// never writes), the two ways out, Fuzzy, Surmon with and without the
// antigrav, room 1's rabbits and their harmless walk, and the looping tune.
#include <gtest/gtest.h>

#include "dungeons/rabbit_tunnel.h"
#include "engine/keys.h"
#include "dungeon_fixture.h"

using namespace pellam;
namespace key = engine::key;

namespace {
struct InTheTunnel : test::InADungeon<dungeons::RabbitTunnelScreen> {
    InTheTunnel()
        : InADungeon([](Game& built) -> dungeons::RabbitTunnelScreen& {
              return dynamic_cast<dungeons::RabbitTunnelScreen&>(*built.engine().find("rabbittunnel"));
          }) {}
    // In by the door of `area` (33 or 48), as the overworld sends him.
    void inFrom(int area) {
        g.AreaNumber = static_cast<std::int16_t>(area);
        g.PlayerCell = area == 33 ? 52 : 29;
        g.room();
        g.grid.place(g.PlayerCell - 9, g.tiles.steps);
        e.keyDown(key::Up, 0);
        e.keyUp(key::Up, 0);
    }
    // Room 1 with its seven rabbits put on these cells.
    void warren(std::vector<int> cells) {
        for (int c : cells) e.random().force((c + 0.5) / 71);
        at(1, 67);
    }
    // Out by no stairs, as a test may.
    void takenOut() {
        e.unload(t);
        e.show(g);
    }
    void rabbitGoes(int direction) { e.random().force((direction + 0.5) / 4); }
    static constexpr int kDown = 0, kUp = 1, kRight = 2, kLeft = 3;
};
}  // namespace

TEST_F(InTheTunnel, EachDoorLeadsToItsEndAndEachEndOutToItsArea) {
    struct Case {
        int area, room, cell, outKey, outArea, outCell;
    };
    const Case cases[] = {{33, 0, 4, key::Down, 33, 52}, {48, 4, 67, key::Up, 48, 29}};
    for (const Case& c : cases) {
        inFrom(c.area);
        ASSERT_EQ(e.active(), &t) << c.area;
        EXPECT_EQ(t.RoomNumber, c.room);
        EXPECT_EQ(t.HeroCell, c.cell);
        g.AreaNumber = 0;  // he comes out at the end's area, not where he went in
        forget();
        press(c.outKey);
        EXPECT_FALSE(t.loaded());
        EXPECT_EQ(e.active(), &g);
        EXPECT_EQ(g.AreaNumber, c.outArea);
        EXPECT_EQ(g.PlayerCell, c.outCell);
        EXPECT_TRUE(g.grid.holds(c.outCell, g.tiles.man));
        EXPECT_EQ(rec.lines(), (std::vector<std::string>{"music shopsong close",
                                                   "music song open MIDI/parade.MID", "music song play",
                                                   "sound Sound/1steps.wav", "unload rabbittunnel", "show frmgame"}));
    }
}

TEST_F(InTheTunnel, StairsLeadOutOnlyTheWayTheyClimb) {
    struct Case {
        int room, from, k;
    };
    // Beside the south stairs, and beside and above the north stairs.
    const Case cases[] = {{0, 12, key::Right}, {0, 14, key::Left}, {4, 57, key::Right}, {4, 59, key::Left},
                          {4, 49, key::Down}};
    for (const Case& c : cases) {
        inFrom(33);
        at(c.room, c.from);
        t.HeroCell = static_cast<std::int16_t>(c.from);
        t.grid.place(c.from, t.tiles.man);
        press(c.k);
        EXPECT_TRUE(t.loaded()) << c.room << " " << c.from;
        EXPECT_EQ(t.HeroCell, c.from);
        takenOut();
    }
}

TEST_F(InTheTunnel, AnEntryTheDoorNeverWritesLaysOutOnlyTheSideWalls) {
    for (std::int16_t entry : {std::int16_t{9}, std::int16_t{-1}, std::int16_t{32767}}) {
        s.RabbitTunnelEntry = entry;
        enter();
        EXPECT_EQ(t.RoomNumber, entry);
        for (int c = 0; c < engine::Grid::kCells; ++c) {
            const bool side = c % 9 == 0 || c % 9 == 8;
            if (c == t.HeroCell)
                EXPECT_TRUE(holds(c, t.tiles.man));
            else
                EXPECT_TRUE(side ? holds(c, t.tiles.wall) : floor(c)) << entry << " " << c;
        }
        takenOut();
    }
    // Walking south from room 9 comes to the north end, and out.
    s.RabbitTunnelEntry = 9;
    enter();
    for (int i = 0; i < 5 * 8 && t.RoomNumber != 4; ++i) press(key::Down);
    EXPECT_EQ(t.RoomNumber, 4);
    press(key::Up);
    EXPECT_EQ(e.active(), &g);
    EXPECT_EQ(g.AreaNumber, 48);
}

TEST_F(InTheTunnel, FuzzyWelcomesOnceThenHasChores) {
    inFrom(33);
    warren({10, 11, 12, 19, 28, 46, 55});
    t.HeroCell = 39;
    t.grid.place(39, t.tiles.man);
    forget();
    press(key::Up);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{
                         "message \"Fuzzy\" \"Hey there, your not a bunny, what're you doin' here?\"",
                         "message \"Pellam says\" \"Can I pass?\"",
                         "message \"Fuzzy\" \"Fine by me, but Surmon the pit viper has taken over most of the tunnel, "
                         "so be careful.\""}));
    forget();
    press(key::Up);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{
                         "message \"Fuzzy\" \"Some of us have chores to do. I can't be bothered now.\""}));
    EXPECT_EQ(t.FuzzyTalks, 2);
    EXPECT_EQ(t.HeroCell, 39);
}

TEST_F(InTheTunnel, SurmonWarnsOnceARunAndTauntsAfterEvenInANewGame) {
    inFrom(48);
    at(2, 49);
    press(key::Up);
    EXPECT_TRUE(saw("message \"Surmon\" \"I am Surmon, no one shall pass.\""));
    g.NewGame();
    inFrom(48);
    at(2, 31);
    forget();
    press(key::Down);
    EXPECT_TRUE(saw("message \"Surmon\" \"Did you know the rabbits"));
    EXPECT_FALSE(saw("no one shall pass"));
    EXPECT_TRUE(holds(40, t.tiles.shopman));
    EXPECT_EQ(s.SurmonMoved, 0);
}

TEST_F(InTheTunnel, TheAntigravMovesSurmonForGoodFromEitherSide) {
    struct Case {
        int from, k, alsoCleared;
    };
    const Case cases[] = {{49, key::Up, 58}, {31, key::Down, 22}};
    for (const Case& c : cases) {
        s.SurmonMoved = 0;
        s.HasAntigrav = 1;
        inFrom(33);
        at(2, c.from);
        t.grid.place(c.alsoCleared, t.tiles.wall);  // shows that the far cell is cleared too
        forget();
        press(c.k);
        EXPECT_TRUE(saw("message \"Pellam says\" \"This antigrav should move you out of my way for a while.\""));
        EXPECT_TRUE(saw("message \"Surmon\" \"Hss.\""));
        EXPECT_TRUE(saw("sound Sound/1solve.wav"));
        EXPECT_EQ(s.SurmonMoved, 1);
        EXPECT_TRUE(floor(40));
        EXPECT_TRUE(floor(c.alsoCleared));
        EXPECT_EQ(t.HeroCell, c.from) << "the key press ends with him";
        // Gone for good, antigrav or not.
        s.HasAntigrav = 0;
        at(2, 49);
        EXPECT_TRUE(floor(40));
        takenOut();
    }
}

TEST_F(InTheTunnel, RoomOnesRabbitsUnderWallsFuzzyAndTheHeroAreCovered) {
    inFrom(33);
    // Cells 0 and 20 are walls, 30 is Fuzzy's, 67 the hero's.
    warren({0, 20, 30, 67, 40, 50, 60});
    EXPECT_EQ(count(t.rabbit), 3);
    EXPECT_TRUE(holds(30, t.fuzzy));
    EXPECT_TRUE(holds(67, t.tiles.man));
    EXPECT_TRUE(holds(0, t.tiles.wall));
}

TEST_F(InTheTunnel, RabbitsWanderHarmlesslyAndOneThatMeetsTheHeroStopsTheWalk) {
    inFrom(33);
    s.HP = 50;
    warren({48, 50, 0, 8, 9, 17, 20});  // two rabbits; five fall under walls
    EXPECT_EQ(count(t.rabbit), 2);
    t.HeroCell = 49;
    t.grid.clear(67);
    t.grid.place(49, t.tiles.man);
    // The first rabbit turns to the hero: the walk ends there, so the second
    // does not draw the step that would take it up; nobody is hurt.
    rabbitGoes(kRight);
    rabbitGoes(kUp);
    e.advance(400);
    EXPECT_TRUE(holds(48, t.rabbit));
    EXPECT_TRUE(holds(50, t.rabbit));
    EXPECT_EQ(s.HP, 50);
    // Otherwise each one steps; one that went right is met again and may step on.
    // The first takes the step the second did not: 48 -> 39.
    rabbitGoes(kRight);  // 50 -> 51
    rabbitGoes(kRight);  // 51 -> 52
    rabbitGoes(kRight);  // 53 is a wall: the walk ends
    e.advance(400);
    EXPECT_TRUE(holds(39, t.rabbit));
    EXPECT_TRUE(holds(52, t.rabbit));
    EXPECT_TRUE(floor(48));
    EXPECT_TRUE(floor(50));
    EXPECT_TRUE(holds(30, t.fuzzy)) << "Fuzzy stays put";
}

TEST_F(InTheTunnel, TheTuneLoops) {
    inFrom(33);
    forget();
    t.channel("shopsong")->onDone();
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"music shopsong close",
                                                     "music shopsong open MIDI/tunnel.MID", "music shopsong play"}));
}

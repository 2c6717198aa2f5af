// Al's Exterminators: Al's three talks and the trade, the rock pushes in each
// direction, the three layouts and what each shows, the puzzle, and values
// no real game reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeons/bug_world.h"
#include "engine/keys.h"
#include "overworld_fixture.h"

using namespace pellam;
using engine::TemplateId;
namespace key = engine::key;
using Lines = std::vector<std::string>;

namespace {
struct AtAls : test::OnTheOverworld {
    engine::Engine& e = game.engine();
    dungeons::BugWorldScreen& t = dynamic_cast<dungeons::BugWorldScreen&>(*e.find("frmbugwrld"));
    TemplateId img = kind("img"), man = kind("man"), block = kind("block"), al = kind("shopman"),
               wall = kind("wall");

    AtAls() {
        g.AreaNumber = 35;
        g.PlayerCell = 51;
        g.room();
    }
    TemplateId kind(const char* name) { return *t.templates.find(name); }
    void enter() {
        e.hide(g);
        e.show(t);
        rec.lines();
    }
    // The hero moved to `cell` by hand, as a test may.
    void standOn(int cell) {
        t.grid.clear(t.HeroCell);
        t.HeroCell = static_cast<std::int16_t>(cell);
        t.grid.place(cell, man);
    }
    // One key pressed: what was said, asked, played and paused.
    Lines press(int k) {
        rec.lines();
        e.keyDown(k, 0);
        e.keyUp(k, 0);
        return rec.lines();
    }
    bool holds(int cell, TemplateId k) const { return t.grid.holds(cell, k); }
    static std::string al_(const std::string& text) { return "message \"Al the sickmunk\" \"" + text + "\""; }
};

const std::string kPush = "sound Sound/1push.wav";
const std::string kPause = "pause 70";
const std::string kWater = "sound Sound/1water.wav";
const std::string kSolve = "sound Sound/1solve.wav";
}  // namespace

TEST_F(AtAls, AlTalksByTheCageAndTheSpider) {
    const std::string offer =
        "Oh yes. I promised a reward to anyone able to catch one of these. Here's one of my finest satchels! With it "
        "you can hold three times as many bombs, medicine bottles, and silver bats!";
    struct Case {
        std::int16_t cage, spider;
        engine::Answer answer;  // to the question, when it is asked
        Lines said;
        std::int16_t cageAfter, spiderAfter, satchelAfter;
    };
    const Case cases[] = {
        {0, 0, engine::Answer::Yes,
         {al_("You have a bug problem?"), "message \"Pellam says\" \"Well...no.\"", al_("That's my job.")}, 0, 0, 0},
        // A spider without a cage (only a hand-set one) is the same: no cage, no trade.
        {0, 1, engine::Answer::Yes,
         {al_("You have a bug problem?"), "message \"Pellam says\" \"Well...no.\"", al_("That's my job.")}, 0, 1, 0},
        {1, 0, engine::Answer::Yes,
         {al_("Well, for about five years I've been in the de-bugging business."),
          al_("But the one thing I can't catch is the Giant Lavender Spider of the wooded area."),
          al_("If someone were to catch one, I'd give them a great reward.")},
         1, 0, 0},
        {1, 1, engine::Answer::No,
         {al_("Soooooo... you got one of those rare spiders in that cage!"),
          "ask-yes-no \"Al the sickmunk\" \"Can I have it as a momento?\" -> no"},
         1, 1, 0},
        {1, 1, engine::Answer::Yes,
         {al_("Soooooo... you got one of those rare spiders in that cage!"),
          "ask-yes-no \"Al the sickmunk\" \"Can I have it as a momento?\" -> yes",
          al_("Oh goody. I can't wait to teach him some tricks."), al_(offer)},
         0, 0, 1},
    };
    enter();
    for (const Case& c : cases) {
        s.HasCage = c.cage;
        s.HasSpider = c.spider;
        s.HasSatchel = 0;
        rec.fake.queueQuestion(c.answer);
        standOn(43);
        EXPECT_EQ(press(key::Left), c.said) << c.cage << c.spider;
        EXPECT_EQ(t.HeroCell, 43);
        EXPECT_EQ(s.HasCage, c.cageAfter);
        EXPECT_EQ(s.HasSpider, c.spiderAfter);
        EXPECT_EQ(s.HasSatchel, c.satchelAfter);
        rec.fake.questions.clear();
    }
}

TEST_F(AtAls, TheSatchelTriplesWhatTheHeroMayCarryFromTheNextStatusTick) {
    s.HasCage = 1;
    s.HasSpider = 1;
    e.advance(16);
    EXPECT_EQ(s.ItemCapacity, 10);
    enter();
    rec.fake.queueQuestion(engine::Answer::Yes);
    standOn(43);
    press(key::Left);
    EXPECT_EQ(s.ItemCapacity, 10);
    e.advance(16);
    EXPECT_EQ(s.ItemCapacity, 30);
}

TEST_F(AtAls, RocksArePushedByTheirOwnRulesInEachDirection) {
    struct Case {
        const char* what;
        int hero, k, rockAt;
        TemplateId* beyond;  // what stands on the cell past the rock
        Lines heard;
        bool moved;  // the rock went on and the hero stepped after it
    };
    Case cases[] = {
        {"up", 58, key::Up, 49, &img, {kPause, kPush}, true},
        {"up against a wall: the pause only", 31, key::Up, 22, &wall, {kPause}, false},
        {"up too near the top", 19, key::Up, 10, &img, {}, false},
        {"down", 22, key::Down, 31, &img, {kPause, kPush}, true},
        {"down against a wall", 22, key::Down, 31, &wall, {kPause}, false},
        {"down too near the bottom", 52, key::Down, 61, &img, {}, false},
        {"left", 24, key::Left, 23, &img, {kPush, kPause}, true},
        {"left against a wall is heard anyway", 24, key::Left, 23, &wall, {kPush, kPause}, false},
        {"right", 22, key::Right, 23, &img, {kPush, kPause}, true},
        {"right against a wall is silent", 22, key::Right, 23, &wall, {}, false},
        // Counted by number: off the end of row 2 onto the start of row 3.
        {"right off the row's end", 25, key::Right, 26, &img, {kPush, kPause}, true},
    };
    enter();
    for (Case& c : cases) {
        t.grid.clearAll();
        t.HeroCell = static_cast<std::int16_t>(c.hero);
        t.grid.place(c.hero, man);
        t.grid.place(c.rockAt, t.rock);
        const int beyond = c.rockAt + (c.rockAt - c.hero);
        t.grid.place(beyond, *c.beyond);
        EXPECT_EQ(press(c.k), c.heard) << c.what;
        EXPECT_EQ(holds(beyond, t.rock), c.moved) << c.what;
        EXPECT_EQ(t.HeroCell, c.moved ? c.rockAt : c.hero) << c.what;
        EXPECT_TRUE(holds(c.moved ? c.rockAt : c.hero, man)) << c.what;
    }
}

TEST_F(AtAls, ARockPushedUpIntoTheMoatFillsIt) {
    enter();
    t.grid.clear(20);
    standOn(20);
    t.grid.place(11, t.rock);
    EXPECT_EQ(press(key::Up), (Lines{kPause, kWater}));
    EXPECT_EQ(t.HeroCell, 11);
    EXPECT_TRUE(holds(2, img));
    // Fixed walls are not rocks: they never move.
    standOn(19);
    EXPECT_EQ(press(key::Left), Lines{});
    EXPECT_TRUE(holds(18, wall));
}

TEST_F(AtAls, TheStairsLeadOutOnlyDownwards) {
    enter();
    for (int from : {64, 66}) {
        t.grid.clear(from);
        standOn(from);
        EXPECT_EQ(press(from == 64 ? key::Right : key::Left), Lines{});
        EXPECT_EQ(t.HeroCell, from);
    }
    standOn(56);
    const Lines out = press(key::Down);
    EXPECT_EQ(out.front(), "sound Sound/1steps.wav");
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
}

TEST_F(AtAls, AlWaitsOutsideOnlyOncePolyquineIsBeatenAndTheSatchelGiven) {
    struct Case {
        std::int16_t beaten, satchel;
        bool alInside;
    };
    for (Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{0, 1, true}, Case{1, 1, false}}) {
        s.DefeatedPolyquine = c.beaten;
        s.HasSatchel = c.satchel;
        enter();
        EXPECT_EQ(holds(42, al), c.alInside) << c.beaten << c.satchel;
        EXPECT_TRUE(holds(42, c.alInside ? al : img));
        EXPECT_TRUE(holds(31, img));
        EXPECT_TRUE(holds(53, img));
        EXPECT_TRUE(holds(56, man));
        EXPECT_TRUE(holds(65, block));
        e.unload(t);
    }
}

TEST_F(AtAls, EveryPassageFlipsBetweenTheHiddenRoomAndTheFrontRoom) {
    enter();
    standOn(2);
    EXPECT_EQ(press(key::Up), (Lines{"message \"Pellam says\" \"Hungh? There's gotta be some way outta here.\""}));
    EXPECT_EQ(t.InSecretRoom, 1);
    EXPECT_EQ(t.HeroCell, 56);
    EXPECT_TRUE(holds(66, t.rock));
    EXPECT_TRUE(holds(65, t.rock));  // no stairs, no water
    EXPECT_TRUE(holds(4, t.rock));
    // Up from cell 9: the front room, with Al's words while Polyquine lives.
    standOn(9);
    const Lines words = press(key::Up);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1], "message \"Pellam says\" \"I see it made some walls disappear!\"");
    EXPECT_EQ(s.PolyLairFlag, 1);
    EXPECT_EQ(t.InSecretRoom, 0);
    EXPECT_EQ(t.HeroCell, 2);
    EXPECT_TRUE(holds(42, al));
    EXPECT_TRUE(holds(65, block));
    EXPECT_TRUE(holds(9, t.rock));   // the walls are rocks now
    EXPECT_TRUE(holds(41, img));     // and some are gone
    // Cell 2 leads up again.
    press(key::Up);
    EXPECT_EQ(t.InSecretRoom, 1);
    // Leaving and coming back starts at the shop's door, the flag kept.
    e.unload(t);
    t.InSecretRoom = 0;
    enter();
    EXPECT_EQ(t.HeroCell, 56);
    EXPECT_TRUE(holds(32, wall));
}

TEST_F(AtAls, AfterPolyquinesFallTheFrontRoomIsQuietAndItsPuzzleOpensTheStairs) {
    s.DefeatedPolyquine = 1;
    enter();
    t.InSecretRoom = 1;
    standOn(2);
    EXPECT_EQ(press(key::Up), Lines{});
    EXPECT_EQ(s.PolyLairFlag, 0);
    EXPECT_TRUE(holds(42, img));
    EXPECT_TRUE(holds(32, t.rock));
    g.grid.place(28, g.tiles.boulder);
    for (int c : {33, 41}) t.grid.place(c, t.rock);
    e.advance(16);
    EXPECT_TRUE(holds(65, block));  // three of four
    t.grid.place(42, t.rock);
    rec.lines();
    e.advance(16);
    EXPECT_EQ(rec.lines(), Lines{kSolve});
    EXPECT_TRUE(holds(65, img));
    EXPECT_TRUE(g.grid.holds(28, g.tiles.img));
    EXPECT_EQ(s.PolyLairFlag, 1);
    // Once open, it stays quiet.
    e.advance(16);
    EXPECT_EQ(rec.lines(), Lines{});
}

TEST_F(AtAls, ThePuzzleWaitsWhileTheHeroStandsInTheGap) {
    enter();
    t.InSecretRoom = 0;
    standOn(2);
    press(key::Up);  // the hidden room
    for (int c : {32, 33, 41, 42}) t.grid.place(c, t.rock);
    t.grid.clear(65);
    standOn(65);
    rec.lines();
    e.advance(16);
    EXPECT_EQ(rec.lines(), Lines{});
    // The check before a key finds it too: the key then goes on.
    standOn(56);
    t.grid.place(65, t.rock);
    t.grid.clear(47);
    const Lines heard = press(key::Up);
    EXPECT_EQ(heard.front(), kSolve);
    EXPECT_EQ(t.HeroCell, 47);
}

TEST_F(AtAls, ValuesNoGameWritesBreakNothing) {
    enter();
    // A hero off the grid goes nowhere sideways, and up or down finds a room.
    for (int cell : {-300, 72, 32767}) {
        t.HeroCell = static_cast<std::int16_t>(cell);
        press(key::Left);
        press(key::Right);
        EXPECT_EQ(t.HeroCell, cell);
    }
    t.HeroCell = 32767;
    t.InSecretRoom = 7;  // any value but 0 counts as set: it flips to the front room
    press(key::Down);
    EXPECT_EQ(t.InSecretRoom, 0);
    EXPECT_EQ(t.HeroCell, 2);
    t.HeroCell = -32768;
    t.InSecretRoom = -1;
    press(key::Up);
    EXPECT_EQ(t.InSecretRoom, 0);
    // Walked out from the front room, whatever came before.
    for (int i = 0; i < 6; ++i) press(key::Down);
    press(key::Down);
    EXPECT_FALSE(t.loaded());
}

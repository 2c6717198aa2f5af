// Inside Angler's fortress: the Dark Ones and their answers, the spirit, the
// computer, the statues, the panel of the final door, Angler's fight and
// Wimbley's rescue.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/keys.h"
#include "fortress_fixture.h"

using namespace pellam;
using engine::Answer;
using test::InTheFortress;
namespace key = engine::key;

namespace {
struct WithAngler : InTheFortress {
    // In the chamber with the fight begun, the hero on `cell`.
    void inTheChamber(int cell) {
        at(26, cell);
        press(key::Space);  // any key-down seals the chamber
        forget();
    }
};
}  // namespace

TEST_F(InTheFortress, DarkOneOneIsWonOnlyByAnsweringNo) {
    at(8, 22);
    rec.fake.questions.push_back(Answer::Yes);
    press(key::Up);
    EXPECT_TRUE(saw("ask-yes-no \"Dark One\" \"Don't you agree?\" -> yes"));
    EXPECT_TRUE(saw("\"Be gone, mortal fool!\""));
    EXPECT_TRUE(holds(13, t.DarkOne[0]));
    EXPECT_EQ(t.DarkOneWon[1], 0);
    rec.fake.questions.push_back(Answer::No);
    press(key::Up);
    EXPECT_TRUE(saw("\"Continue on your way, I must leave this place to ponder your words more carefully.\""));
    EXPECT_TRUE(floor(13));
    EXPECT_EQ(t.DarkOneWon[1], 1);
    at(8, 22);  // he is gone for the rest of the visit
    EXPECT_TRUE(floor(13));
}

TEST_F(InTheFortress, TheDarkOnesMenusAnswerEachChoiceAndADismissedMenuLeavesThemThere) {
    struct Case {
        int room, hero, post;
        std::optional<std::string> choice;
        const char* says;
        bool won;
    };
    const Case cases[] = {
        {16, 25, 16, std::nullopt, "popup mnuDarkOneAsk2 ", false},
        {16, 25, 16, "Why do you follow Dr. Angler?", "You are a superb fighter...", false},
        {16, 25, 16, "I need to know how to get to Angler.", "you are his arch nemesis!", false},
        {16, 25, 16, "Tell me how to switch the bridge out there!", "The bridge is switched.", true},
        {18, 19, 10, std::nullopt, "popup mnuDarkOneAsk ", false},
        {18, 19, 10, "I'll give you 2000 Ruples for your secret", "Hard currency?", false},
        {18, 19, 10, "Secret? Hah. I'm outta here.", "\"Your loss.\"", false},
        {18, 19, 10, "I'll give you a secret for your secret", "power sources to the lock", true},
    };
    for (const Case& c : cases) {
        at(c.room, c.hero);
        const std::int16_t money = s.Money;
        rec.fake.menus.push_back(c.choice);
        forget();
        press(key::Up);
        EXPECT_TRUE(saw(c.says)) << c.says;
        EXPECT_EQ(floor(c.post), c.won) << c.says;
        EXPECT_EQ(s.Money, money);
    }
    EXPECT_EQ(t.DarkOneWon[2] + t.DarkOneWon[3], 2);
    EXPECT_EQ(t.BridgeSet[2], 1);
    at(22, 41);  // bridge 2 now lies across the river
    EXPECT_TRUE(holds(42, t.bridge[1]));
}

TEST_F(InTheFortress, TheMenuOpensBelowTheGridsLowerLeftCell) {
    at(16, 25);
    rec.fake.menus.push_back(std::nullopt);
    press(key::Up);
    const engine::Rect corner = t.grid.cellRect(63);
    EXPECT_EQ(rec.fake.lastPopup.menu, "mnuDarkOneAsk2");
    EXPECT_EQ(rec.fake.lastPopup.anchor.x, corner.x);
    EXPECT_EQ(rec.fake.lastPopup.anchor.y, corner.y + corner.h);
}

TEST_F(InTheFortress, ADarkOneBlinksWhenTheDrawComesOutAboveSeventySix) {
    at(8, 49);
    e.random().force(0.76);  // 76: no blink
    e.advance(250);
    EXPECT_TRUE(holds(13, t.DarkOne[0]));
    e.random().force(0.77);
    e.advance(250);
    EXPECT_TRUE(holds(13, t.DarkOne[1]));
}

TEST_F(InTheFortress, TheSpiritWarnsOnceAndThenOnlyUrgesTheHeroOn) {
    at(19, 49);
    press(key::Right);  // only from below
    EXPECT_FALSE(saw("Spirit"));
    press(key::Up);
    EXPECT_TRUE(saw("\"Rescue... Wimbley... and... get... back... to... Zezudododo... as... soon... as... possible...\""));
    EXPECT_EQ(t.SpiritWarned, 1);
    forget();
    press(key::Up);
    EXPECT_TRUE(saw("message \"Spirit\" \"Go... Pellam... Zezudododo... is... in... grave... danger...\""));
    EXPECT_FALSE(saw("You... are... Pellam?"));
    EXPECT_TRUE(holds(40, t.Spirit));
}

TEST_F(InTheFortress, TheComputerGrantsClearanceOnlyToTheTokenAndKeepsIt) {
    at(3, 40);
    s.HasToken = 0;
    press(key::Up);
    EXPECT_TRUE(saw("\"This is going to be a problem. I don't have a token.\""));
    EXPECT_EQ(count(t.ForceField), 7);
    s.HasToken = 1;
    forget();
    press(key::Up);
    EXPECT_TRUE(saw("\"You must have cheated to beat a player as good as I. Clearence granted.\""));
    EXPECT_EQ(count(t.explode[0]), 7);
    EXPECT_EQ(s.HasToken, 1);
    forget();
    press(key::Up);
    EXPECT_TRUE(saw("\"You may have beaten me, but Dr. Angler has many tricks up his sleeve.\""));
    at(3, 40);  // the field stays down while the visit lasts
    EXPECT_EQ(count(t.ForceField), 0);
}

TEST_F(InTheFortress, TheForceFieldHurtsFromAboveAndBelowOnly) {
    at(3, 38);
    press(key::Down);
    EXPECT_EQ(s.HP, 50);
    EXPECT_EQ(t.HeroCell, 38);
    at(3, 45);
    t.grid.clear(45);
    t.HeroCell = 45;  // beside the field in the west wall
    press(key::Right);
    EXPECT_EQ(s.HP, 50);
}

// Without a bomb held the statue stands and the count stays at zero: it
// must never go below it (a saved game with a negative count is refused).
TEST_F(InTheFortress, AStatueFallsOnlyInOrderAndOnlyToABombHeld) {
    at(18, 46);
    press(key::Down);  // facing statue 1
    press(key::Ctrl);
    EXPECT_TRUE(saw("There seems to be an energy shield around it."));
    EXPECT_EQ(s.BombCount, 4);
    EXPECT_TRUE(holds(55, t.tiles.metalman[2]));
    t.StatueDown[0] = 1;
    s.BombCount = 0;
    forget();
    press(key::Ctrl);
    EXPECT_EQ(s.BombCount, 0);
    EXPECT_EQ(t.StatueDown[1], 0);
    EXPECT_TRUE(holds(55, t.tiles.metalman[2]));
    EXPECT_FALSE(saw("boom"));
    s.BombCount = 1;
    press(key::Ctrl);
    EXPECT_EQ(s.BombCount, 0);
    EXPECT_EQ(t.StatueDown[1], 1);
    EXPECT_TRUE(holds(55, t.explode[0]));
    EXPECT_TRUE(saw("sound Sound/1boom.wav"));
    EXPECT_FALSE(saw("1solve"));
    at(18, 46);  // a fallen statue is not laid out again
    EXPECT_TRUE(floor(55));
}

TEST_F(InTheFortress, TheFourthStatueCompletesTheSet) {
    t.StatueDown = {1, 1, 1, 0};
    at(23, 52);
    press(key::Down);
    forget();
    press(key::Ctrl);
    EXPECT_TRUE(saw("sound-wait Sound/1solve.wav"));
    EXPECT_EQ(s.BombCount, 3);
}

TEST_F(InTheFortress, ThePanelClicksForEveryFallenStatueAndOpensOnlyWithTheDarkOnesGone) {
    struct Case {
        std::array<std::int16_t, 4> statues;
        std::array<std::int16_t, 4> darkOnes;
        int clicks;
        const char* says;
    };
    const Case cases[] = {
        {{1, 1, 0, 0}, {0, 1, 1, 1}, 2, "Hmmm, wonder why the panel didn't work..."},
        {{1, 1, 1, 1}, {0, 1, 0, 1}, 4, "I feel that I have unfinished business."},
        {{1, 1, 1, 1}, {0, 1, 1, 1}, 4, "Wow! The switched worked!"},
    };
    for (const Case& c : cases) {
        t.StatueDown = c.statues;
        t.DarkOneWon = c.darkOnes;
        at(21, 49);
        forget();
        press(key::Up);
        EXPECT_EQ(times("sound-wait Sound/1push.wav"), c.clicks) << c.says;
        EXPECT_TRUE(saw(c.says)) << c.says;
    }
    EXPECT_TRUE(floor(67));
    forget();
    press(key::Up);  // already open: the panel does nothing
    EXPECT_TRUE(heard.empty() || !saw("push"));
    at(21, 49);  // laid out anew the door is shut, and opens again at once
    EXPECT_TRUE(holds(67, t.bottomdoor));
    press(key::Up);
    EXPECT_TRUE(floor(67));
}

TEST_F(InTheFortress, TheMasterDoorWantsTheMasterKey) {
    at(27, 28);
    press(key::Left);
    EXPECT_TRUE(saw("\"Hmmm, this odd looking door says 'Master Key Required'.\""));
    EXPECT_TRUE(holds(27, t.MasterDoor));
    s.HasMasterKey = 1;
    press(key::Left);
    EXPECT_TRUE(floor(27));
    EXPECT_EQ(t.HeroCell, 28);
}

TEST_F(WithAngler, TheChamberSealsOnceAndAnglersTuneFollowsTheTheme) {
    at(26, 35);
    rec.fake.music = {"MIDI/castle.MID", "MIDI/angler.MID"};
    // Still in the doorway from room 27, a swing does not wall the hero in:
    // stepping off would open the chamber again.
    press(key::Space);
    EXPECT_FALSE(saw("What the...?"));
    EXPECT_FALSE(holds(35, t.tiles.wall));
    press(key::Left);
    EXPECT_TRUE(saw("message \"Dr. Angler\" \"Welcome to your death scene, Pellam.\""));
    EXPECT_TRUE(holds(35, t.tiles.wall) && holds(67, t.tiles.wall));
    EXPECT_EQ(t.BossFightOn, 1);
    EXPECT_TRUE(saw("music shopsong close"));
    forget();
    press(key::Left);
    EXPECT_FALSE(saw("Angler!"));
    anglerTick();
    EXPECT_TRUE(holds(37, t.Angler[0]) && holds(46, t.Angler[1]));
}

TEST_F(WithAngler, AnglerShiftsSpotWithEveryBlowAtHisHeadAndNoneAtHisBody) {
    inTheChamber(28);
    anglerTick();
    press(key::Down);
    t.grid.clear(t.HeroCell);
    t.HeroCell = 55;  // below his body
    t.grid.place(55, t.tiles.man);
    strike(key::Up);  // at the body: nothing
    EXPECT_EQ(t.BossHits, 0);
    struct Blow {
        int hero, k, spot;
    };
    const Blow blows[] = {{28, key::Down, 37}, {34, key::Down, 43}, {12, key::Right, 13}, {40, key::Down, 49}};
    for (int i = 0; i < 4; ++i) {
        const Blow& b = blows[i];
        t.grid.clear(t.HeroCell);
        t.HeroCell = static_cast<std::int16_t>(b.hero);
        t.grid.place(b.hero, t.tiles.man);
        anglerTick();
        ASSERT_TRUE(holds(b.spot, t.Angler[0])) << b.spot;
        strike(b.k);
        EXPECT_EQ(t.BossHits, i + 1);
        EXPECT_TRUE(floor(b.spot) && floor(b.spot + 9)) << b.spot;
    }
    // A blow from straight below his head leaves him standing until his next tick.
    t.BossHits = 2;
    anglerTick();
    ASSERT_TRUE(holds(13, t.Angler[0]));
    t.grid.clear(t.HeroCell);
    t.HeroCell = 22;  // where his body stood
    t.grid.place(22, t.tiles.man);
    strike(key::Up);
    EXPECT_EQ(t.BossHits, 3);
    EXPECT_TRUE(holds(13, t.Angler[0]));
    anglerTick();
    EXPECT_TRUE(floor(13) && holds(49, t.Angler[0]));
}

TEST_F(WithAngler, TheEighthBlowFellsHimOnTheNextTickWhileThatTicksSpellsStillFly) {
    inTheChamber(40);
    t.BossHits = 7;
    anglerTick();
    ASSERT_TRUE(holds(49, t.Angler[0]));
    strike(key::Down);
    EXPECT_EQ(t.BossHits, 8);
    forget();
    anglerTick({22, 24});
    EXPECT_EQ(times("sound-wait Sound/1boom.wav"), 3);
    EXPECT_TRUE(saw("\"And the strong shall prevail...\""));
    EXPECT_EQ(s.DefeatedAngler, 1);
    EXPECT_EQ(t.BossFightOn, 0);
    EXPECT_TRUE(floor(67) && holds(35, t.tiles.wall));
    EXPECT_TRUE(saw("music shopsong play"));
    EXPECT_TRUE(saw("\"Now to find Wimbley.\""));
    EXPECT_TRUE(holds(22, t.Magic) && holds(24, t.Magic));
    // The last spells fade on the next tick, so none bars the way south.
    tick();
    tick();
    EXPECT_TRUE(floor(22) && floor(24));
    at(26, 40);  // after his fall the chamber never seals again
    press(key::Up);
    EXPECT_TRUE(floor(35) && floor(67));
}

TEST_F(WithAngler, OnlyASpellBesideTheHeroHurtsHim) {
    inTheChamber(30);
    struct Case {
        int cell, hurt, loss;
    };
    // 29 beside him, 31 beside him with the hardest blow, 30 his own cell,
    // 26 a wall, 39 beside him, 12 far away.
    const Case cases[] = {{29, 0, 5}, {31, 14, 19}, {30, 3, 0}, {26, 3, 0}, {39, 7, 12}, {12, 9, 0}};
    for (const Case& c : cases) {
        s.HP = 100;
        anglerTick({c.cell}, c.hurt);
        EXPECT_EQ(100 - s.HP, c.loss) << c.cell;
    }
}

TEST_F(WithAngler, AfterADeathTheBlowsLandedStillCount) {
    inTheChamber(28);
    t.BossHits = 5;
    s.HP = 0;
    e.advance(16);  // the overworld's death
    EXPECT_FALSE(t.loaded());
    g.AreaNumber = 72;
    s.BombCount = 4;  // a new game began: the bombs for the entry again
    enter();
    EXPECT_EQ(t.BossHits, 5);
    inTheChamber(28);
    anglerTick();
    EXPECT_TRUE(holds(43, t.Angler[0]) && holds(52, t.Angler[1]));
}

TEST_F(InTheFortress, WimbleyIsSavedAndTheEntranceFallsBehindThem) {
    s.DefeatedAngler = 1;
    g.grid.place(49, g.tiles.steps);
    at(32, 40);
    rec.fake.music = {"MIDI/castle.MID", "MIDI/parade.MID"};
    press(key::Down);
    EXPECT_TRUE(saw("message \"Wimbley\" \"Woohoo! Saved at last!\""));
    EXPECT_TRUE(saw("message \"Wimbley\" \"Let's get outta here. I owe you one, buddy.\""));
    EXPECT_EQ(s.HasWimbley, 1);
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    EXPECT_TRUE(g.grid.holds(49, g.tiles.debris));
    EXPECT_TRUE(saw("music song play"));
}

// Walking on the overworld: steps, gates, doors, the return points, the
// music, and what a bump into each kind of thing does. Each test lays out a
// bare area (the frame and nothing inside) and places what it needs, so the
// tests do not depend on any area's own contents.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "overworld_fixture.h"
#include "test_support.h"

using namespace pellam;
namespace key = engine::key;
using engine::TemplateId;

namespace {
// An area number with no special rules of its own.
constexpr int kPlainArea = 22;

struct Walking : ::testing::Test {
    test::RecordingHost rec;
    Game game{rec.host};
    overworld::GameScreen& g = game.frmgame();
    state::GameState& s = game.state();
    const overworld::OverworldTiles& t = g.tiles;

    Walking() {
        game.engine().show(g);
        g.NewGame();
        bare(kPlainArea, 40);
    }
    // The frame of `area` with the hero at `cell` and empty floor inside.
    void bare(int area, int cell) {
        test::layOutBare(g, area, cell);
        rec.lines();
    }
    void press(int k) {
        game.engine().keyDown(k, 0);
        game.engine().keyUp(k, 0);
    }
    bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool at(int cell) { return g.PlayerCell == cell && g.grid.holds(cell, t.man); }
};

struct StepCase {
    int key;
    const char* facing;
    int to;
};
}  // namespace

TEST_F(Walking, AnArrowStepsOntoEmptyFloorAndLeavesFloorBehind) {
    for (StepCase c : {StepCase{key::Up, "up", 31}, StepCase{key::Down, "down", 49}, StepCase{key::Left, "left", 39},
                       StepCase{key::Right, "right", 41}}) {
        bare(kPlainArea, 40);
        press(c.key);
        EXPECT_TRUE(at(c.to)) << c.facing;
        EXPECT_TRUE(g.grid.holds(40, t.img)) << c.facing;
        EXPECT_EQ(g.Facing, c.facing);
    }
}

TEST_F(Walking, ABlockedStepStillTurnsTheHero) {
    bare(kPlainArea, 10);
    g.grid.place(11, t.wall);
    press(key::Right);
    EXPECT_TRUE(at(10));
    EXPECT_EQ(g.Facing, "right");
    press(key::Up);  // the frame
    EXPECT_TRUE(at(10));
    EXPECT_EQ(g.Facing, "up");
}

// Areas past the catalogue are frames alone, so what lies beyond a gate is known.
struct GateCase {
    int area, cell, key;
    int newArea, newCell;
};

TEST_F(Walking, GatesLeadToTheNeighbouringArea) {
    const GateCase cases[] = {
        {.area = 90, .cell = 4, .key = key::Up, .newArea = 81, .newCell = 67},
        {.area = 81, .cell = 67, .key = key::Down, .newArea = 90, .newCell = 4},
        // Sideways the step goes on from the gate into the new area.
        {.area = 82, .cell = 27, .key = key::Left, .newArea = 81, .newCell = 34},
        {.area = 80, .cell = 35, .key = key::Right, .newArea = 81, .newCell = 28},
    };
    for (const GateCase& c : cases) {
        bare(c.area, c.cell);
        press(c.key);
        EXPECT_EQ(g.AreaNumber, c.newArea);
        EXPECT_TRUE(at(c.newCell)) << c.area << " " << c.cell;
    }
}

TEST_F(Walking, TheHeroArrivesOverWhatTheAreaPutOnItsGateAndLeavesFloorThere) {
    // Areas from 63 on close their south gate; coming up from below, the hero
    // stands on it all the same.
    bare(90, 4);
    press(key::Up);
    EXPECT_EQ(g.AreaNumber, 81);
    EXPECT_TRUE(at(67));
    press(key::Up);
    EXPECT_TRUE(at(58));
    EXPECT_TRUE(g.grid.holds(67, t.img));
}

TEST_F(Walking, TheNextStepPaintsTheHerosNewLook) {
    s.HasCourageAmulet = 1;
    s.CourageActive = 1;
    game.engine().advance(16);  // the status tick dresses him; his cell keeps the old look
    EXPECT_FALSE(g.grid.holds(40, t.man));
    press(key::Right);
    EXPECT_TRUE(g.grid.holds(41, t.man));
    EXPECT_TRUE(g.grid.holds(41, t.pellam[3]));
}

TEST_F(Walking, UpAndDownPassagesLeaveFacingAsItWas) {
    bare(90, 4);
    g.Facing = "left";
    press(key::Up);
    EXPECT_EQ(g.Facing, "left");
}

TEST_F(Walking, APositionOffTheGridNeverReadsOutsideIt) {
    for (int cell : {-40, 72, 200, 32767, -32768}) {
        g.AreaNumber = kPlainArea;
        g.PlayerCell = static_cast<std::int16_t>(cell);
        g.room();
        for (int k : {key::Up, key::Down, key::Left, key::Right, key::Z, key::Space, key::Shift}) press(k);
        SUCCEED();
    }
    // From just below the grid an upward step lands back on it, here on the
    // open south gate of area 20.
    bare(20, 40);
    g.PlayerCell = 76;
    press(key::Up);
    EXPECT_TRUE(at(67));
}

TEST_F(Walking, AnAreaNumberAtTheEndOfItsRangeStaysThere) {
    bare(32767, 67);
    g.AreaNumber = 32767;
    press(key::Down);
    EXPECT_EQ(g.AreaNumber, 32767);
    bare(-32768, 4);
    g.AreaNumber = -32768;
    press(key::Up);
    EXPECT_EQ(g.AreaNumber, -32768);
}

TEST_F(Walking, NothingMovesWhileInputIsBusy) {
    g.InputBusy = 1;
    press(key::Right);
    EXPECT_TRUE(at(40));
    EXPECT_EQ(g.Facing, "");
}

// A host whose message box receives an arrow key while it is open, as a
// player's keyboard can.
struct KeyUnderTheBox : test::FakeHost {
    engine::Engine* engine = nullptr;
    void showMessage(const std::string&, const std::string&, engine::MessageIcon) override {
        if (engine) engine->keyDown(key::Right, 0);
    }
};

TEST(WalkingUnderAMessageBox, ArrowKeysWhileABoxIsOpenDoNothing) {
    KeyUnderTheBox box;
    test::Lines out;
    engine::TraceHost host{box, out, "/saves"};
    Game game{host};
    auto& g = game.frmgame();
    game.engine().show(g);
    g.NewGame();
    box.engine = &game.engine();
    g.AreaNumber = 11;  // a sign area
    g.PlayerCell = 40;
    g.room();
    for (int c : {31, 39, 41, 49}) g.grid.clear(c);
    g.grid.place(39, g.tiles.sign);
    game.engine().keyDown(key::Left, 0);
    EXPECT_EQ(g.PlayerCell, 40);
    EXPECT_TRUE(g.grid.holds(41, g.tiles.img));
    EXPECT_NE(std::find(out.written.begin(), out.written.end(), "message \"The sign says\" \"Squirrel Lake.\""),
              out.written.end());
}

// ---- Bumps

TEST_F(Walking, MoneyIsPickedUpAndTheHeroStepsIntoItsCell) {
    const int worth[] = {5, 10, 25};
    for (int i = 0; i < 3; ++i) {
        bare(kPlainArea, 40);
        s.Money = 100;
        g.grid.place(41, t.cash[i]);
        press(key::Right);
        EXPECT_EQ(s.Money, 100 + worth[i]);
        EXPECT_TRUE(at(41));
    }
    bare(kPlainArea, 40);
    s.Money = 32760;
    g.grid.place(41, t.cash[2]);
    press(key::Right);
    EXPECT_EQ(s.Money, 32767);  // a full purse stays full
}

TEST_F(Walking, AHeartHealsUnlessNearlyFullAndIsTakenEitherWay) {
    struct {
        int hp, after;
    } cases[] = {{90, 100}, {95, 95}, {40, 50}, {100, 100}};
    for (auto c : cases) {
        bare(kPlainArea, 40);
        s.MaxHP = 100;
        s.HP = static_cast<std::int16_t>(c.hp);
        g.grid.place(31, t.heart);
        press(key::Up);
        EXPECT_EQ(s.HP, c.after) << c.hp;
        EXPECT_TRUE(at(31));
    }
}

TEST_F(Walking, EveryBumpIntoAScoutCostsTenHealth) {
    g.grid.place(41, t.scout);
    press(key::Right);
    press(key::Right);
    EXPECT_EQ(s.HP, 80);
    EXPECT_TRUE(at(40));
    EXPECT_TRUE(has(rec.lines(), "sound Sound/1bump.wav"));
}

TEST_F(Walking, LavaBurnsFreezesOrIsLeapt) {
    g.grid.place(41, t.lava[1]);
    press(key::Right);
    EXPECT_EQ(s.HP, 95);
    EXPECT_TRUE(at(40));

    s.HasSnowDust = 1;
    press(key::Right);
    EXPECT_TRUE(g.grid.holds(41, t.iced));
    EXPECT_EQ(s.HP, 95);
    EXPECT_EQ(s.HasSnowDust, 1);  // not used up
    press(key::Right);            // the ice slides him over to L
    EXPECT_TRUE(at(42));
    EXPECT_TRUE(g.grid.holds(41, t.iced));

    bare(kPlainArea, 40);
    s.CourageActive = 1;
    g.grid.place(31, t.lava[0]);
    g.grid.place(22, t.wall);
    press(key::Up);  // L is taken: nothing, not even a sound
    EXPECT_TRUE(at(40));
    EXPECT_FALSE(has(rec.lines(), "sound Sound/1leap.wav"));
    g.grid.clear(22);
    press(key::Up);
    EXPECT_TRUE(at(22));
    EXPECT_TRUE(has(rec.lines(), "sound Sound/1leap.wav"));
}

// The leap guards keep every landing cell on the grid; at the limit the
// leap, slide or push is made, one cell nearer the edge nothing happens at
// all, not even a sound.
struct GuardCase {
    const char* what;
    TemplateId overworld::OverworldTiles::*kind;
    int variant;  // which member of a family, or -1
    int key, tooNear, farEnough;
    int moves = 2;  // cells the hero ends up from where he stood
};

TEST_F(Walking, LeapsSlidesAndPushesAreTriedOnlyFarEnoughFromTheEdge) {
    using T = overworld::OverworldTiles;
    s.CourageActive = 1;
    s.HasShoes = 1;
    s.HasRing = 1;
    const GuardCase cases[] = {
        {"lava up", nullptr, 0, key::Up, 17, 18},
        {"lava down", nullptr, 0, key::Down, 54, 53},
        {"lava left", nullptr, 0, key::Left, 1, 2},
        {"lava right", nullptr, 0, key::Right, 69, 68},
        {"water up", nullptr, 1, key::Up, 17, 18},
        {"water down", nullptr, 1, key::Down, 54, 53},
        {"water left", nullptr, 1, key::Left, 2, 3},
        {"water right", nullptr, 1, key::Right, 69, 68},
        {"ice up", &T::iced, -1, key::Up, 17, 18},
        {"ice down", &T::iced, -1, key::Down, 54, 53},
        {"ice left", &T::iced, -1, key::Left, 1, 2},
        {"ice right", &T::iced, -1, key::Right, 70, 69},
        {"pit up", &T::pit, -1, key::Up, 17, 18},
        {"pit down", &T::pit, -1, key::Down, 54, 53},
        {"pit left", &T::pit, -1, key::Left, 2, 3},
        {"pit right", &T::pit, -1, key::Right, 63, 62},
        {"ledge up", &T::cliffup, -1, key::Up, 17, 18},
        {"ledge down", &T::cliffdown, -1, key::Down, 54, 53},
        {"rock up", &T::rock, -1, key::Up, 19, 20, 1},
        {"rock down", &T::rock, -1, key::Down, 53, 52, 1},
        {"rock left", &T::rock, -1, key::Left, 2, 3, 1},
        {"rock right", &T::rock, -1, key::Right, 70, 69, 1},
    };
    for (const GuardCase& c : cases) {
        const TemplateId kind = c.kind ? t.*c.kind : c.variant == 0 ? t.lava[0] : t.H2o[0];
        for (int from : {c.tooNear, c.farEnough}) {
            bare(kPlainArea, 40);
            const int d = c.key == key::Up ? -9 : c.key == key::Down ? 9 : c.key == key::Left ? -1 : 1;
            // Open ground all round so that only the guard decides.
            g.grid.clear(40);
            for (int cell : {from, from + d, from + 2 * d})
                if (engine::Grid::inRange(cell)) g.grid.clear(cell);
            g.PlayerCell = static_cast<std::int16_t>(from);
            g.grid.place(from, t.man);
            g.grid.place(from + d, kind);
            press(c.key);
            const bool made = from == c.farEnough;
            EXPECT_EQ(g.PlayerCell, made ? from + c.moves * d : from) << c.what << " from " << from;
            const auto lines = rec.lines();
            if (!made) {
                EXPECT_EQ(lines, std::vector<std::string>{}) << c.what;
            }
        }
    }
}

TEST_F(Walking, WaterIsLeaptOnlyWithCourageAndAWaterFrameCountsAsWater) {
    g.grid.place(41, t.H2o[1]);
    press(key::Right);
    EXPECT_TRUE(at(40));
    s.CourageActive = 1;
    press(key::Right);
    EXPECT_TRUE(at(42));
    // Negative areas are framed with water, and there the frame kind is water.
    bare(-3, 20);
    g.grid.place(21, t.block);
    press(key::Right);
    EXPECT_TRUE(at(22));
}

TEST_F(Walking, PitsAndLedges) {
    g.grid.place(31, t.pit);
    press(key::Up);
    EXPECT_TRUE(at(40));
    s.HasShoes = 1;
    press(key::Up);
    EXPECT_TRUE(at(22));

    // Ledges: hopped one way, climbed with the hook the other way.
    bare(kPlainArea, 40);
    g.grid.place(31, t.cliffup);
    g.grid.place(49, t.cliffdown);
    press(key::Left);
    press(key::Right);  // back to 40; sideways ledges do nothing
    press(key::Down);   // a ledge down
    EXPECT_TRUE(at(58));
    bare(kPlainArea, 40);
    g.grid.place(49, t.cliffup);
    press(key::Down);  // climb without the hook
    EXPECT_TRUE(at(40));
    s.HasHook = 1;
    press(key::Down);
    EXPECT_TRUE(at(58));
    EXPECT_TRUE(has(rec.lines(), "sound-wait 1climb.wav"));
    g.grid.place(49, t.cliffdown);
    press(key::Up);  // climb the other ledge back up
    EXPECT_TRUE(at(40));
}

TEST_F(Walking, ADeadTreeFallsToTheAxAndAPlantBurnsWithTheTorch) {
    g.grid.place(41, t.DEADTREE);
    g.grid.place(31, t.plant);
    press(key::Right);
    press(key::Up);
    EXPECT_TRUE(at(40));
    EXPECT_TRUE(g.grid.holds(31, t.plant));
    s.HasAx = 1;
    s.HasTorch = 1;
    press(key::Up);
    EXPECT_TRUE(g.grid.holds(31, t.burnin[0]));
    EXPECT_TRUE(at(40));
    press(key::Right);
    EXPECT_TRUE(at(41));
    EXPECT_TRUE(has(rec.lines(), "message \"\" \"You chop through the dead tree with your hatchet.\""));
}

struct PushCase {
    const char* what;
    bool ring;
    int beyondKind;  // 0 floor, 1 money, 2 water, 3 wall, 4 rock
    bool rockMoves, heroSteps, beyondEmpty;
};

TEST_F(Walking, RockPush) {
    const PushCase cases[] = {
        {"without the ring", false, 0, false, false, true},
        {"onto floor", true, 0, true, true, false},
        {"onto money, which is lost", true, 1, true, true, false},
        {"into water, which it fills", true, 2, false, true, true},
        {"against a wall", true, 3, false, false, false},
        {"against a rock", true, 4, false, false, false},
    };
    for (const PushCase& c : cases) {
        bare(kPlainArea, 40);
        s.HasRing = c.ring ? 1 : 0;
        s.Money = 0;
        const TemplateId beyond[] = {t.img, t.cash[2], t.H2o[0], t.wall, t.rock};
        g.grid.place(41, t.rock);
        g.grid.place(42, beyond[c.beyondKind]);
        press(key::Right);
        const auto lines = rec.lines();
        EXPECT_EQ(g.grid.holds(42, t.rock), c.rockMoves || c.beyondKind == 4) << c.what;
        EXPECT_EQ(at(41), c.heroSteps) << c.what;
        EXPECT_EQ(g.grid.holds(42, t.img), c.beyondEmpty) << c.what;
        EXPECT_EQ(s.Money, 0) << c.what;
        EXPECT_EQ(has(lines, "sound Sound/1push.WAV"), c.ring) << c.what;
        EXPECT_EQ(has(lines, "sound Sound/1water.WAV"), c.beyondKind == 2) << c.what;
        EXPECT_EQ(has(lines, "message \"Pellam says\" \"This rock is too heavy to move.\""), !c.ring) << c.what;
    }
}

TEST_F(Walking, ASpiderIsCaughtOnlyWithTheCageAndOnlyOnce) {
    g.grid.place(41, t.spider);
    press(key::Right);
    EXPECT_TRUE(at(40));
    s.HasCage = 1;
    press(key::Right);
    EXPECT_TRUE(at(41));
    EXPECT_EQ(s.HasSpider, 1);
    g.grid.place(42, t.spider);
    press(key::Right);
    EXPECT_TRUE(at(41));
    EXPECT_TRUE(g.grid.holds(42, t.spider));
}

TEST_F(Walking, TheCardSlotOpensOnlyToTheFakeId) {
    g.grid.place(39, t.cardslot);
    press(key::Left);
    auto lines = rec.lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"message \"Card Slot\" \"Enter identification proof.\"",
                                               "message \"Pellam says\" \"Hmmm.\""}));
    EXPECT_TRUE(at(40));
    s.HasFakeID = 1;
    bare(kPlainArea, 38);
    g.grid.place(39, t.cardslot);
    press(key::Right);  // only from its right-hand side
    EXPECT_TRUE(rec.lines().empty());
    bare(kPlainArea, 40);
    g.grid.place(39, t.cardslot);
    press(key::Left);
    EXPECT_TRUE(at(39));
    EXPECT_EQ(s.CardSlotOpened, 1);
}

TEST_F(Walking, AnIdCardOnTheGroundIsPickedUpFromItsRightOnly) {
    g.grid.place(41, t.IDCard);
    press(key::Right);
    EXPECT_EQ(s.HasFakeID, 0);
    bare(kPlainArea, 42);
    g.grid.place(41, t.IDCard);
    press(key::Left);
    EXPECT_EQ(s.HasFakeID, 1);
    EXPECT_TRUE(g.grid.holds(41, t.img));
    EXPECT_TRUE(at(42));  // picking it up is the whole key press
}

// Characters answer only from their own directions; the rest is a wall.
TEST_F(Walking, CharactersBlockFromEveryDirectionTheyDoNotAnswerTo) {
    for (TemplateId who : {t.piggut, t.punk, t.baby, t.scott, t.sicko, t.Cryptmag, t.bootleg}) {
        bare(kPlainArea, 40);
        g.grid.place(41, who);
        press(key::Right);
        EXPECT_TRUE(at(40));
        EXPECT_TRUE(g.grid.holds(41, who));
        EXPECT_TRUE(rec.lines().empty());
    }
}

TEST_F(Walking, ThePlaqueOfAreaNineteen) {
    const std::string fell = "message \"Pellam says\" \"Huh?! The memorial plaque fell off to reveal a piece of paper.\"";
    const std::string plain = "message \"The Plaque says\" \"Dedicated to our founding fathers.\"";
    bare(19, 23);
    g.grid.place(14, t.statue);
    press(key::Up);
    auto lines = rec.lines();
    EXPECT_TRUE(has(lines, fell));
    EXPECT_EQ(s.PlaqueFallen, 1);
    press(key::Up);
    EXPECT_TRUE(has(rec.lines(), plain));
    bare(19, 21);
    s.PlaqueFallen = 0;
    g.grid.place(12, t.statue);
    press(key::Up);  // the other statue only reads
    EXPECT_TRUE(has(rec.lines(), plain));
    EXPECT_EQ(s.PlaqueFallen, 0);
}

TEST_F(Walking, JacksBoatGoesBackInTheWaterWithTheRingAfterHisStory) {
    bare(5, 24);
    g.grid.place(15, t.boat[0]);
    g.grid.place(16, t.boat[1]);
    press(key::Up);
    EXPECT_TRUE(has(rec.lines(), "message \"Pellam says\" \"Nice ship. It isn't damaged, wonder who it belongs to.\""));
    s.SailorTalks = 2;
    press(key::Up);
    EXPECT_TRUE(at(24));
    s.HasRing = 1;
    press(key::Up);
    EXPECT_EQ(s.BoatInWater, 1);
    EXPECT_TRUE(g.grid.holds(6, t.Water_Boat[0]) && g.grid.holds(7, t.Water_Boat[1]));
    EXPECT_TRUE(at(15));
    EXPECT_TRUE(has(rec.lines(), "sound-wait 1splash.wav"));
}

TEST_F(Walking, ZAndSpaceStrikeTheirPoses) {
    struct {
        state::Value state::GameState::*power;
        int pose;
    } powers[] = {{&state::GameState::WindActive, 10},
                  {&state::GameState::CourageActive, 9},
                  {&state::GameState::EarthActive, 11}};
    for (auto p : powers) {
        bare(kPlainArea, 40);
        s.WindActive = s.CourageActive = s.EarthActive = 0;
        s.*p.power = 1;
        game.engine().keyDown(key::Z, 0);
        EXPECT_TRUE(g.grid.holds(40, t.pellam[p.pose])) << p.pose;
    }
    bare(kPlainArea, 40);
    game.engine().keyDown(key::Space, 0);
    EXPECT_TRUE(g.grid.holds(40, t.man));  // no bat, no swing
    s.HasWiffle = 1;
    g.SecretWiffle = -1;
    game.engine().keyDown(key::Space, 0);
    EXPECT_TRUE(g.grid.holds(40, t.pellam[2]));
    EXPECT_TRUE(has(rec.lines(), "sound Sound/1secretwiffle.WAV"));
}

// ---- Area events

TEST_F(Walking, AreaEventsBeforeTheKey) {
    // The cloaked stair of area 10, half seen without the plasma device.
    bare(10, 40);
    game.engine().keyDown(key::Up, 0);  // while the key is held: it fades when it comes up
    EXPECT_TRUE(g.grid.holds(31, t.weirdstair));
    EXPECT_TRUE(at(40));
    // Area 52's boulders roll aside and the hero steps where they were.
    bare(52, 31);
    g.grid.place(30, t.boulder);
    press(key::Left);
    EXPECT_TRUE(at(30));
    EXPECT_TRUE(g.grid.holds(38, t.boulder));
    EXPECT_TRUE(has(rec.lines(), "message \"Pellam says\" \"Wha...? The Boulder is moving.\""));
    // Area 70: the tombstone at 51 slides to 42 and uncovers the stair.
    bare(70, 60);
    g.grid.place(51, t.tombstone);
    press(key::Up);
    EXPECT_TRUE(at(60));
    EXPECT_TRUE(g.grid.holds(42, t.tombstone));
    EXPECT_TRUE(g.grid.holds(51, t.steps));
    auto lines = rec.lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"sound-wait Sound/1push.wav", "sound Sound/1solve.wav"}));
    // Area 55 shuts its south gate on an armed hero until Bootleg is beaten.
    bare(55, 40);
    s.HasWiffle = 1;
    press(key::Shift);
    EXPECT_TRUE(g.grid.holds(67, t.boulder));
    // Area 34: standing at Polyquine's door clears area 35's boulder.
    bare(34, 34);
    press(key::Z);
    EXPECT_EQ(s.PolyLairFlag, 1);
}

// ---- Signs and bushes

TEST_F(Walking, SignsSpeakWithTheirOwnTitles) {
    struct {
        int area;
        std::vector<std::string> lines;
    } cases[] = {
        {0,
         {"message \"The sign says\" \"Downstairs: Rovu-Monk Church, wipe feet and abandon all doubts of God before "
          "entering.\""}},
        {1, {"message \"The Sign says\" \"650 Zezudododo Square\""}},
        {9,
         {"message \"The Sign says\" \"Downstairs: First Zezudododo Natl. Bank\"",
          "message \"Pellam says\" \"They must be out of business 'cause that rock's in the way.\""}},
        {2, {}},
    };
    for (auto& c : cases) {
        bare(c.area, 40);
        g.grid.place(41, t.sign);
        press(key::Right);
        EXPECT_EQ(rec.lines(), c.lines) << c.area;
        EXPECT_TRUE(at(40));
    }
}

TEST_F(Walking, ABushHidesMoneyTwoTimesInSeven) {
    const int found[] = {30, 15, 0, 0, 0, 0, 0};
    for (int draw = 0; draw < 7; ++draw) {
        bare(kPlainArea, 40);
        s.Money = 0;
        g.grid.place(41, t.bush);
        game.engine().random().force((draw + 0.5) / 7);
        press(key::Right);
        EXPECT_EQ(s.Money, found[draw]) << draw;
        EXPECT_EQ(has(rec.lines(), "message \"Pellam says\" \"Wow, some ruples hidden in the bush!\""), found[draw] > 0);
        EXPECT_TRUE(g.grid.holds(41, t.bush));
    }
}

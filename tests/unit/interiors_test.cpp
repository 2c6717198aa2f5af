// The interior framework's walking rules, exit and music, and the edges of
// the rooms that scenarios reach only awkwardly: the slot machine's
// arithmetic, a song without its accompaniment, heroes off the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "game/game.h"
#include "engine/int16.h"
#include "interiors/casino.h"
#include "interiors/interior_screen.h"
#include "overworld/game_screen.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::interiors;
namespace key = engine::key;

namespace {
// A bare room: walls only where a test puts them, a tune that may loop.
constexpr InteriorLook kRoom{.name = "frmroom", .title = "Room", .music = "MIDI/room.MID", .loops = true,
                             .start = 58, .exit = 67, .downRefusedAbove = 60};
// Differs from the room above in its tune, which is not set to loop, and in its limits:
// upRefusedBelow of 9 lets the hero step up from cell 9. In both rooms the start, 58, lies
// straight above the exit, 67.
constexpr InteriorLook kCellar{.name = "frmcellar", .title = "Cellar", .music = "MIDI/room.MID",
                               .start = 58, .exit = 67, .downRefusedAbove = 62, .upRefusedBelow = 9};
// A single wall in the last cell, out of the way of the walks tested here.
constexpr Fixed kNothing[] = {{.kind = "wall", .cells = "71"}};

class Room : public InteriorScreen {
public:
    Room(Game& g, const InteriorLook& look) : InteriorScreen(g, look, kNothing, "interiors/shopkeeper") {}
    int talks = 0;

private:
    // The host stands at 31, straight above 40, so Up from 40 bumps into him.
    void placeTiles() override { grid.place(31, shopman); }
    void BuyStuff() override { ++talks; }
};

// The listed pieces are those that can be opened. The members are built in order, the game on the
// host and g from the game, so their order matters. Each test starts from a new game on the
// overworld, which is where the stairs lead back to.
struct Interiors : ::testing::Test {
    test::RecordingHost rec{{"MIDI/parade.MID", "MIDI/room.MID", "MIDI/karioke.MID", "MIDI/shop.MID"}};
    Game game{rec.host};
    overworld::GameScreen& g = game.frmgame();

    Interiors() {
        game.engine().show(g);
        g.NewGame();
    }
    void press(int k) { game.engine().keyDown(k, 0); }
    std::vector<std::string> lines() { return rec.lines(); }
    static bool has(const std::vector<std::string>& l, const std::string& line) {
        return std::find(l.begin(), l.end(), line) != l.end();
    }
    // Reaches a room's number through the variables the screen lists, without needing its class.
    // An unknown name gives null, and the tests dereference the result unchecked, so the name must
    // match exactly.
    std::int16_t* var(engine::Screen& s, const std::string& name) {
        for (const auto& v : s.variables())
            if (v.name == name) return v.number;
        return nullptr;
    }
};
}  // namespace

TEST_F(Interiors, UpFromTheTopRowButOneIsRefusedUnlessTheRoomSaysSo) {
    for (const InteriorLook* look : {&kRoom, &kCellar}) {
        Room room(game, *look);
        game.engine().show(room);
        // Takes the hero's picture off his starting cell before he is set down elsewhere, since
        // changing HeroCell does not touch the grid.
        room.grid.clear(room.HeroCell);
        room.HeroCell = 9;
        press(key::Up);
        // From 9 the step leads to 0. The cellar refuses Up only below 9 and lets him go; the
        // plain room keeps him at 9.
        EXPECT_EQ(room.HeroCell, look == &kCellar ? 0 : 9) << look->name;
        // The room is a local that dies at the end of this pass, so it is unloaded while it still
        // exists.
        game.engine().unload(room);
    }
}

TEST_F(Interiors, TheHostTalksWithoutAMoveAndTheStairsLeadOnlyDownward) {
    Room room(game, kRoom);
    game.engine().show(room);
    room.HeroCell = 40;
    press(key::Up);
    EXPECT_EQ(room.talks, 1);
    EXPECT_EQ(room.HeroCell, 40);
    // Beside the stairs: sideways into them does nothing.
    room.HeroCell = 66;
    // Right from 66 aims at the exit, 67, yet only Down from 58 may take the stairs.
    press(key::Right);
    EXPECT_EQ(room.HeroCell, 66);
    EXPECT_TRUE(room.loaded());
    room.HeroCell = 58;
    lines();
    press(key::Down);
    const auto out = lines();
    EXPECT_TRUE(has(out, "sound Sound/1steps.wav"));
    EXPECT_TRUE(has(out, "unload frmroom"));
    EXPECT_EQ(game.engine().active(), &g);
    // HostTalks and the like survive; the grid does not.
    EXPECT_EQ(room.grid.picture(31), nullptr);
}

TEST_F(Interiors, ALoopingTuneStartsAgainOnlyAfterANaturalEnd) {
    Room room(game, kRoom);
    game.engine().show(room);
    lines();
    // Plays the part of the player device reporting that the piece ran out, which is what sets off
    // the restart.
    room.channel("shopsong")->reachedEnd();
    EXPECT_EQ(lines(), (std::vector<std::string>{"music-done shopsong", "music shopsong close",
                                                 "music shopsong open MIDI/room.MID", "music shopsong play"}));
    // Leaving closes it for good.
    room.HeroCell = 58;
    press(key::Down);
    const auto out = lines();
    // Closing the tune on the way out must not count as a natural end, or it would start again
    // after the room is gone.
    EXPECT_EQ(std::count(out.begin(), out.end(), "music shopsong play"), 0);
    // A tune that does not loop stays silent after its end.
    Room cellar(game, kCellar);
    game.engine().show(cellar);
    lines();
    cellar.channel("shopsong")->reachedEnd();
    EXPECT_EQ(lines(), (std::vector<std::string>{"music-done shopsong"}));
}

TEST_F(Interiors, AHeroOffTheGridMovesNowhereAndBreaksNothing) {
    for (const char* name : {"frmshop1", "frmshop2", "frmshop3", "frmcasino", "frmkarioke", "frmChurch"}) {
        engine::Screen& s = *game.engine().find(name);
        game.engine().show(s);
        // The grid holds cells 0 to 71. Some steps from outside would land on it, -1 to 0 with
        // Right or 72 to 63 with Up, and these are refused too: the starting cell must be valid,
        // not just the target.
        for (std::int16_t cell : {std::int16_t{-40}, std::int16_t{-1}, std::int16_t{72}, std::int16_t{500}}) {
            *var(s, "HeroCell") = cell;
            for (int k : {key::Up, key::Down, key::Left, key::Right}) press(k);
            EXPECT_EQ(*var(s, "HeroCell"), cell) << name;
        }
        game.engine().unload(s);
        game.engine().show(g);
    }
}

TEST_F(Interiors, ASongWithoutItsAccompanimentEndsAtOnce) {
    engine::Screen& bar = *game.engine().find("frmkarioke");
    game.engine().show(bar);
    *var(bar, "HeroCell") = 19;
    rec.fake.queueQuestion(engine::Answer::Yes);
    press(key::Up);
    // The song counts as sung although it could not play, and Singing is back at 0 by the time the
    // key press returns.
    EXPECT_EQ(game.state().SangKaraoke, 1);
    EXPECT_EQ(*var(bar, "Singing"), 0);
    press(key::Down);
    EXPECT_EQ(*var(bar, "HeroCell"), 28);  // he can walk, and so leave
}

// Blanks around the number and one leading sign are accepted; exponents, inner blanks and a lone
// sign or point give no stake. Negative and huge values parse as they are, so limits on a stake
// are not the parser's business.
TEST(SlotMachine, StakesAsTyped) {
    struct Case {
        const char* typed;
        std::optional<double> stake;
    } cases[] = {{"10", 10},     {" 7 ", 7},     {"2.5", 2.5},     {"+3", 3},       {"-4", -4},
                 {"0.5", 0.5},   {"", {}},       {"ten", {}},      {"1e3", {}},     {"1.2.3", {}},
                 {"5 5", {}},    {"+", {}},      {".", {}},        {"$5", {}},      {"99999999999999999999", 1e20}};
    for (const Case& c : cases) EXPECT_EQ(parseStake(c.typed), c.stake) << '"' << c.typed << '"';
}

// Halves go to the even neighbour: 87.5 gives 88, but 2.5 gives 2. Amounts beyond 16 bits stop at
// 32767 or -32768 and do not wrap round.
TEST(SlotMachine, APurseTakesTheNearestWholeNumberHalfToEvenAndStopsAtTheLimits) {
    struct Case {
        double amount;
        int money;
    } cases[] = {{0.5, 0},     {1.5, 2},        {2.5, 2},       {87.5, 88},      {85.5, 86}, {7.4, 7},
                 {-0.5, 0},    {-1.5, -2},      {32767, 32767}, {32767.4, 32767}, {40000, 32767},
                 {163835, 32767}, {-40000, -32768}, {1e20, 32767}};
    for (const Case& c : cases) EXPECT_EQ(engine::roundHalfEven16(c.amount), c.money) << c.amount;
}

TEST(SlotMachine, AWinIsSpokenExactly) {
    EXPECT_EQ(winText(50), "50");
    EXPECT_EQ(winText(7.5), "7.5");
    // In binary floating point this product lies slightly above 6.3, and the spoken text must not
    // show the stray digits.
    EXPECT_EQ(winText(2.1 * 3), "6.3");
    EXPECT_EQ(winText(150000), "150000");
}

TEST_F(Interiors, TheRoomHasNoCloseBoxAndItsHostRemembersAcrossNewGames) {
    engine::Screen& shop = *game.engine().find("frmshop1");
    game.engine().show(shop);
    game.engine().closeBox();
    EXPECT_EQ(game.engine().active(), &shop);  // only the stairs lead out
    *var(shop, "HostTalks") = 1;
    *var(shop, "HeroCell") = 64 - 9;
    press(key::Down);
    g.NewGame();
    game.engine().show(shop);
    // The count sits on the screen object, which neither leaving the room nor a new game resets.
    EXPECT_EQ(*var(shop, "HostTalks"), 1);
    EXPECT_EQ(*var(shop, "HeroCell"), 55);
}

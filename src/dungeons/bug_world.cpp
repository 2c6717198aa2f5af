// Al's Exterminators. Three layouts stand on the one grid: the shop as the
// door shows it (fixed walls, two loose rocks), the hidden room above the
// moat, and the shop again as seen coming down from there, its walls all rocks.
#include "dungeons/bug_world.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/keys.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;
using interiors::Fixed;
using interiors::InteriorLook;
using interiors::Step;

namespace {
constexpr InteriorLook kLook{.name = "frmbugwrld",
                             .title = "Al's Exterminators",
                             .music = "MIDI/bugwrld.MID",
                             .start = 56,
                             .exit = 65,
                             // Down from the bottom row is a passage, not a refusal.
                             .downRefusedAbove = 62};

// Fixed walls look like the rocks but never move; the barriers keep the
// hero off 31 and 53 until the load step takes them away.
constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "9 10 12-18 27 28 30 32 34 36 39 41 45 47 48 50-52 54"},
    {.kind = "barrier", .cells = "31 53"},
};

constexpr const char* kAl = "Al the sickmunk";
constexpr int kSecretEntryCell = 56;
constexpr int kFrontEntryCell = 2;
constexpr int kAlsCell = 42;
constexpr int kGapCell = 65;
constexpr int kPuzzleCells[] = {32, 33, 41, 42};
constexpr int kBouldersCell = 28;  // on the overworld's grid, area 35

// When a push is heard, and how far from the edge the hero must stand.
enum class Beat {
    PauseThenSound,  // the pause, then the sound only if the rock moves
    SoundThenPause,  // heard even when the rock stays put
    OnlyWhenFree,    // sound and pause only if the rock moves
};
struct RockPush {
    int key;
    bool (*reaches)(int heroCell);
    Beat beat;
    bool fillsWater = false;
};
constexpr RockPush kPushes[] = {
    {.key = key::Up, .reaches = [](int P) { return P >= 20; }, .beat = Beat::PauseThenSound, .fillsWater = true},
    {.key = key::Down, .reaches = [](int P) { return P <= 51; }, .beat = Beat::PauseThenSound},
    {.key = key::Left, .reaches = [](int) { return true; }, .beat = Beat::SoundThenPause},
    {.key = key::Right, .reaches = [](int P) { return P <= 69; }, .beat = Beat::OnlyWhenFree},
};
}  // namespace

BugWorldScreen::BugWorldScreen(Game& game)
    : InteriorScreen(game, kLook, kFixed, "frmbugwrld/shopman"),
      // The same brown wall as the fixed ones, but a kind of its own.
      rock(tile("rock", "interiors/wall")),
      h2o(tile("h2o", "frmbugwrld/h2o")) {
    declare("InSecretRoom", InSecretRoom);
    Timer1.onTick = [this] { puzzleTest(); };
}

// What both layouts of the shop show: the moat, the bottom row and the loose
// rock, Al when he is in, and no barriers.
void BugWorldScreen::layOutShop(bool alIn) {
    grid.put({{h2o, "0-8"}, {rock, "63-71 49"}, {alIn ? shopman : img, {kAlsCell}}, {img, "31 53"}});
}

// The shop as the door shows it; the stairs and the hero follow. Once
// Polyquine is beaten and the satchel given, Al waits outside.
void BugWorldScreen::placeTiles() { layOutShop(gs().DefeatedPolyquine == 0 || gs().HasSatchel == 0); }

void BugWorldScreen::room() {
    // Any value but 0 counts as set, so a hand-set one still flips to a room.
    InSecretRoom = InSecretRoom == 0 ? 1 : 0;
    if (InSecretRoom != 0)
        layOutSecretRoom();
    else
        layOutFrontRoom();
}

void BugWorldScreen::layOutSecretRoom() {
    grid.clearAll();
    grid.put({rock, "57 48 39 21 12 50 43 31 24 66 0-8 63-71"});
    HeroCell = kSecretEntryCell;
    showHero(man);
    say("Hungh? There's gotta be some way outta here.", kPellam);
}

void BugWorldScreen::layOutFrontRoom() {
    const bool polyquineLives = gs().DefeatedPolyquine == 0;
    grid.clearAll();
    layOutShop(polyquineLives);
    grid.put({{block, {kGapCell}}, {rock, "9 10 13 14 15 16 17 34 32 30 27 18 36 45 54"}});
    HeroCell = kFrontEntryCell;
    showHero(man);
    if (!polyquineLives) return;
    say("So, you found the secret switch Angler put here, don't know what it did, but he forced his way in here to "
        "put it there.",
        kAl);
    gs().PolyLairFlag = 1;
    say("I see it made some walls disappear!", kPellam);
    say("Musta been for more than that.", kAl);
}

void BugWorldScreen::puzzleTest() {
    if (grid.holds(kGapCell, img) || grid.holds(kGapCell, man)) return;
    if (!std::ranges::all_of(kPuzzleCells, [this](int c) { return grid.holds(c, rock); })) return;
    engine().playSound("Sound/1solve.wav");
    grid.clear(kGapCell);
    // The overworld behind this screen is area 35: its boulder goes at once.
    frmgame().grid.clear(kBouldersCell);
    gs().PolyLairFlag = 1;
}

void BugWorldScreen::onKeyDown(int keyCode, int shift) {
    puzzleTest();
    // The top and bottom rows lead through to the other room, from any cell
    // (even one set off the grid), before any bound is looked at.
    if ((keyCode == key::Up && HeroCell < 10) || (keyCode == key::Down && HeroCell > 62)) {
        room();
        return;
    }
    InteriorScreen::onKeyDown(keyCode, shift);
}

// After the stairs and Al: a rock in the way is pushed, then the step is taken.
bool BugWorldScreen::afterHostTest(const Step& s) {
    if (!grid.holds(s.to, rock)) return false;
    return pushRock(s);
}

// The cell beyond is counted by number, so a rock pushed sideways off the end
// of a row lands at the far end of the next one when that cell is floor.
bool BugWorldScreen::pushRock(const Step& s) {
    const auto* push = std::ranges::find(kPushes, s.key, &RockPush::key);
    if (push == std::ranges::end(kPushes) || !push->reaches(s.from)) return false;
    const int T = s.to;
    const int B = T + (s.to - s.from);
    if (push->beat == Beat::SoundThenPause) engine().playSound("Sound/1push.wav");
    if (push->beat != Beat::OnlyWhenFree) engine().pause(70);
    if (push->fillsWater && grid.holds(B, h2o)) {
        // The rock sinks and fills the moat: both cells are floor, and the
        // step onto T follows.
        engine().playSound("Sound/1water.wav");
        grid.clear(B);
        grid.clear(T);
        return false;
    }
    if (!grid.holds(B, img)) return false;
    if (push->beat != Beat::SoundThenPause) engine().playSound("Sound/1push.wav");
    if (push->beat == Beat::OnlyWhenFree) engine().pause(70);
    grid.place(B, rock);
    grid.clear(T);
    return false;
}

void BugWorldScreen::BuyStuff() {
    state::GameState& s = gs();
    if (s.HasCage == 0) {
        say("You have a bug problem?", kAl);
        say("Well...no.", kPellam);
        say("That's my job.", kAl);
        return;
    }
    if (s.HasSpider == 0) {
        say("Well, for about five years I've been in the de-bugging business.", kAl);
        say("But the one thing I can't catch is the Giant Lavender Spider of the wooded area.", kAl);
        say("If someone were to catch one, I'd give them a great reward.", kAl);
        return;
    }
    say("Soooooo... you got one of those rare spiders in that cage!", kAl);
    if (!ask("Can I have it as a momento?", kAl)) return;
    say("Oh goody. I can't wait to teach him some tricks.", kAl);
    s.HasCage = 0;
    s.HasSpider = 0;
    say("Oh yes. I promised a reward to anyone able to catch one of these. Here's one of my finest satchels! With it "
        "you can hold three times as many bombs, medicine bottles, and silver bats!",
        kAl);
    s.HasSatchel = 1;
}

}  // namespace pellam::dungeons

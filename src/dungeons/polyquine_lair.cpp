// Polyquine's lair: seven rooms. North +1, south -1, west +6, east -6; the
// whole of columns 0 and 8 are side passages. Room 5, the arena, is reached
// only down the stairway of room 4 and has no way out.
#include "dungeons/polyquine_lair.h"

#include "engine/engine.h"
#include "engine/int16.h"
#include "engine/keys.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;

namespace {
constexpr DungeonDesign kLair{
    .screen = "frmpolylair",
    .caption = "Polyquine's Lair",
    .rooms = {.start = 0, .north = 1, .south = -1, .west = 6, .east = -6, .topBelow = 9, .bottomAbove = 62,
              .wholeSideColumns = true},
    .tickMs = 700,
    .theme = "MIDI/castle.MID",
    .bossTune = "MIDI/Polyquine.MID",
    .themeLoop = ThemeLoop::SilentInFight,
    .bossLoop = BossLoop::Never,
};

constexpr const char* kSolve = "Sound/1solve.wav";
constexpr int kArena = 5;
constexpr int kRandomPlatesRoom = 4;
constexpr int kStairsCell = 16;
constexpr int kHitsToWin = 3;
}  // namespace

PolyLairScreen::PolyLairScreen(Game& game) : DungeonScreen(game, kLair) {
    declare("KeyTaken", KeyTaken);
    declare("DoorOpened", DoorOpened);
    declare("HeartUsed", HeartUsed);
    declare("BossHits", BossHits);
    rooms_ = buildRooms();
    bumps_ = buildBumps();
    walkers_ = {{.kind = tiles.scout},
                {.kind = tiles.injscout},
                {.kind = polyboss, .turn = [this](int) { return BossFightOn != 0; }}};
}

// The lair neither spends nor gives bombs: the strip drawn on entry and by
// the main tick keeps the bomb counter current without a fast timer.
// Keys held are lost with the visit; a key that has not yet opened its door
// lies in room -4 again, or the lair could never be won in this run.
void PolyLairScreen::onLoadDungeon() {
    KeyCount = 0;
    if (DoorOpened == 0) KeyTaken = 0;
}

void PolyLairScreen::onUnload() { RoomNumber = 0; }

std::vector<RoomPlan> PolyLairScreen::buildRooms() {
    const DungeonTiles& t = tiles;
    const auto& plateA = t.metalman[0];
    const auto& plateB = t.metalman[1];
    return {
        toggleRoom(),
        {.number = 1,  // the heart stays in place even once used
         .puts = {{t.img, {3, 5}}, {t.wall, {4}}, {plateA, {29}}, {plateB, {33}}, {t.shopman, {31}}, {t.scout, {40}}}},
        {.number = 2,
         .puts = {{t.scout, {19, 46}},
                  {t.img, {66, 68}},
                  {t.wall, {14, 23, 32, 33, 34, 40, 41, 42, 43, 49, 58, 61, 67}},
                  {t.img, {53}}},
         .more =
             [this] {
                 if (gs().HasCage == 0) grid.place(52, cage);
             }},
        {.number = 3,  // the speaking statue and the locked door
         .puts = {{statue, {20, 24, 47, 51}}},
         .more =
             [this] {
                 if (DoorOpened == 0) grid.place(4, tiles.locked);
             }},
        {.number = kRandomPlatesRoom, .more = [this] { randomPlates(); }},
        {.number = kArena, .puts = {{t.wall, {4, 67}}}, .more = [this] { layOutArena(); }},
        {.number = -4,  // the key
         .puts = {{t.img, {45}}, {t.wall, {67, 4}}, {t.scout, {20, 51}}, {t.wall, {49, 22, 13, 58}}},
         .more =
             [this] {
                 if (KeyTaken == 0) grid.place(24, tiles.key);
             }},
    };
}

// Five plates fall each way at random on every visit; all five on picture A
// open the stairway.
void PolyLairScreen::randomPlates() {
    engine().random().reseedFromClock();
    for (int c : {13, 15, 11, 56, 60}) grid.place(c, tiles.metalman[engine().random().whole(2)]);
    grid.place(4, tiles.wall);
}

void PolyLairScreen::layOutArena() {
    if (gs().DefeatedPolyquine != 0) {
        silence(shopsong);
        handBack();
        return;
    }
    grid.place(13, polyboss);
    engine().message("An outsider to stop me... ... I will crush you.", "Polyquine");
    BossFightOn = 1;
    silence(shopsong);
    engine().message("So your one of Angler's buddies too.", kPellam);
    bossSong.open();
    bossSong.play();
}

std::vector<BumpRow> PolyLairScreen::buildBumps() {
    const DungeonTiles& t = tiles;
    const int upRight = overworld::kUp.bit | overworld::kRight.bit;
    return {
        {.kind = t.key,
         .ways = upRight,
         .rule =
             [this](const Heading&, int T) {
                 KeyTaken = 1;
                 return takeKey(T);
             }},
        {.kind = t.locked, .ways = overworld::kUp.bit, .rule = &PolyLairScreen::unlockDoor},
        {.kind = cage, .rule = &PolyLairScreen::pickUpCage},
        {.kind = t.metalman[1], .rule = &DungeonScreen::flipToggle},
        {.kind = t.metalman[0], .rule = &DungeonScreen::flipToggle},
        {.kind = t.shopman, .rule = &DungeonScreen::meetHost},
        {.kind = t.block, .ways = kDownOnly, .rule = &DungeonScreen::exitTile},
    };
}

// The door opens and the hero stays put; the next step walks through.
After PolyLairScreen::unlockDoor(int T) {
    if (KeyCount < 1) return After::Done;
    DoorOpened = 1;
    openLock(T);
    return After::Done;
}

After PolyLairScreen::pickUpCage(int T) {
    if (gs().HasCage == 0) {
        gs().HasCage = 1;
        engine().message("Wow! A Cage. I wonder what I can catch?", kPellam);
    }
    grid.clear(T);
    return After::Go;
}

// The stairway and the speaking statue are looked at before the bump table.
After PolyLairScreen::beforeBump(const Heading& h, int P) {
    if (h.key != key::Up) return After::Go;
    const int T = P - 9;
    if (grid.holds(T, steps)) {
        descend(h);
        return After::Done;
    }
    if (RoomNumber == 3 && P == 29 && grid.holds(T, statue)) {
        engine().message("Liking making red to blue, something like this you must do, use it to enter the room... ... ...",
                         "Statue");
        engine().message("Whoa! That statue just talked to me!", kPellam);
        return After::Done;
    }
    return After::Go;
}

// Down the stairway into the arena; the key goes on as a step up from there.
void PolyLairScreen::descend(const Heading& h) {
    engine().playSound("Sound/1steps.wav");
    HeroCell = 49;
    RoomNumber = kArena;
    room();
    if (loaded()) step(h);
}

// The heart heals once: full health, and it is gone from the room.
void PolyLairScreen::BuyStuff() {
    if (HeartUsed != 0) return;
    gs().HP = gs().MaxHP;
    grid.clearEvery(tiles.shopman);
    HeartUsed = 1;
}

void PolyLairScreen::mainTick() {
    showCounters();
    drawHealth();
    if (leftBecauseDead()) return;
    if (!enemyWalk(walkers_)) return;
    plateRiddles();
}

// Room 0 opens north once no plate shows picture A; room 4 shows its
// stairway once all five do.
void PolyLairScreen::plateRiddles() {
    toggleRiddle();
    if (RoomNumber == kRandomPlatesRoom && !grid.holds(kStairsCell, steps) && ToggleCount == 5) {
        engine().playSound(kSolve);
        grid.place(kStairsCell, steps);
    }
}

After PolyLairScreen::swingAt(int T) {
    if (!grid.holds(T, polyboss)) return After::Go;
    add16(BossHits, 1);
    engine().playSound("Sound/1pop.wav");
    if (BossHits >= kHitsToWin) polyquineFalls(T);
    return After::Done;
}

void PolyLairScreen::polyquineFalls(int T) {
    state::GameState& s = gs();
    BossHits = 0;
    const bool up = Facing == overworld::kUp.name;
    engine().message(Facing == overworld::kDown.name ? "You... can't beat...me ..." : "You... can't beat... me...", "Polyquine");
    grid.clear(T);
    // A blow struck from below pays nothing.
    if (!up) add16(s.Money, 1000);
    engine().message("Looks like I just did!", kPellam);
    s.DefeatedPolyquine = 1;
    leaveForGood(bossSong);
}

}  // namespace pellam::dungeons

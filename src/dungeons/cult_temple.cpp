// The cult temple: nine rooms in three columns of three, joined mostly by
// stairs. A room's number is 3 x column + row, columns 0..2 from west to
// east and rows 0..2 from south to north; the frame walls all four edge
// openings, and a room opens the ones it uses.
#include "dungeons/cult_temple.h"

#include "engine/engine.h"
#include "engine/int16.h"
#include "engine/keys.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;
using overworld::kDown;
using overworld::kLeft;
using overworld::kRight;
using overworld::kUp;

namespace {
constexpr DungeonDesign kCult{
    .screen = "frmCult",
    .caption = "Cult Temple",
    .rooms = {.start = 0, .north = 1, .south = -1, .west = -3, .east = 3, .topBelow = 10, .bottomAbove = 61,
              .frameOpensNorthSouth = false},
    .tickMs = 150,
    .theme = "MIDI/castle.MID",
    .bossTune = "MIDI/zaph.MID",
    .themeLoop = ThemeLoop::UntilBossFight,
};

constexpr const char* kVoice = "Voice in the distance, yet close by...";
constexpr int kEntrance = 0, kRockRoom = 1, kCultistRoom = 6, kZaphRoom = 4, kRimRoom = 8;
constexpr int kRewardCell = 48;

// Where each flight of stairs leads: the way it is entered, the room step and
// how far the hero's cell moves.
struct Flight {
    int stairs;
    const Heading& way;
    int roomStep, cellStep;
};
constexpr Flight kFlights[] = {
    {.stairs = 1, .way = kUp, .roomStep = 1, .cellStep = 27},
    {.stairs = 2, .way = kUp, .roomStep = 1, .cellStep = 27},
    {.stairs = 3, .way = kDown, .roomStep = -1, .cellStep = -27},
    {.stairs = 5, .way = kLeft, .roomStep = -3, .cellStep = 4},
    {.stairs = 7, .way = kLeft, .roomStep = -3, .cellStep = 4},
    {.stairs = 4, .way = kRight, .roomStep = 3, .cellStep = -4},
    {.stairs = 6, .way = kRight, .roomStep = 3, .cellStep = -4},
};

// A rock moves only while the hero stands this far from the edge.
constexpr overworld::Guard kPushReach{19, 52, 11, 60};

}  // namespace

CultScreen::CultScreen(Game& game) : DungeonScreen(game, kCult) {
    declare("ScoutCount", ScoutCount);
    declare("RocksSolved", RocksSolved);
    declare("LockOpened", LockOpened);
    declare("ButtonBlown", ButtonBlown);
    declare("RimSet", RimSet);
    for (int i = 0; i < 3; ++i) declare("ZaphHits(" + std::to_string(i + 1) + ")", ZaphHits[i]);
    rooms_ = buildRooms();
    bumps_ = buildBumps();
    cultists_ = {{.kind = tiles.scout}, {.kind = tiles.injscout}};
    cultistsAndZaph_ = {{.kind = tiles.scout}, {.kind = tiles.injscout}, {.kind = Zaph}};
    Timer2.onTick = [this] { Timer2Tick(); };
}

void CultScreen::onLoadDungeon() {
    ScoutCount = 0;
    RocksSolved = 0;
    LockOpened = 0;
    ButtonBlown = 0;
    RimSet = 0;
    ZaphHits = {};
    BossFightOn = 0;
    KeyCount = 0;
    ToggleCount = 0;
    Facing = "";  // no side: a swing or bomb before the first arrow key does nothing
}

// Dark stone in rooms 1, 3, 4, 5 and 7; metal plates, which flip like toggle
// tiles when bumped, in rooms 0, 2, 6 and 8.
void CultScreen::beforeLayout() {
    const bool metal = RoomNumber == 0 || RoomNumber == 2 || RoomNumber == 6 || RoomNumber == 8;
    templates.repoint(tiles.wall, metal ? tiles.metalman[1] : darkwall);
    ZaphHits = {};
}

void CultScreen::afterLayout() {
    ScoutCount = static_cast<std::int16_t>(grid.count(tiles.scout));
}

std::vector<RoomPlan> CultScreen::buildRooms() {
    const DungeonTiles& t = tiles;
    return {
        {.number = kEntrance,  // pits, the spirit, stairs up and east, and the way out
         .puts = {{t.wall, {11, 15, 20, 24, 29, 38, 42, 47, 51, 56, 60}},
                  {pit, {10, 16, 19, 25, 28, 37, 43, 46, 52, 55, 61, 64}},
                  {block[4], {34}},
                  {block[2], {13}},
                  {block[0], {58}}},
         .more =
             [this] {
                 if (gs().HasCross == 0) grid.place(31, spirit);
             }},
        {.number = kRockRoom,  // four rocks open the door to the stairs up
         .puts = {{t.wall, join({run(19, 25), {29, 33, 38, 42}})},
                  {firepit[0], {10}},
                  {block[1], {13}},
                  {block[0], {58}}},
         .more =
             [this] {
                 if (RocksSolved != 0) {
                     for (int c : {28, 32, 39, 43}) grid.place(c, tiles.rock);
                     grid.clear(22);
                 } else {
                     grid.place(22, tiles.door);
                     for (int c : {39, 41, 46, 52}) grid.place(c, tiles.rock);
                 }
             }},
        {.number = 2,  // the lock before the stairs east
         .puts = {{block[3], {58}},
                  {block[4], {34}},
                  {t.wall, {13, 15, 31, 32, 37, 39, 40, 41, 43, 50, 56, 59}}},
         .more =
             [this] {
                 if (LockOpened == 0) grid.place(38, tiles.locked);
             }},
        {.number = 3,  // the clue
         .puts = {{firepit[0], {10}},
                  {clue, {4}},
                  {block[7], {28}},
                  {block[6], {34}},
                  {t.wall, run(37, 43)}}},
        {.number = kZaphRoom, .puts = {{t.img, {4, 35}}}},
        {.number = 5,  // the weight device holds down the block at 67
         .puts = {{block[7], {28}},
                  {block[6], {34}},
                  {firepit[0], {55, 61}},
                  {t.wall, {13, 20, 22, 24, 30, 31, 32, 37, 39, 40, 41, 43, 48, 50}}},
         .more =
             [this] {
                 if (gs().DefeatedZaph == 1) grid.place(57, tiles.rock);
                 if (ButtonBlown != 0)
                     grid.clear(67);
                 else
                     grid.place(49, button);
             }},
        {.number = kCultistRoom,
         .puts = {{t.scout, {22, 24, 40, 42}}, {t.wall, {21, 30, 39}}, {block[5], {28}}}},
        {.number = 7,  // the chest and the warp, walled off until the rim is set
         .puts = {{portal, {34, 43}},
                  {t.wall, {11, 14, 15, 16, 23, 24, 25, 50, 51, 52, 59, 60, 61}},
                  {t.img, {27}}},
         .more =
             [this] {
                 if (RimSet == 0) {
                     grid.place(4, pushbutton);
                     grid.place(33, tiles.wall);
                     grid.place(42, tiles.wall);
                 }
                 grid.place(10, Chest[gs().HasHook != 0 ? 1 : 0]);
             }},
        {.number = kRimRoom,
         .puts = {{block[5], {28}},
                  {t.wall, {13, 20, 21, 22, 23, 24, 30, 31, 32, 40, 47, 51, 56, 61}}},
         .more =
             [this] {
                 if (RimSet != 0) grid.place(67, rim);
             }},
    };
}

std::vector<BumpRow> CultScreen::buildBumps() {
    const DungeonTiles& t = tiles;
    std::vector<BumpRow> rows = {
        {.kind = button,
         .rule =
             [this](const Heading&, int) {
                 engine().message(
                     "This seems like some kind of weight control device. They use things like this for lifting "
                     "heavy cargo, but this one is in reverse!",
                     kPellam);
                 return After::Go;
             }},
        {.kind = t.locked, .ways = kUp.bit, .rule = &CultScreen::openTheLock},
        {.kind = t.key, .rule = &DungeonScreen::takeKey},
        {.kind = clue,
         .ways = kUp.bit,
         .rule =
             [this](const Heading&, int) {
                 engine().message("Eh? It has a pattern on it. - _ - _ ... Wonder what it means?", kPellam);
                 return After::Go;
             }},
        {.kind = Chest[0], .ways = kUp.bit, .rule = &CultScreen::openChest},
        // The stairs down in the entrance room is the way out.
        {.kind = block[0],
         .ways = kDown.bit,
         .rule = [this](const Heading&, int) { return RoomNumber == kEntrance ? exitTile() : climb(-1, -27); }},
    };
    for (const Flight& f : kFlights)
        rows.push_back({.kind = block[f.stairs],
                        .ways = f.way.bit,
                        .rule = [this, f](const Heading&, int) { return climb(f.roomStep, f.cellStep); }});
    rows.push_back({.kind = t.metalman[0], .rule = &DungeonScreen::flipToggle});
    rows.push_back({.kind = t.metalman[1], .rule = &DungeonScreen::flipToggle});
    rows.push_back({.kind = t.rock, .rule = &CultScreen::push});
    rows.push_back({.kind = portal, .ways = kRight.bit, .rule = &CultScreen::warp});
    return rows;
}

// ---- Bumps

After CultScreen::climb(int roomStep, int cellStep) {
    engine().playSound("Sound/1steps.wav");
    add16(RoomNumber, roomStep);
    HeroCell = sat16(HeroCell + cellStep);
    room();
    return After::Done;
}

// The key opens the lock and stays in hand.
After CultScreen::openTheLock(int T) {
    if (KeyCount > 0) {
        LockOpened = 1;
        engine().playSound("Sound/1openlock.wav");
        grid.clear(T);
    } else {
        engine().message("As always, I need a key of some sort.", kPellam);
    }
    return After::Go;
}

After CultScreen::openChest(int T) {
    engine().playSound("Sound/1solve.wav");
    gs().HasHook = 1;
    grid.place(T, Chest[1]);
    engine().message("Wow! A grapling hook!", kPellam);
    return After::Go;
}

After CultScreen::push(const Heading& h, int T) {
    if (!kPushReach.allows(h, HeroCell)) return After::Go;
    return pushRock(h, T);
}

// The only way out once Zaph has fallen: it throws the hero into area 0.
After CultScreen::warp() {
    engine().playSound("Sound/1warp.wav");
    engine().message("What the...? What's going on!?", kPellam);
    engine().message("This warp is they only way to leave this living death shrine.", kVoice);
    engine().message(
        "Angler is becoming apprehensive, you have gotten through every one of his strongholds and collected all "
        "the items he had hidden in them. The time is now... rescue Wimbley from his iron fin...",
        kVoice);
    engine().playSound("Sound/1warp.wav");
    leaveForGood(shopsong);
    frmgame().TeleportMe2();
    return After::Done;
}

// ---- Keys

After CultScreen::beforeKeyDown(int /*key*/) {
    if (RoomNumber == kZaphRoom && gs().DefeatedZaph == 0 && BossFightOn == 0) BattleZaph();
    if (RoomNumber == kEntrance && gs().HasCross == 0 && grid.holds(31, spirit)) {
        engine().message("Get out, boy... get out of here...", "Unsettled Spirit");
        for (int c : {39, 40, 41}) grid.place(c, tiles.wall);
    }
    return After::Go;
}

// Every key in Zaph's room before the fight: the hero is drawn to cell 13,
// both ways out close and smoke rises where Zaph will show himself.
void CultScreen::BattleZaph() {
    moveHero(13);
    grid.place(4, tiles.wall);
    grid.place(35, tiles.wall);
    grid.place(40, smoke);
    engine().playSound("Sound/1zaph.wav");
}

After CultScreen::beforeBump(const Heading& h, int P) {
    if (h.key != key::Down) return After::Go;
    if (RoomNumber == kZaphRoom && grid.holds(40, smoke))
        zaphShowsHimself();
    else if (RoomNumber == kRimRoom && P == 58 && grid.holds(67, tiles.wall))
        pushOutTheWall();
    return After::Go;
}

void CultScreen::zaphShowsHimself() {
    engine().message("Hiya Pellam... remember me???", "?");
    grid.place(40, Zaph);
    engine().message("ZAPH!!!", kPellam);
    engine().message(
        "Hehhehheh, as I recall, you beat me a while back and thought I had been vanquished. Wrong, chipmunk wimp. "
        "I'm back, and this time my magic orbs of evil will protect me! Let's rumble...",
        "Zaph");
    BossFightOn = 1;
    // The theme's end starts Zaph's tune; a theme that was not playing has none.
    shopsong.close();
    if (!bossSong.isPlaying()) bossSong.play();
    grid.place(4, tiles.wall);
    grid.place(35, tiles.wall);
    grid.clear(40);
    grid.place(42, bubble[0]);
    grid.place(29, bubble[1]);
    grid.place(49, bubble[1]);
    grid.place(58, Zaph);
}

// Room 8: the wall below cell 58 slides out as a rim, and the walls before the
// portals of room 7 are gone.
void CultScreen::pushOutTheWall() {
    engine().playSoundWait("Sound/1push.wav");
    grid.place(67, rim);
    RimSet = 1;
    engine().playSoundWait("Sound/2droprock.wav");
    engine().message("Hmm...I wonder what that did.", kPellam);
}

After CultScreen::beforeKeyUp(int /*key*/) {
    rockRiddle();
    return After::Go;
}

// The clue's pattern, high, low, high, low: rocks on 28, 32, 39 and 43 open
// the door, on the release of the key that made the last push.
void CultScreen::rockRiddle() {
    if (RoomNumber != kRockRoom || !grid.holds(22, tiles.door)) return;
    for (int c : {28, 32, 39, 43})
        if (!grid.holds(c, tiles.rock)) return;
    RocksSolved = 1;
    grid.clear(22);
    engine().playSound("Sound/1openlock.wav");
}

// Only from below, facing up, does a bomb reach the weight device.
void CultScreen::bombAt(int T) {
    if (Facing != kUp.name) return;
    if (grid.holds(T, button)) {
        if (gs().BombCount > 0) {
            ButtonBlown = 1;
            sub16(gs().BombCount, 1);
            engine().playSound("Sound/1push.wav");
            grid.place(T, button_explode);
            grid.clear(67);
            engine().message("Well, that's that. The device was holding down that block.", kPellam);
        } else {
            engine().message("If I had a bomb I could properly destroy it.", kPellam);
        }
    }
    grid.place(HeroCell, tiles.man);
}

After CultScreen::swingAt(int T) {
    // A wounded cultist is about to fall to this swing.
    if (grid.holds(T, tiles.injscout)) sub16(ScoutCount, 1);
    if (!grid.holds(T, Zaph)) return After::Go;
    HitZaph();
    return After::Done;
}

// ---- Ticks

void CultScreen::mainTick() {
    showCounters();
    drawHealth();
    if (gs().HP < 1) silence(bossSong);
    if (leftBecauseDead()) return;
    // Zaph walks like a cultist once the fight is on.
    enemyWalk(BossFightOn != 0 ? cultistsAndZaph_ : cultists_);
}

void CultScreen::Timer2Tick() {
    for (int c = 0; c < Grid::kCells; ++c) {
        if (grid.holds(c, button_explode)) {
            grid.clear(c);
            continue;
        }
        for (int i = 0; i < 3; ++i)
            if (grid.holds(c, firepit[i])) {
                grid.place(c, firepit[(i + 1) % 3]);
                break;
            }
    }
    if (RoomNumber == kZaphRoom && gs().DefeatedZaph == 0 && BossFightOn != 0) MoveDoomBubble();
    // Room 6 gives its key once its cultists are dead, to a hero holding none.
    if (RoomNumber == kCultistRoom && floor(kRewardCell) && ScoutCount == 0 && KeyCount == 0) {
        engine().playSound("Sound/1solve.wav");
        grid.place(kRewardCell, tiles.key);
    }
}

int CultScreen::randomFloorCell() {
    if (grid.find(img) < 0) return -1;
    for (;;) {
        const int c = engine().random().whole(Grid::kCells);
        if (floor(c)) return c;
    }
}

// Every orb jumps to a random floor cell; one that lands beside the hero
// changes HP by +1 down to -3. An orb that lands later in the scan jumps again.
void CultScreen::MoveDoomBubble() {
    for (int c = 0; c < Grid::kCells; ++c) {
        if (!grid.holds(c, bubble[0]) && !grid.holds(c, bubble[1])) continue;
        const int to = randomFloorCell();
        if (to < 0) return;
        grid.clear(c);
        grid.place(to, bubble[0]);
        if (nextTo(HeroCell, to)) {
            add16(gs().HP, 1 - engine().random().whole(5));
            engine().playSound("Sound/1bump.wav");
        }
    }
}

// Struck, Zaph vanishes to a random floor cell; the fourth blow ends him.
void CultScreen::HitZaph() {
    grid.clearEvery(Zaph);
    const int to = randomFloorCell();
    if (to >= 0) grid.place(to, Zaph);
    for (std::int16_t& hit : ZaphHits)
        if (hit == 0) {
            hit = 1;
            engine().playSound("Sound/1zaph.wav");
            return;
        }
    engine().message("Yow! Not again!", "Zaph");
    for (int i = 0; i < 3; ++i) engine().playSoundWait("Sound/1pop.wav");
    gs().DefeatedZaph = 1;
    ClearBubbles();
    engine().message("Oh yeah!", kPellam);
    grid.clear(4);
    grid.clear(35);
    // Its end brings the theme back.
    bossSong.close();
}

void CultScreen::ClearBubbles() {
    for (int c = 0; c < Grid::kCells; ++c)
        if (grid.holds(c, bubble[0]) || grid.holds(c, bubble[1]) || grid.holds(c, Zaph)) grid.clear(c);
}

// Zaph's tune loops through the fight and gives way to the theme once he has
// fallen; it stays silent while the hero lies dead.
void CultScreen::bossTuneEnded() {
    if (gs().HP < 0) return;
    if (gs().DefeatedZaph != 0) {
        shopsong.open();
        shopsong.play();
        return;
    }
    replay(bossSong);
}

}  // namespace pellam::dungeons

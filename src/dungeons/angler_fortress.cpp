// Angler's fortress: 23 rooms on a map of six columns and six rows. A room's
// number is 6 x row + column, rows from north to south and columns from west
// to east; any cell of column 0 or 8 is a side passage, the hero keeping his
// row. The frame leaves cells 27 and 35 open and closes the edges by the
// room's place on the map.
#include "dungeons/angler_fortress.h"

#include <algorithm>
#include <initializer_list>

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

namespace {
constexpr DungeonDesign kFortress{
    .screen = "frmAngler",
    .caption = "Angler's Fortress",
    .rooms = {.start = 4, .north = -6, .south = 6, .west = -1, .east = 1, .topBelow = 9, .bottomAbove = 62,
              .wholeSideColumns = true},
    .tickMs = 250,
    .theme = "MIDI/castle.MID",
    .bossTune = "MIDI/angler.MID",
    .themeLoop = ThemeLoop::UntilBossFight,
    .bossLoop = BossLoop::Never,
    .metalmanArt = "frmAngler/metalman",
    .metalmanCount = 6,
};

constexpr const char* kSolve = "Sound/1solve.wav";
constexpr const char* kBump = "Sound/1bump.wav";
constexpr const char* kBoom = "Sound/1boom.wav";
constexpr const char* kOpenLock = "Sound/1openlock.wav";

bool among(int room, std::initializer_list<int> rooms) { return std::find(rooms.begin(), rooms.end(), room) != rooms.end(); }

// The block of walls the fireballs of rooms 6 and 14 circle.
constexpr Cells kFireBlock = join({run(20, 24), run(29, 33), run(38, 42), run(47, 51)});

// The fireball's ring around that block, clockwise.
constexpr int kFireRing[] = {10, 11, 12, 13, 14, 15, 16, 25, 34, 43, 52, 61, 60, 59, 58, 57, 56, 55, 46, 37, 28, 19};

constexpr int kLeverRoom = 22, kLeverCell = 46, kLeverWall = 45;
constexpr int kBridgeCell[] = {0, 20, 42};  // bridge 1 and bridge 2 of room 22
}  // namespace

AnglerFortress::AnglerFortress(Game& game) : DungeonScreen(game, kFortress) {
    declareFlags();
    rooms_ = buildRooms();
    bumps_ = buildBumps();
    menus = {dialogMenu()};
    // A scout that walks into the hero bites silently; a wounded one is heard.
    walkers_ = {{.kind = H2o[0], .turn = [this](int c) { grid.place(c, H2o[1]); return true; }, .walks = false},
                {.kind = H2o[1], .turn = [this](int c) { grid.place(c, H2o[0]); return true; }, .walks = false},
                {.kind = tiles.scout, .hitSound = nullptr},
                {.kind = tiles.injscout}};
    Timer2.onTick = [this] { Angler_Loop(); };
    // A double-click on the key counter tells how many scouts are left.
    strip_.keyCounter->onDoubleClick = [this] { engine().message(std::to_string(ScoutCount)); };
}

void AnglerFortress::declareFlags() {
    declare("ScoutCount", ScoutCount);
    for (int room : {9, 13, 19}) declare("RoomDoorOpen(" + std::to_string(room) + ")", RoomDoorOpen[room]);
    for (int room : {1, 11}) declare("RoomKeyTaken(" + std::to_string(room) + ")", RoomKeyTaken[room]);
    for (int n = 0; n < kStatues; ++n) declare("StatueDown(" + std::to_string(n) + ")", StatueDown[n]);
    for (int n = 1; n <= 3; ++n) declare("DarkOneWon(" + std::to_string(n) + ")", DarkOneWon[n]);
    for (int n = 1; n <= 2; ++n) declare("BridgeSet(" + std::to_string(n) + ")", BridgeSet[n]);
    declare("ClearanceGranted", ClearanceGranted);
    declare("SpiritWarned", SpiritWarned);
    declare("PlasmaCount", PlasmaCount);
    declare("BossHits", BossHits);
}

std::int16_t* AnglerFortress::doorFlag(int room) {
    return room >= 0 && room < kRooms ? &RoomDoorOpen[static_cast<std::size_t>(room)] : nullptr;
}
std::int16_t* AnglerFortress::keyFlag(int room) {
    return room >= 0 && room < kRooms ? &RoomKeyTaken[static_cast<std::size_t>(room)] : nullptr;
}

// Everything the hero achieved inside is lost with the visit; only Angler's
// wounds stay.
void AnglerFortress::onLoadDungeon() {
    KeyCount = 0;
    BossFightOn = 0;
    ScoutCount = 0;
    RoomDoorOpen.fill(0);
    RoomKeyTaken.fill(0);
    StatueDown.fill(0);
    DarkOneWon.fill(0);
    BridgeSet.fill(0);
    ClearanceGranted = 0;
    SpiritWarned = 0;
    PlasmaCount = 0;
}

void AnglerFortress::afterLoad() { engine().playSound("Sound/1angler.wav"); }

// ---- The map

void AnglerFortress::frame() {
    DungeonScreen::frame();
    const int r = RoomNumber;
    grid.clear(27);
    grid.clear(35);
    if ((r >= 0 && r <= 5) || r == 26) grid.place(4, tiles.wall);
    if (among(r, {5, 11, 17, 23, 27, 29, 32, 35})) grid.place(35, tiles.wall);
    if (among(r, {0, 6, 12, 18, 24, 26, 30, 32})) grid.place(27, tiles.wall);
    if (among(r, {18, 19, 20, 22, 23, 27}) || (r >= 30 && r <= 35)) grid.place(67, tiles.wall);
}

std::vector<RoomPlan> AnglerFortress::buildRooms() {
    const DungeonTiles& t = tiles;
    const auto& figure = t.metalman[1];
    const Cells fourFigures{20, 24, 47, 51};
    // A statue stands until it is blown up.
    auto standingStatue = [this](int n) {
        return [this, n] {
            const Statue s = statue(n);
            if (StatueDown[static_cast<std::size_t>(n)] == 0) grid.place(s.cell, s.kind);
        };
    };
    // A Dark One keeps his post until he is won over.
    auto darkOneAtPost = [this](int n) {
        return [this, n] {
            if (DarkOneWon[static_cast<std::size_t>(n)] == 0) grid.place(darkOnePost(n), DarkOne[0]);
        };
    };
    return {
        {.number = 0,  // statue 2 among the rocks
         .puts = {{t.wall, {12, 16, 30, 37, 38, 39, 48, 61}}, {t.rock, {23, 24, 31, 33, 41, 43, 51}}},
         .more = standingStatue(2)},
        {.number = 1,  // three scouts guard the place of the second key
         .puts = {{t.scout, {16, 34, 52}}, {t.wall, {13, 24, 29, 31, 35, 42, 47, 49, 60, 67}}}},
        {.number = 3,  // the computer, and its force field across the way south
         .puts = {{t.wall, {27}}, {gameboard, {31}}},
         .more =
             [this] {
                 if (ClearanceGranted == 0)
                     for (int c : run(46, 52)) grid.place(c, ForceField);
             }},
        {.number = 4,  // the start, with the way out below the start cell
         .puts = {{t.block, {58}}, {t.wall, {67}}, {figure, {20, 24}}}},
        {.number = 5, .more = standingStatue(0)},
        {.number = 6, .puts = {{t.wall, kFireBlock}, {t.wall, {35}}, {FireBall, {43}}}},
        {.number = 8,  // Dark One 1
         .puts = {{t.wall, {4, 12, 14, 23, 25, 27, 29, 30, 31, 32, 38, 41, 47, 48, 50, 51}}},
         .more = darkOneAtPost(1)},
        {.number = 9,  // a maze of invisible walls behind the first side door
         .puts = {{invisible, {19, 21, 22, 23, 24, 29, 40, 43, 47, 50, 55, 58, 61}},
                  {t.wall, {35, 67}},
                  {sidedoor1, {27}}},
         .more = [this] { engine().playSound("Sound/1angler.wav"); }},
        {.number = 11,  // the tapestry's rock riddle
         .puts = {{tapestry, {21}}, {t.wall, {19, 22, 23, 27, 28, 32, 33, 37, 40, 42, 58, 61, 67}}},
         .more =
             [this] {
                 const bool solved = RoomKeyTaken[11] != 0;
                 for (int c : solved ? Cells{31, 41, 51} : Cells{20, 48, 50}) grid.place(c, tiles.rock);
             }},
        {.number = 12,
         .puts = {{t.wall, {14, 20, 21, 22, 29, 38, 39, 40, 43, 47, 48, 52, 60, 61, 67}}, {t.rock, {24, 31, 50}}}},
        {.number = 13,  // eight scouts hold the way south
         .puts = {{t.wall, {4, 12, 14, 19, 21, 23, 25, 37, 39, 41, 43, 55, 57, 59, 61}}},
         .more =
             [this] {
                 if (RoomDoorOpen[13] != 0) return;
                 grid.place(67, tiles.wall);
                 for (int c : {10, 13, 16, 31, 46, 52, 56, 60}) grid.place(c, tiles.scout);
             }},
        {.number = 14, .puts = {{t.wall, kFireBlock}, {t.wall, {35, 67}}, {FireBall, {46}}}},
        {.number = 15,  // the water tunnel
         .puts = {{H2o[0], {12, 13, 14, 21, 22, 23, 30, 31, 32}},
                  {Angler_Flag, {48, 50}},
                  {t.wall, {4, 11, 15, 20, 24, 27, 29, 33, 35}}}},
        {.number = 16,  // Dark One 2, who holds the bridge's controls
         .puts = {{FirePit, {38, 42}}, {t.wall, {4, 27, 35}}},
         .more = darkOneAtPost(2)},
        {.number = 18,  // Dark One 3 and statue 1
         .puts = {{t.wall, {4}},
                  {t.wall, {11, 13, 20, 24, 29, 31, 33, 40, 42, 47, 48, 49, 51, 56, 57, 58}}},
         .more =
             [this, darkOneAtPost, standingStatue] {
                 darkOneAtPost(3)();
                 standingStatue(1)();
             }},
        {.number = 19,  // the spirit, and the second side door
         .puts = {{sidedoor1, {27}},
                  {t.wall, {14, 15, 16, 20, 21, 22, 23, 24, 25, 29, 30, 31, 32, 33, 38, 39, 41, 42, 50, 51, 56, 57}},
                  {Spirit, {40}}}},
        {.number = 20,  // the plasma emitters
         .puts = {{t.wall, {4, 10, 12, 14, 16, 19, 21, 25, 30, 32, 37, 41, 43, 46, 48, 50, 52, 55, 57, 59, 61}},
                  {emiter[0], {2, 6}},
                  {emiter[1], {67}}}},
        {.number = 21,  // the panel of the final door
         .puts = {{UnLocker, {40}}, {figure, fourFigures}, {bottomdoor, {67}}}},
        {.number = 22,  // the river and its two bridges
         .puts = {{river, {11, 29, 38, 47, 56, 15, 24, 33, 51, 60}},
                  {tiles.scout, {48}},
                  {t.wall, {12, 14, 23, 30, 39, 40, 49, 50, 55, 57, 58, 59}}},
         .more =
             [this] {
                 for (int b : {1, 2})
                     grid.place(kBridgeCell[b], bridge[BridgeSet[static_cast<std::size_t>(b)] != 0 ? 1 : 0]);
             }},
        {.number = 23,  // the Dark Guards' beat and statue 3
         .puts = {{Guard[0], {12}},
                  {Guard[1], {57}},
                  {t.wall, {4, 10, 11, 13, 14, 15, 16, 19, 20, 22, 23, 24, 25, 35, 37, 38, 40, 41, 43, 46, 47, 49, 50,
                            55, 56, 58, 59, 67}}},
         .more = standingStatue(3)},
        {.number = 26,  // Angler's chamber
         .puts = {{invisible, {10, 16, 21, 23, 38, 42, 47, 48, 50, 51, 55, 61}}}},
        {.number = 27, .puts = {{MasterDoor, {27}}, {figure, fourFigures}}},
        {.number = 32,  // where Wimbley is held
         .puts = {{Wimbley, {49}}, {FirePit, {38, 42}}}},
    };
}

// The scouts are counted afresh, and a side door once opened stays open.
void AnglerFortress::afterLayout() {
    PlasmaCount = 0;
    ScoutCount = static_cast<std::int16_t>(grid.count(tiles.scout));
    const std::int16_t* open = doorFlag(RoomNumber);
    if (open && *open != 0) grid.clearEvery(sidedoor1);
}

// ---- Bumps

std::vector<BumpRow> AnglerFortress::buildBumps() {
    const DungeonTiles& t = tiles;
    constexpr int kLeftOnly = overworld::kLeft.bit;
    constexpr int kUpOnly = overworld::kUp.bit;
    constexpr int kSideways = overworld::kLeft.bit | overworld::kRight.bit;
    auto says = [this](const char* text, const char* title) {
        return [this, text, title](const Heading&, int) {
            engine().message(text, title);
            return After::Go;
        };
    };
    auto talk = [this](void (AnglerFortress::*chat)()) {
        return [this, chat](const Heading&, int) {
            (this->*chat)();
            return After::Done;
        };
    };
    const auto waterTunnel = says("This must be the water tunnel to Squirrel Lake that Angler uses.", kPellam);
    return {
        {.kind = t.key, .rule = &AnglerFortress::takeRoomKey},
        {.kind = sidedoor1, .ways = kLeftOnly, .rule = &AnglerFortress::openSideDoor},
        {.kind = MasterDoor, .ways = kLeftOnly, .rule = &AnglerFortress::openMasterDoor},
        {.kind = ForceField, .ways = kUpDown, .rule = &AnglerFortress::touchForceField},
        {.kind = t.rock, .rule = &AnglerFortress::pushFortressRock},
        {.kind = bridge[1], .ways = kSideways, .rule = &AnglerFortress::crossBridge},
        {.kind = tapestry,
         .rule =
             [this](const Heading&, int) {
                 if (RoomNumber == 11) engine().message("Align the rocks diagonally as shown here.", "Engraving");
                 return After::Go;
             }},
        {.kind = H2o[1], .ways = kUpOnly, .rule = waterTunnel},
        {.kind = H2o[0],
         .ways = kUpOnly,
         .rule = [this, waterTunnel](const Heading& h, int T) { return RoomNumber == 15 ? waterTunnel(h, T) : After::Go; }},
        {.kind = t.block, .ways = kDownOnly, .rule = &DungeonScreen::exitTile},
        {.kind = DarkOne[0], .rule = talk(&AnglerFortress::TalkWithDarkOne)},
        {.kind = DarkOne[1], .rule = talk(&AnglerFortress::TalkWithDarkOne)},
        {.kind = Spirit, .ways = kUpOnly, .rule = &DungeonScreen::meetHost},
        {.kind = UnLocker, .ways = kUpOnly, .rule = talk(&AnglerFortress::OpenFinalDoor)},
        {.kind = gameboard, .rule = talk(&AnglerFortress::Play_Game_Against_Computer)},
        {.kind = Wimbley, .rule = talk(&AnglerFortress::Save_Wimbley)},
    };
}

After AnglerFortress::takeRoomKey(int T) {
    if (std::int16_t* taken = keyFlag(RoomNumber)) *taken = 1;
    return takeKey(T);
}

// Each side door takes a key of its own; a key is spent only on a door.
After AnglerFortress::openSideDoor(int T) {
    if (KeyCount < 1) return After::Go;
    sub16(KeyCount, 1);
    if (std::int16_t* open = doorFlag(RoomNumber)) *open = 1;
    engine().playSound(kOpenLock);
    grid.clear(T);
    return After::Done;
}

After AnglerFortress::openMasterDoor(int T) {
    if (gs().HasMasterKey == 0) {
        engine().message("Hmmm, this odd looking door says 'Master Key Required'.", kPellam);
        return After::Go;
    }
    engine().message("This door requires the master key. Heh, I'm glad I have it.", kPellam);
    engine().playSound(kOpenLock);
    grid.clear(T);
    return After::Done;
}

After AnglerFortress::touchForceField() {
    sub16(gs().HP, 50);
    engine().playSoundWait("Sound/1bolt.wav");
    engine().playSound(kBump);
    return After::Go;
}

// The push is heard, and the hero pauses, whether the rock moves or not; a
// rock pushed into water fills it.
After AnglerFortress::pushFortressRock(const Heading& h, int T) {
    constexpr overworld::Guard kPushReach{18, 53, 3, 68};
    if (!kPushReach.allows(h, HeroCell)) return After::Go;
    const int B = T + h.delta;
    engine().playSound("Sound/1push.WAV");
    engine().pause(70);
    if (grid.holds(B, H2o[0]) || grid.holds(B, H2o[1])) {
        engine().playSound("Sound/1water.WAV");
        grid.clear(B);
        grid.clear(T);
        moveHero(T);
        return After::Done;
    }
    if (floor(B)) {
        grid.place(B, tiles.rock);
        grid.clear(T);
    }
    return After::Go;
}

// Over a bridge laid across the river the hero lands two cells on.
After AnglerFortress::crossBridge(const Heading& h, int /*T*/) {
    const int landing = HeroCell + 2 * h.delta;
    if (Grid::inRange(landing)) moveHero(landing);
    return After::Done;
}

// Walking right at the west wall of room 22, a scout's cry hints at the lever.
After AnglerFortress::beforeKeyDown(int key) {
    if (key == key::Right && RoomNumber == kLeverRoom && HeroCell == kLeverCell)
        engine().message("The wall! The Wall!", "Scout");
    return After::Go;
}

void AnglerFortress::afterKeyDown(int /*key*/) { BeginBossFight(); }

// ---- Key-up: the entry check, the swing and the bomb

// Four bombs are needed, one for each statue: without them the hero turns
// back at his first key release, until the first statue has fallen.
After AnglerFortress::beforeKeyUp(int /*key*/) {
    if (gs().BombCount > 3 || StatueDown[0] != 0) return After::Go;
    engine().message("I think there is something I need that I do not have. I better go.", kPellam);
    engine().playSound("Sound/1steps.wav");
    silence(shopsong);
    handBack();
    return After::Done;
}

After AnglerFortress::swingAt(int T) {
    if (grid.holds(T, Angler[0])) return blowToAngler(T);
    if (RoomNumber == kLeverRoom && HeroCell == kLeverCell && T == kLeverWall) pullLever();
    if (grid.holds(T, tiles.injscout)) sub16(ScoutCount, 1);
    return After::Go;
}

// The lever in the west wall of room 22 turns bridge 1 across the river and back.
void AnglerFortress::pullLever() {
    engine().playSound(kOpenLock);
    const int cell = kBridgeCell[1];
    const bool along = grid.holds(cell, bridge[0]);
    grid.place(cell, bridge[along ? 1 : 0]);
    BridgeSet[1] = along ? 1 : 0;
}

void AnglerFortress::bombAt(int T) {
    for (int n = 0; n < kStatues; ++n)
        if (grid.holds(T, statue(n).kind)) {
            DestroyStatue(n);
            return;
        }
}

// ---- The main tick

void AnglerFortress::mainTick() {
    roomThirteenOpens();
    if (Guard_Walk()) return;
    Move_Fire_Ball();
    if (engine().random().whole(100) > 76) Blink_DarkOne();
    showCounters();
    if (leftBecauseDead()) return;
    drawHealth();
    if (!enemyWalk(walkers_)) return;
    roomOneKey();
    roomElevenKey();
    plasma();
    explosions();
}

// With its eight scouts beaten, room 13 opens to the south.
void AnglerFortress::roomThirteenOpens() {
    if (RoomNumber != 13 || ScoutCount != 0 || RoomDoorOpen[13] != 0) return;
    engine().playSoundWait(kSolve);
    RoomDoorOpen[13] = 1;
    grid.clear(67);
}

// The Dark Guards of room 23 walk their beats, 12-21-30 and 39-48-57, one
// guard of each picture a tick; a guard who would step onto the hero
// catches him and throws him out. True when he was caught.
bool AnglerFortress::Guard_Walk() {
    if (guardStep(Guard[0], {12, 21, 39, 48}, {21, 30, 48, 57}, {30, 57}, Guard[1])) return true;
    return guardStep(Guard[1], {21, 30, 48, 57}, {12, 21, 39, 48}, {12, 39}, Guard[0]);
}

bool AnglerFortress::guardStep(TemplateId walking, const int (&from)[4], const int (&to)[4], const int (&turnAt)[2],
                               TemplateId turned) {
    const int at = grid.find(walking);
    if (at < 0) return false;
    if (at == turnAt[0] || at == turnAt[1]) {
        grid.place(at, turned);
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (from[i] != at) continue;
        if (to[i] == HeroCell) {
            engine().message("Who are you?", "Dark Guard");
            engine().message("I...", kPellam);
            engine().playSound("Sound/1warp.wav");
            handBack();
            return true;
        }
        grid.clear(at);
        grid.place(to[i], walking);
        return false;
    }
    return false;
}

// The fireball of rooms 6 and 14 circles its block of walls; it burns the
// hero standing in its way, but passes over him while he swings.
void AnglerFortress::Move_Fire_Ball() {
    constexpr int kRing = static_cast<int>(std::size(kFireRing));
    for (int c = 0; c < Grid::kCells; ++c) {
        if (!grid.holds(c, FireBall)) continue;
        const int* here = std::find(std::begin(kFireRing), std::end(kFireRing), c);
        if (here == std::end(kFireRing)) return;
        const int next = kFireRing[(here - std::begin(kFireRing) + 1) % kRing];
        if (grid.holds(next, tiles.man)) {
            engine().playSoundWait(kBump);
            gs().HP = 0;
            return;
        }
        grid.clear(c);
        grid.place(next, FireBall);
        return;
    }
}

// Room 1's key appears once its three scouts are beaten, and only once.
void AnglerFortress::roomOneKey() {
    if (RoomNumber != 1 || ScoutCount >= 1 || !floor(55) || RoomKeyTaken[1] != 0) return;
    grid.place(55, tiles.key);
    engine().playSound(kSolve);
}

// Room 11's key appears with three rocks on the tapestry's diagonal.
void AnglerFortress::roomElevenKey() {
    if (RoomNumber != 11 || !floor(16) || RoomKeyTaken[11] != 0) return;
    for (int c : {31, 41, 51})
        if (!grid.holds(c, tiles.rock)) return;
    engine().playSound(kSolve);
    grid.place(16, tiles.key);
}

// The plasma emitters of room 20: a bolt kills the hero it reaches, whatever
// he is doing; at most three fly at once.
void AnglerFortress::plasma() {
    moveBolt(PlasmaUp, 9, -9);
    moveBolt(Plasma_Down, 13, 9);
    moveBolt(Plasma_Down, 9, 9);
    for (int c = 0; c < Grid::kCells; ++c) {
        const bool down = grid.holds(c, emiter[0]);
        if (!down && !grid.holds(c, emiter[1])) continue;
        const int muzzle = c + (down ? 9 : -9);
        if (PlasmaCount > 2 || !floor(muzzle)) return;
        grid.place(muzzle, down ? Plasma_Down : PlasmaUp);
        add16(PlasmaCount, 1);
        if (!down) engine().playSound("Sound/2shoot.wav");  // the emitter below is the one heard
    }
}

// The first bolt of its kind in cells `from`..62 flies one cell on.
bool AnglerFortress::moveBolt(TemplateId bolt, int from, int delta) {
    for (int c = from; c <= 62; ++c) {
        if (!grid.holds(c, bolt)) continue;
        const int next = c + delta;
        if (HeroCell == next) {
            gs().HP = 0;
            engine().playSound(kBump);
        }
        grid.clear(c);
        if (floor(next))
            grid.place(next, bolt);
        else
            sub16(PlasmaCount, 1);
        return true;
    }
    return false;
}

// An explosion burns through five pictures, booming in the first three, and
// leaves floor.
void AnglerFortress::explosions() {
    for (int c = 0; c < Grid::kCells; ++c) {
        for (int stage = 0; stage < 5; ++stage) {
            if (!grid.holds(c, explode[static_cast<std::size_t>(stage)])) continue;
            if (stage == 4) {
                grid.clear(c);
            } else {
                grid.place(c, explode[static_cast<std::size_t>(stage + 1)]);
                if (stage < 3) engine().playSound(kBoom);
            }
            break;
        }
    }
}

}  // namespace pellam::dungeons

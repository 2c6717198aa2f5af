// Serpant's cave: ten rooms numbered 9 x column + row, north +1 and east +9
// (rooms 2 and 11 are never reached); side passages only at cells 27 and 35. The way leads from the toggles of room 0 past the
// Channeler, the switch, the cannon, the key and the pits to Serpant in room 4.
#include "dungeons/serpant_lair.h"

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
constexpr DungeonDesign kCave{
    .screen = "frmSerpant",
    .caption = "Serpant Cave",
    .rooms = {.start = 0, .north = 1, .south = -1, .west = -9, .east = 9, .topBelow = 10, .bottomAbove = 61,
              .stepOnAfterSide = true},
    .tickMs = 500,
    .theme = "MIDI/castle.mid",
    .bossTune = "MIDI/serpant.mid",
    .bossChannel = "serpantsong",
    .themeLoop = ThemeLoop::ClosedForBossFight,
    .bossLoop = BossLoop::WhileFight,
};

constexpr const char* kOpenLock = "Sound/1openlock.wav";
constexpr const char* kBoom = "Sound/1boom.wav";
constexpr const char* kShoot = "Sound/2shoot.wav";

constexpr int kSerpantRoom = 4;
constexpr int kPitRoom = 12;
constexpr int kHead = 4;    // Serpant's head rises here
constexpr int kBody = 13;   // and his body spits from here
constexpr int kSpit = 22;   // where his fireball starts to fall
constexpr int kEntry = 67;  // the hero comes in on this cell of Serpant's room
// The pits of room 12, in the order the right one is drawn from.
constexpr int kPits[] = {10, 16, 55, 61};
// A wrong drop points the right pit here, where no pit lies.
constexpr int kNoPit = 67;
// How far from the edge the hero must stand to drop a rock into a pit.
constexpr overworld::Guard kRockReach{19, 52, 4, 68};
}  // namespace

SerpantScreen::SerpantScreen(Game& game) : DungeonScreen(game, kCave) {
    declare("SwitchOn", SwitchOn);
    declare("WallBlown", WallBlown);
    declare("PitDoorOpen", PitDoorOpen);
    declare("RightPit", RightPit);
    declare("CannonBusy", CannonBusy);
    declare("CannonStep", CannonStep);
    declare("CannonCell", CannonCell);
    declare("ShotInFlight", ShotInFlight);
    rooms_ = buildRooms();
    bumps_ = buildBumps();
    walkers_ = {{.kind = tiles.scout}, {.kind = tiles.injscout}};
    SerpantTimer.onTick = [this] { SerpantTimerTick(); };
}

void SerpantScreen::onLoadDungeon() { KeyCount = 0; }

std::vector<RoomPlan> SerpantScreen::buildRooms() {
    const DungeonTiles& t = tiles;
    return {
        toggleRoom({.plateA = {24, 47}, .plateB = {20, 51}, .also = {{t.scout, {31}}}}),
        {.number = 1,  // the Channeler bars the way east
         .puts = {{t.shopman, {35}}, {t.wall, {4}}, {t.scout, {19, 37, 55}}, {t.wall, {10, 28, 32, 39, 46, 50}}}},
        {.number = 3,  // the key's lock in a wall, and the door the switch opens
         .puts = {{t.img, {4, 35}},
                  {t.wall, {27, 67}},
                  {statue, {29, 33, 47, 51}},
                  {t.wall, run(19, 25)},
                  {t.locked, {22}}},
         .more = [this] { grid.place(4, SwitchOn != 0 ? tiles.img : tiles.door); }},
        {.number = kSerpantRoom,  // a moat of pits below Serpant's hole; no way out while he lives
         .puts = {{pit, {38, 39, 40, 41, 42, 11, 20, 29, 15, 24, 33}}, {t.wall, {27, 35, 4, 67}}},
         .more = [this] { SerpantTimer.start(); }},
        {.number = 10,  // the Channeler's warning
         .puts = {{t.img, {35, 27}}, {t.wall, {4, 67, 13, 29, 31, 33, 40, 58}}, {t.shopman, {25}}}},
        {.number = kPitRoom,  // one of four pits opens the side door
         .puts = {{pit, {10, 16, 55, 61}},
                  {t.rock, {11, 15, 19, 25, 46, 52, 56, 60}},
                  {t.img, {27, 35}},
                  {t.wall, {4, 67}}},
         .more =
             [this] {
                 if (PitDoorOpen == 0) {
                     grid.place(27, sidedoor);
                     grid.place(31, tiles.shopman);
                 }
                 drawRightPit();
             }},
        {.number = 19,  // the switch behind invisible walls
         .puts = {{invisible, {12, 16, 19, 22, 23, 29, 33, 38, 40, 41, 52, 56, 58, 59}},
                  {t.img, {27}},
                  {t.wall, {35, 67}}},
         .more = [this] { grid.place(10, switchPic[SwitchOn != 0 ? 1 : 0]); }},
        {.number = 20,  // four old cannons; one faces the cracked wall
         .puts = {{cannonright, {19, 28, 37, 46}}, {t.wall, {10, 55}}},
         .more = [this] { grid.place(35, WallBlown != 0 ? tiles.img : Cracked); }},
        {.number = 21,
         .puts = {{invisible, {29, 30, 32, 33, 34, 37, 48, 49, 50, 55, 59}},
                  {t.scout, {10, 12, 14, 16}},
                  {t.wall, {11, 13, 15, 17}},
                  {t.img, {27}},
                  {t.wall, {4, 35}}}},
        {.number = 29,  // the key, lying again on every visit
         .puts = {{t.scout, {10, 12, 14, 16, 55, 57, 59, 61}},
                  {t.wall, {21, 22, 23, 30, 39, 40, 41}},
                  {t.wall, {4, 35, 67}}},
         .more =
             [this] {
                 if (KeyCount == 0) grid.place(31, tiles.key);
             }},
    };
}

void SerpantScreen::drawRightPit() {
    RightPit = static_cast<std::int16_t>(kPits[engine().random().whole(4)]);
}

std::vector<BumpRow> SerpantScreen::buildBumps() {
    const DungeonTiles& t = tiles;
    const int left = overworld::kLeft.bit;
    return {
        {.kind = t.rock, .rule = &SerpantScreen::dropRock},
        {.kind = t.locked, .ways = overworld::kUp.bit, .rule = &SerpantScreen::tryLock},
        {.kind = t.key, .ways = left, .rule = &DungeonScreen::takeKey},
        {.kind = switchPic[0], .ways = left, .rule = &SerpantScreen::switchOn},
        {.kind = switchPic[1], .ways = left, .rule = &SerpantScreen::switchOff},
        {.kind = cannonright, .ways = left, .rule = &SerpantScreen::inspectCannon},
        {.kind = Cracked,
         .ways = overworld::kRight.bit,
         .rule =
             [this](const Heading&, int) {
                 engine().message("This wall looks cracked.", kPellam);
                 return After::Go;
             }},
        {.kind = t.metalman[0], .rule = &DungeonScreen::flipToggle},
        {.kind = t.metalman[1], .rule = &DungeonScreen::flipToggle},
        {.kind = t.shopman, .rule = &DungeonScreen::meetHost},
        {.kind = t.block, .ways = kDownOnly, .rule = &DungeonScreen::exitTile},
    };
}

// ---- Bumps

// A rock moves only into a pit right behind it, and falls in; the hero
// steps into its cell before he says what came of it. Only the right pit
// opens the side door, and after a wrong drop none does until the room is
// laid out again.
After SerpantScreen::dropRock(const Heading& h, int T) {
    if (!kRockReach.allows(h, HeroCell) || !grid.holds(T + h.delta, pit)) return After::Go;
    grid.clear(T);
    moveHero(T);
    if (T + h.delta == RightPit) {
        engine().playSound("Sound/2droprock.wav");
        grid.clear(27);
        PitDoorOpen = 1;
        engine().message("Hey, it opened the door!", kPellam);
    } else {
        engine().playSound("Sound/1droprock.wav");
        engine().message("Rats, better go out and come back later.", kPellam);
        RightPit = kNoPit;
    }
    return After::Done;
}

// No key (or a count below one, set by hand) opens nothing.
After SerpantScreen::tryLock(int T) {
    if (KeyCount < 1) {
        engine().message("Great. Another door that requires a key.", kPellam);
        return After::Go;
    }
    return openLock(T);
}

// Throwing the switch on ends the key press, so the same press does not
// throw it off again.
After SerpantScreen::switchOn(int T) {
    engine().playSound(kOpenLock);
    SwitchOn = 1;
    grid.place(T, switchPic[1]);
    engine().message("Hmmmm...", kPellam);
    return After::Done;
}

After SerpantScreen::switchOff(int T) {
    engine().playSound(kOpenLock);
    SwitchOn = 0;
    grid.place(T, switchPic[0]);
    return After::Go;
}

After SerpantScreen::inspectCannon(int T) {
    CannonStep = 0;
    CannonCell = sat16(T);
    engine().message("Woa, what a weird looking cannon. I wonder what it used to be used for.", kPellam);
    if (engine().askYesNo("There is a switch here. Press it?", kPellam) == Answer::Yes) zCannonFire();
    return After::Done;
}

// One step of a cannon shot: the hero is pushed aside and down, the shot
// flies six cells east and blows a cracked wall in the seventh. The moves and
// the shot overwrite whatever the cells show.
void SerpantScreen::zCannonFire() {
    add16(CannonStep, 1);
    CannonBusy = 1;
    const int C = CannonCell;
    const int step = CannonStep;
    if (step == 1) {
        moveHero(HeroCell + 2);
    } else if (step == 2) {
        moveHero(HeroCell + 9);
    } else if (step == 3) {
        engine().playSound(kShoot);
        grid.place(C + 1, FireBallRight);
    } else if (step >= 4 && step <= 8) {
        grid.clear(C + step - 3);
        grid.place(C + step - 2, FireBallRight);
    } else if (step == 9) {
        grid.clear(C + 6);
        if (grid.holds(C + 7, Cracked)) {
            engine().playSoundWait(kBoom);
            grid.clear(C + 7);
            engine().message("Wow! It blew right through the wall!", kPellam);
            WallBlown = 1;
        }
        CannonBusy = 0;
    } else {
        // A count outside the shot's nine steps (only a hand-set one) ends it,
        // or the keys would stay dead for good.
        CannonBusy = 0;
    }
}

// The Channeler chants a different line in each of his rooms; the
// microphone lets him sing the hero past in room 1.
void SerpantScreen::BuyStuff() {
    if (RoomNumber == 1) {
        if (gs().HasMicrophone != 0) {
            engine().message("Sut ave ave avinu... you have a tool for song... eva ... pass...", "Channeler");
            grid.clearEvery(tiles.shopman);
        } else {
            engine().message("Univa eva eva tus... you shalln't pass... ", "Channeler");
        }
    } else if (RoomNumber == 10) {
        engine().message("Eva eva eus... beware of the invisible walls that trick and scare... eva.", "Channeler");
    } else if (RoomNumber == kPitRoom) {
        engine().message(
            "Eva... Push a rock... Uva... If you've pushed the right one... anivu... passage will be granted.",
            "Channeler");
    }
}

// ---- Keys

// A cannon shot under way takes no key at all. Otherwise, in Serpant's room,
// the swing that starts right under his falling fireball bats it back.
After SerpantScreen::beforeKeyDown(int keyCode) {
    if (CannonBusy != 0) return After::Done;
    if (keyCode == key::Space && RoomNumber == kSerpantRoom && grid.holds(HeroCell - 9, sfire[0]))
        grid.place(HeroCell - 9, sfire[1]);
    return After::Go;
}

After SerpantScreen::beforeKeyUp(int /*key*/) { return CannonBusy != 0 ? After::Done : After::Go; }

// ---- Ticks

void SerpantScreen::mainTick() {
    showCounters();
    if (CannonBusy != 0) zCannonFire();
    if (leftBecauseDead()) return;
    drawHealth();
    serpantRises();
    if (!enemyWalk(walkers_)) return;
    toggleRiddle();
}

// Serpant comes up out of his hole once the hero has stepped off the entry
// cell (which then closes behind him), speaks, and spits whenever his body
// shows him ready to.
void SerpantScreen::serpantRises() {
    if (RoomNumber != kSerpantRoom || HeroCell == kEntry || grid.holds(kBody, serpantpic[2])) return;
    if (grid.holds(kHead, tiles.wall)) {
        grid.place(kHead, serpantpic[0]);
        grid.place(kEntry, tiles.wall);
    } else if (grid.holds(kHead, serpantpic[0])) {
        grid.place(kHead, serpantpic[2]);
    } else if (grid.holds(kHead, serpantpic[2])) {
        serpantSpeaks();
    } else if (grid.holds(kHead, serpantpic[1]) && grid.holds(kBody, serpantpic[3])) {
        engine().playSound(kShoot);
        grid.place(kSpit, sfire[0]);
        ShotInFlight = 1;
        grid.place(kBody, serpantpic[2]);
    }
}

// The theme is stopped; its Done hands over to Serpant's tune. A theme that
// was not playing raises no Done, so his tune starts here instead.
void SerpantScreen::serpantSpeaks() {
    SerpantTimer.stop();
    engine().message(
        "Ssssooo... you the one whossse caussssing all thissss trouble. My name'sss Ssserpant, ssspelled with an a. "
        "Bring it on, chipmunk, make my day.",
        "Serpant");
    BossFightOn = 1;
    const bool themePlaying = shopsong.isPlaying();
    shopsong.stop();
    if (!themePlaying) bossSong.play();
    SerpantTimer.start();
    grid.place(kHead, serpantpic[1]);
    grid.place(kBody, serpantpic[2]);
}

// Every 200 ms, in Serpant's room only: half the time he gets ready to spit
// (unless a fireball is out, which then waits a tick); the fireball moves.
void SerpantScreen::SerpantTimerTick() {
    if (RoomNumber != kSerpantRoom) return;
    if (engine().random().whole(2) == 0) {
        if (floor(kBody) || ShotInFlight != 0) return;
        grid.place(kBody, serpantpic[3]);
    }
    if (ShotInFlight != 0) moveFireball();
}

// Each move ends the scan, so a fireball moves once a tick. A flight whose
// fireball is gone from the grid is over, or Serpant would never spit again.
void SerpantScreen::moveFireball() {
    for (int i = 0; i < Grid::kCells; ++i) {
        if (grid.holds(i, sfire[0]) && fireballFalls(i)) return;
        if (grid.holds(i, sfire[1]) && fireballRises(i)) return;
    }
    if (grid.find(sfire[0]) < 0 && grid.find(sfire[1]) < 0) ShotInFlight = 0;
}

// The falling fireball at i: true when the tick ends here. It hurts the hero
// only while he stands right below it; while he swings it waits above him.
// Over the pit it lands on whatever lies beyond, the hero too, without harm;
// he is drawn again once it moves on, so he never vanishes under it.
bool SerpantScreen::fireballFalls(int i) {
    auto leave = [&] {
        if (i == HeroCell) {
            grid.place(i, tiles.man);
        } else {
            grid.clear(i);
        }
    };
    auto spent = [&] {
        leave();
        ShotInFlight = 0;
    };
    const int below = i + 9;
    if (i == kEntry || !Grid::inRange(below)) {
        spent();
        return true;
    }
    if (grid.holds(below, tiles.wall)) {
        spent();
        return false;
    }
    if (grid.holds(below, pit)) {
        if (!Grid::inRange(i + 18)) {
            spent();
            return true;
        }
        leave();
        grid.place(i + 18, sfire[0]);
        return true;
    }
    if (grid.holds(below, tiles.man)) {
        hurtHero(25, "Sound/1bump.wav");
        spent();
        return true;
    }
    if (!floor(below)) return false;
    leave();
    grid.place(below, sfire[0]);
    return true;
}

// The fireball batted back at i: over the pit, up the hole, into Serpant.
// One that meets anything else is spent.
bool SerpantScreen::fireballRises(int i) {
    const int above = i - 9;
    grid.clear(i);
    if (grid.holds(above, serpantpic[2])) {
        ShotInFlight = 0;
        beatSerpant();
        return true;
    }
    const int landing = grid.holds(above, pit) ? i - 18 : above;
    if (floor(landing)) {
        grid.place(landing, sfire[1]);
    } else {
        ShotInFlight = 0;
    }
    return true;
}

// Serpant's fall: the torch he drops, and the hero out of the cave, whose
// entrance caves in behind him.
void SerpantScreen::beatSerpant() {
    state::GameState& s = gs();
    grid.place(kBody, boom);
    engine().playSoundWait(kBoom);
    engine().message("How wasss my sssecret exsssposssed???", "Serpant");
    grid.clear(kBody);
    grid.place(kHead, boom);
    engine().message("Through my wiffle bat!", kPellam);
    engine().playSoundWait(kBoom);
    engine().playSoundWait(kBoom);
    grid.clear(kHead);
    BossFightOn = 0;
    bossSong.stop();
    silence(bossSong);
    s.DefeatedSerpant = 1;
    engine().message("Wha...? He dropped an everburning torch! Now I can burn stuff, woo-hoo!", kPellam);
    s.HasTorch = 1;
    engine().message("Now to get out of this slime hole.", kPellam);
    leaveAfterBossFalls();
}

}  // namespace pellam::dungeons

// The dungeon framework: furniture, room layout and passage, the step and
// its bump table, the swing, the enemy walk, the status strip, leaving and
// the music loops. See dungeon_screen.h for how a dungeon is written on it.
#include "dungeons/dungeon_screen.h"

#include "engine/engine.h"
#include "engine/int16.h"
#include "engine/keys.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "state/health_bar.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kDown;
using overworld::kHeadings;
using overworld::kLeft;
using overworld::kRight;
using overworld::kEnemyReach;
using overworld::kEnemyWays;
using overworld::kStrikeReach;
using overworld::kUp;

namespace {
// Twips, as in the rectangles below. The grid ends at 240 + 4815 = 5055, so a strip at 5130 leaves
// a gap of 75 under it.
constexpr Color kStripText{255, 255, 255};
constexpr int kStripY = 5130;

Font stripFont() { return {.name = "MS Sans Serif", .points = 9.75, .bold = true}; }

// A kind whose art lies in assets/art/<folder>/<name>.
TemplateId kindIn(TemplateSet& set, const std::string& folder, const std::string& name) {
    // The kind is registered under its bare name and the folder goes into the art path alone, so
    // the same name can stand for different art in two dungeons.
    return set.add(name, folder + "/" + name);
}
}  // namespace

DungeonTiles::DungeonTiles(const overworld::PlaceScreen& place, TemplateSet& set, const DungeonDesign& design)
    : img(place.img), man(place.man), block(place.block), shopman(place.shopman) {
    auto own = [&](const char* name) { return kindIn(set, design.screen, name); };
    auto shared = [&](const char* name) { return kindIn(set, "dungeon", name); };
    wall = own(design.wall);
    // An unarmed dungeon stops here, so the ids below keep their default value and metalman stays
    // empty. Code that indexes metalman or tests for a scout must first know that the design is
    // armed.
    if (!design.armed) return;
    batup = shared("batup");
    scout = own("scout");
    injscout = own("injscout");
    key = shared("key");
    locked = shared("locked");
    door = shared("door");
    rock = shared("rock");
    metalman = set.addFamily("metalman", design.metalmanArt, design.metalmanCount);
}

// design_ is declared first because tiles, strip_, Timer1 and bossSong are all initialised from
// it, in that order. The body below runs after them, so it can already hook up the timer and the
// channel.
DungeonScreen::DungeonScreen(Game& game, const DungeonDesign& design)
    : PlaceScreen(game, {.name = design.screen,
                         .heroArt = "dungeon/man",
                         .exitArt = "dungeon/block",
                         .hostArt = std::string(design.screen) + "/shopman",
                         .quietBeforeSteps = design.quietBeforeSteps}),
      design_(design),
      tiles(*this, templates, design) {
    window = {.width = 5790, .height = design.height, .caption = design.caption, .back = design.backdrop,
              .titleBar = true};
    hasGrid = true;
    grid.setOrigin({240, 240});
    declare("RoomNumber", RoomNumber);
    declare("HeroCell", HeroCell);
    declare("Facing", Facing);
    if (design.armed) {
        declare("KeyCount", KeyCount);
        declare("ToggleCount", ToggleCount);
        declare("BossFightOn", BossFightOn);
    }
    Timer1.onTick = [this] { mainTick(); };
    bossSong.onDone = [this] {
        // Closing a channel on purpose can also end its tune. Without this test a silenced boss
        // tune would be taken for one that had played out, and could be started again.
        if (!silencing(bossSong)) bossTuneEnded();
    };
}

// Runs from the initialiser of strip_, before the constructor's body, so it may rely on design_
// but on nothing the body sets. The pointers it leaves null tell the ticks which controls this
// strip lacks.
DungeonScreen::StatusStrip DungeonScreen::buildFurniture() {
    add({.name = "Shape1", .kind = ControlKind::Shape, .rect = {240, 240, 5415, 4815}, .back = design_.floor});
    add({.name = "coor", .kind = ControlKind::Grid, .rect = {240, 240, 5415, 4815}});
    auto label = [this](const char* name, int x, int w, const char* caption) {
        add({.name = name,
             .kind = ControlKind::Label,
             .rect = {x, kStripY + 60, w, 255},
             .caption = caption,
             .fore = kStripText,
             .transparent = true,
             .font = stripFont()});
    };
    auto picture = [this](const char* name, int x) {
        // Made before its control: GCC 12 warns of an uninitialised font
        // when a call inside the initializer could throw after it.
        Picture art = makePicture(name, std::string("dungeon/") + name);
        add({.name = name, .kind = ControlKind::Image, .rect = {x, kStripY, 375, 375}, .picture = art});
    };
    if (design_.strip == Strip::Nothing) return {};
    label("Label1", 240, 495, "HP :");
    add({.name = "HealthBar",
         .kind = ControlKind::Surface,
         .rect = {780, kStripY + 60, 2175, 255},
         .back = {192, 192, 192},
         .border = true,
         .font = {.name = "MS Sans Serif", .points = 8.25}});
    if (design_.strip == Strip::HealthOnly) return {.HealthBar = &require("HealthBar")};
    picture("KeyPic", 3120);
    label(design_.keyCounter, 3540, 615, "0");
    picture("BombPic", 4320);
    label("lblBombNum", 4740, 615, "0");
    return {.HealthBar = &require("HealthBar"),
            .keyPicture = &require("KeyPic"),
            .keyCounter = &require(design_.keyCounter),
            .lblBombNum = &require("lblBombNum")};
}

// Dungeons call this and kinds from their own member initialisers. That works because the base,
// with design_ and templates, is complete before a derived class's members are built.
TemplateId DungeonScreen::kind(const std::string& name) { return kindIn(templates, design_.screen, name); }
std::vector<TemplateId> DungeonScreen::kinds(const std::string& name, int count) {
    return templates.addFamily(name, design_.screen + std::string("/") + name, count);
}

// ---- Load and layout

void DungeonScreen::onLoad() {
    shopsong.fileName = design_.theme;
    bossSong.fileName = design_.bossTune;
    RoomNumber = static_cast<std::int16_t>(design_.rooms.start);
    HeroCell = static_cast<std::int16_t>(design_.startCell);
    // Runs after the start room and cell are set, so a dungeon may override either, and before
    // room(), so the flags it resets are in place when the first layout reads them.
    onLoadDungeon();
    shopsong.open();
    shopsong.play();
    if (*design_.bossTune) bossSong.open();
    room();
    // The strip shows the hero's state from the first frame, not the first tick.
    showCounters();
    drawHealth();
    afterLoad();
}

void DungeonScreen::wallBorder() {
    for (int c = 0; c < Grid::kCells; ++c)
        if (onRoomBorder(c)) grid.place(c, tiles.wall);
}

// The frame every room starts from: the border, open at 4 and 67 in most dungeons.
void DungeonScreen::frame() {
    wallBorder();
    if (!design_.rooms.frameOpensNorthSouth) return;
    grid.clear(4);
    grid.clear(67);
}

// The order matters: beforeLayout still sees the old grid but the new RoomNumber, the room's cells
// go over the frame and may replace its walls, and the hero comes last so that nothing covers him.
// The first row with the right number wins; a second one with that number is never reached.
void DungeonScreen::room() {
    beforeLayout();
    grid.clearAll();
    frame();
    for (const RoomPlan& plan : rooms_) {
        if (plan.number != RoomNumber) continue;
        grid.put(plan.puts);
        if (plan.more) plan.more();
        break;
    }
    // A room that sends the hero out lays out nothing more.
    if (!loaded()) return;
    grid.place(HeroCell, man);
    // Recounted from the grid at each layout, so the count matches the plates just laid. From then
    // on flipToggle keeps it in step.
    if (design_.armed) ToggleCount = static_cast<std::int16_t>(grid.count(tiles.metalman[0]));
    afterLayout();
}

// ---- Keys

void DungeonScreen::onKeyDown(int keyCode, int /*shift*/) {
    // A key that reaches the game while a message box is open belongs to the box.
    if (engine().inModalCall()) return;
    if (beforeKeyDown(keyCode) == After::Done || !loaded()) return;
    // The bat picture stays until Space is released, when swing puts the man back and strikes.
    if (keyCode == key::Space && design_.armed) grid.place(HeroCell, tiles.batup);
    for (const Heading& h : kHeadings)
        if (h.key == keyCode && walk(h) == After::Done) return;
    if (loaded()) afterKeyDown(keyCode);
}

// Facing changes before anything can refuse the move. A hero stopped by a wall or a scout has
// still turned to it, and can then strike or bomb that cell.
After DungeonScreen::walk(const Heading& h) {
    Facing = h.name;
    if (passRoomEdge(h) == After::Done) return After::Done;
    return step(h);
}

// Done ends the key press; Go lets walk carry on with step. With the default steps, up from cell 4
// raises the room number by 1 and puts the hero on 4 + 63 = 67, the same column in the bottom row.
// Down from 67 brings him back to 4.
After DungeonScreen::passRoomEdge(const Heading& h) {
    const RoomSteps& r = design_.rooms;
    auto pass = [&](int roomStep, int newCell) {
        // Number and cell must both be set before room(), which reads them to choose the row and
        // place the hero.
        add16(RoomNumber, roomStep);
        HeroCell = sat16(newCell);
        room();
    };
    if (h.key == kUp.key && HeroCell < r.topBelow) {
        pass(r.north, HeroCell + 63);
        return After::Done;
    }
    if (h.key == kDown.key && HeroCell > r.bottomAbove) {
        pass(r.south, HeroCell - 63);
        return After::Done;
    }
    if (!r.sidePassages) return After::Go;
    // With stepOnAfterSide, right from 35 lays out the new room with the hero on 27, and the same
    // key press then tries the step to 28.
    const After then = r.stepOnAfterSide ? After::Go : After::Done;
    if (r.wholeSideColumns) {
        // The corners refuse a side step before any passage is looked at.
        if ((h.key == kLeft.key && HeroCell < 1) || (h.key == kRight.key && HeroCell > 70)) return After::Done;
        // The range test comes along because a cell number off the grid can pass the column test
        // too: 81 % 9 is 0. Inside the grid, left from 18 arrives on 26, and right from 26 arrives
        // on 18.
        if (h.key == kLeft.key && Grid::inRange(HeroCell) && HeroCell % 9 == 0) {
            pass(r.west, HeroCell + 8);
            return then;
        }
        if (h.key == kRight.key && Grid::inRange(HeroCell) && HeroCell % 9 == 8) {
            pass(r.east, HeroCell - 8);
            return then;
        }
        return After::Go;
    }
    if (h.key == kLeft.key && HeroCell == 27) {
        pass(r.west, 35);
        return then;
    }
    if (h.key == kRight.key && HeroCell == 35) {
        pass(r.east, 27);
        return then;
    }
    return After::Go;
}

// Bumps the target cell before moving. A rule that returns Go lets the later rows and then
// stepOnto see the cell as the rule left it, which is how a key is taken and its cell entered on
// one key press. Done keeps the hero where he is.
After DungeonScreen::step(const Heading& h) {
    const int P = HeroCell;
    if (h.key == kLeft.key && P < 1) return After::Done;
    if (h.key == kRight.key && P > 70) return After::Done;
    const int T = P + h.delta;
    // A hero put off the grid by hand bumps nothing off it.
    if (!Grid::inRange(T)) return After::Done;
    if (beforeBump(h, P) == After::Done || !loaded()) return After::Done;
    for (const BumpRow& row : bumps_) {
        if (!(row.ways & h.bit) || !grid.holds(T, row.kind)) continue;
        // A rule may unload the screen and still return Go, so loaded() is asked again before
        // another row or the step touches the grid.
        if (row.rule(*this, h, T) == After::Done || !loaded()) return After::Done;
    }
    stepOnto(T);
    afterStep();
    return After::Go;
}

void DungeonScreen::onKeyUp(int keyCode, int /*shift*/) {
    if (engine().inModalCall()) return;
    // The dungeon's hook comes before the armed test, so an unarmed dungeon still hears its
    // key-ups.
    if (beforeKeyUp(keyCode) == After::Done || !loaded() || !design_.armed) return;
    int T = 0;
    // No bomb count is looked at here: bombAt is called whatever the hero carries, as long as he
    // faces a cell within reach.
    if (keyCode == key::Ctrl && facingTarget(T)) bombAt(T);
    if (keyCode == key::Space) swing();
}

// T is written only when the result is true. Before the first arrow key Facing may match no
// heading, and then there is no target.
bool DungeonScreen::facingTarget(int& T) const {
    if (!Grid::inRange(HeroCell)) return false;
    for (const Heading& h : kHeadings) {
        if (Facing != h.name) continue;
        if (!kStrikeReach.allows(h, HeroCell)) return false;
        T = HeroCell + h.delta;
        return true;
    }
    return false;
}

// Every enemy of the scout kind takes two blows, one per swing.
void DungeonScreen::swing() {
    grid.place(HeroCell, man);
    int T = 0;
    if (!facingTarget(T)) return;
    if (swingAt(T) == After::Done || !loaded()) return;
    // The injured scout is tested before the healthy one. The other way round, a healthy scout
    // would be turned into an injured one and then removed by the same swing.
    if (grid.holds(T, tiles.injscout)) {
        engine().playSound("Sound/1pop.wav");
        grid.clear(T);
    }
    if (grid.holds(T, tiles.scout)) grid.place(T, tiles.injscout);
}

// ---- Shared bump rules

After DungeonScreen::takeKey(int T) {
    add16(KeyCount, 1);
    grid.clear(T);
    return After::Go;
}

// No key, no door: a count below one (only a hand-set one) opens nothing.
After DungeonScreen::openLock(int T) {
    if (KeyCount < 1) return After::Go;
    // Past the test above, the lock's cell is cleared and Go returned, so the hero walks in on
    // this key press. Without a key the lock still stands when stepOnto gets the cell.
    engine().playSound("Sound/1openlock.wav");
    sub16(KeyCount, 1);
    grid.clear(T);
    return After::Go;
}

// Both tests on B are needed. Pushed right from 53, B is 54, which is on the grid but in row 6
// instead of 5. Pushed left from 0, B is -1, and -1 / 9 rounds to row 0, so only the range test
// refuses it.
After DungeonScreen::pushRock(const Heading& h, int T) {
    const int B = T + h.delta;
    // A rock on the edge does not wrap round into the next row.
    const bool sameRow = h.delta == 9 || h.delta == -9 || B / Grid::kColumns == T / Grid::kColumns;
    if (!Grid::inRange(B) || !sameRow) return After::Go;
    // Asked before the floor test, since a cell that swallows rocks need not be floor.
    if (swallowRock(h, T, B)) return After::Go;
    if (!floor(B)) return After::Go;
    engine().playSound("Sound/1push.wav");
    engine().pause(70);
    grid.place(B, tiles.rock);
    grid.clear(T);
    return After::Go;
}

// The else keeps a bump to one flip; two separate tests would turn B into A and straight back.
// ToggleCount follows the plates showing A, and Done keeps the hero from stepping onto the plate.
After DungeonScreen::flipToggle(int T) {
    if (grid.holds(T, tiles.metalman[1])) {
        grid.place(T, tiles.metalman[0]);
        add16(ToggleCount, 1);
    } else if (grid.holds(T, tiles.metalman[0])) {
        grid.place(T, tiles.metalman[1]);
        sub16(ToggleCount, 1);
    }
    return After::Done;
}

After DungeonScreen::meetHost() {
    BuyStuff();
    return After::Done;
}

After DungeonScreen::exitTile() {
    leaveByExit();
    return After::Done;
}

// ---- Room 0 and its toggle riddle

RoomPlan DungeonScreen::toggleRoom(ToggleRoom room) const {
    // The frame may have opened 4 and 67, so they are walled again here. The room's own cells are
    // appended last and can replace anything in this list.
    RoomPlan plan{.number = 0,
                  .puts = {{tiles.wall, {4, 67}},
                           {tiles.block, {58}},
                           {tiles.metalman[0], room.plateA},
                           {tiles.metalman[1], room.plateB}},
                  .more = std::move(room.more)};
    plan.puts.insert(plan.puts.end(), room.also.begin(), room.also.end());
    return plan;
}

void DungeonScreen::toggleRiddle() {
    // The wall on 4 doubles as the mark that the riddle is unsolved: once it is cleared, later
    // ticks neither replay the sound nor close the way if a plate is flipped back. With the
    // default plates the count starts at 2, and flipping 20 and 51 brings it to 0.
    if (RoomNumber == 0 && grid.holds(4, tiles.wall) && ToggleCount == 0) {
        engine().playSound("Sound/1solve.wav");
        grid.clear(4);
    }
}

// ---- Ticks

void DungeonScreen::showCounters() {
    if (strip_.keyCounter) strip_.keyCounter->caption = std::to_string(KeyCount);
    if (strip_.lblBombNum) state::ShowBombCount(*strip_.lblBombNum, gs());
}

void DungeonScreen::drawHealth() {
    if (strip_.HealthBar)
        state::DrawHealthBar(*strip_.HealthBar, state::healthFraction(gs()), gs(), engine().host());
}

// True means the screen has been unloaded, so a tick must stop there. Unlike the two ways of
// leaving for good, this one does not call DestroyDungeon.
bool DungeonScreen::leftBecauseDead() {
    if (gs().HP >= 1) return false;
    silence(shopsong);
    engine().unload(*this);
    engine().show(frmgame());
    return true;
}

void DungeonScreen::hurtHero(int amount, const char* sound) {
    // This only lowers HP. Death is noticed when a tick next asks leftBecauseDead, so the rest of
    // the current tick may run with HP at zero or below.
    sub16(gs().HP, amount);
    if (sound) engine().playSound(sound);
}

// A refused move ends the whole scan, not just that enemy's turn: if a scout on 20 draws a blocked
// way, one on 40 gets no turn in this tick. A caller that ignores the result goes on even after a
// turn has asked to skip.
bool DungeonScreen::enemyWalk(const std::vector<Walker>& walkers) {
    for (int c = 0; c < Grid::kCells; ++c) {
        const Walker* w = nullptr;
        for (const Walker& candidate : walkers)
            if (grid.holds(c, candidate.kind)) {
                w = &candidate;
                break;
            }
        if (!w) continue;
        if (w->turn && !w->turn(c)) return false;
        if (!w->walks) continue;
        const Heading& way = kEnemyWays[engine().random().whole(4)];
        if (!kEnemyReach.allows(way, c)) return false;
        const int t = c + way.delta;
        // Tested before floor(t), because the hero's own cell holds his picture; the other order
        // would end the walk without a bite.
        if (t == HeroCell) {
            if (w->bite > 0) hurtHero(w->bite, w->hitSound);
            return false;
        }
        if (!floor(t)) return false;
        // The scan goes on from the next cell, so an enemy that stepped down
        // or right may be met, and moved, again in the same scan.
        grid.clear(c);
        grid.place(t, w->kind);
    }
    return true;
}

// ---- Leaving and music

void DungeonScreen::leaveForGood(MusicChannel& tune) {
    silence(tune);
    frmgame().DestroyDungeon();
    handBack();
}

void DungeonScreen::leaveAfterBossFalls() {
    engine().unload(*this);
    frmgame().DestroyDungeon();
    frmgame().PlaySong();
    engine().show(frmgame());
}

// Leaves the theme playing. What happens when it ends depends on themeLoop, which tuneEnded reads
// together with the flag set here.
void DungeonScreen::startBossFight() {
    BossFightOn = 1;
    bossSong.play();
}

// The theme loops; a theme closed on purpose (the fight, a way out) stays silent.
void DungeonScreen::tuneEnded() {
    if (design_.themeLoop == ThemeLoop::Never) return;
    if (design_.themeLoop == ThemeLoop::SilentInFight && BossFightOn != 0) return;
    if (design_.themeLoop == ThemeLoop::UntilBossFight && BossFightOn != 0) {
        bossSong.play();
        return;
    }
    if (design_.themeLoop == ThemeLoop::ClosedForBossFight && BossFightOn != 0) {
        silence(shopsong);
        bossSong.play();
        return;
    }
    // Reached with Always at any time, and with the other looping modes while BossFightOn is 0.
    replay(shopsong);
}

void DungeonScreen::bossTuneEnded() {
    if (design_.bossLoop == BossLoop::Never) return;
    // With WhileFight, setting BossFightOn back to 0 lets the tune play to its end and then stop,
    // without cutting it off.
    if (design_.bossLoop == BossLoop::WhileFight && BossFightOn == 0) return;
    replay(bossSong);
}

}  // namespace pellam::dungeons

// The great tree: fifteen rooms in three columns of five. A room's number is
// 9 x column + row, columns 0..2 from west to east and rows 0..4 from south
// to north; side passages only at cells 27 and 35.
#include "dungeons/tree_dungeon.h"

#include "engine/engine.h"
#include "engine/keys.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;

namespace {
constexpr DungeonDesign kTree{
    .screen = "frmTree",
    .caption = "Great Tree",
    .keyCounter = "Label2",
    .rooms = {.start = 0, .north = 1, .south = -1, .west = -9, .east = 9, .topBelow = 9, .bottomAbove = 62,
              .stepOnAfterSide = true},
    .tickMs = 500,
    .theme = "MIDI/tree.MID",
    .bossTune = "MIDI/snakskule.MID",
    .themeLoop = ThemeLoop::Always,
    .bossLoop = BossLoop::Always,
};

}  // namespace

TreeScreen::TreeScreen(Game& game) : DungeonScreen(game, kTree) {
    declare("LightOn", LightOn);
    declare("RubbleMoved", RubbleMoved);
    rooms_ = buildRooms();
    bumps_ = buildBumps();
    walkers_ = {{.kind = tiles.scout},
                {.kind = tiles.injscout},
                {.kind = boss[0], .turn = [this](int c) { return bossTurn(c); }},
                {.kind = boss[1], .turn = [this](int c) { return bossTurn(c); }}};
    Timer2.onTick = [this] { fenceAndSmokeTick(); };
    // The key picture lays out the room again, as first laid out.
    strip_.keyPicture->onClick = [this] { room(); };
}

void TreeScreen::onLoadDungeon() {
    RubbleMoved = 0;
    if (gs().DefeatedPolyquine != 0) shopsong.fileName = "MIDI/castle.MID";
}

// Walls look like bark, but like black wood in the dark boss room.
void TreeScreen::beforeLayout() { templates.repoint(tiles.wall, metae); }

std::vector<RoomPlan> TreeScreen::buildRooms() {
    const DungeonTiles& t = tiles;
    constexpr Cells statues{20, 24, 47, 51};
    return {
        toggleRoom({.more =  // the guard
                        [this] {
                            if (gs().DefeatedSnakskule == 0) grid.place(13, tiles.shopman);
                        }}),
        {.number = 1,  // two rocks hold the door at cell 4 open
         .puts = {{eye[1], {9}}, {eye[0], {17}}, {t.wall, {20, 24}}, {t.rock, {39, 41}}}},
        {.number = 2,
         .puts = {{t.wall, {28, 29, 33, 34, 37, 38, 42, 43}}, {t.scout, {13}}, {t.img, {3}}, {t.wall, {4}}},
         .more = [this] { grid.place(5, gs().DefeatedSnakskule != 0 ? tiles.img : tiles.door); }},
        {.number = 3,  // Rayman, held captive
         .puts = {{h2o[0], {28, 37}},
                  {t.img, {66, 68}},
                  {t.wall, {67, 22, 23, 24, 31, 40, 49, 58}},
                  {Rayman, {42}},
                  {t.metalman[0], {25}}}},
        {.number = 4, .puts = {{t.wall, {4}}, {t.img, {35}}, {t.wall, {27}}}},
        {.number = 9,  // the light switch behind a locked door
         .puts = {{t.wall, {12, 14, 21, 23, 28, 30, 32, 34}},
                  {switchOff, {10}},
                  {t.locked, {29}},
                  {t.scout, {33}},
                  {t.wall, {67, 35, 27}},
                  {t.wall, run(56, 60)},
                  {smoke[0], {55, 61}},
                  {statue, {16}}}},
        {.number = 10, .puts = {{smoke[0], {31, 49}}, {t.wall, {12, 14, 57, 59}}, {statue, statues}}},
        {.number = 11,  // the key
         .puts = {{statue, {10}}, {t.key, {16}}, {t.scout, {15}}, {t.wall, {14, 23, 25, 30, 32, 34, 41, 57}}}},
        {.number = 12, .puts = {{t.wall, run(28, 43)}, {Bolt_Fence, {31}}, {imgjr, {40}}}},
        {.number = 13,  // the arrow riddle opens the way east
         .puts = {{t.wall, {4, 21, 23, 39, 41, 31}}, {alpha[0], {22, 30, 32, 40}}, {t.img, {27}}, {t.wall, {35}}}},
        {.number = 18, .more = [this] { layOutBossRoom(); }},
        {.number = 19,  // live fences
         .puts = {{t.wall, run(19, 24)}, {t.wall, run(38, 43)}, {t.wall, run(55, 62)}, {imgjr, {37}},
                  {Bolt_Fence, {25, 58}}}},
        {.number = 20,
         .puts = {{t.wall, {12, 14, 30, 32, 48, 50}}, {smoke[0], {55, 61}}},
         .more =
             [this] {
                 if (RubbleMoved == 0) grid.place(58, rubble);
             }},
        {.number = 21, .puts = {{statue, {31}}}},
        {.number = 22, .puts = {{t.img, {27}}, {t.wall, {4, 35}}, {statue, statues}}},
    };
}

// Snaksskule's room: dark until the switch of room 9 is on; walled all round,
// the hero comes and goes by cell 4.
void TreeScreen::layOutBossRoom() {
    const bool defeated = gs().DefeatedSnakskule != 0;
    if (LightOn == 0) {
        templates.repoint(tiles.wall, meta);
        for (int c = 0; c < Grid::kCells; ++c) grid.place(c, dark);
        if (!defeated) grid.place(49, boss[2]);
    } else {
        if (!defeated) grid.place(49, boss[0]);
        for (int c : {22, 29, 33, 39, 40, 41}) grid.place(c, tiles.wall);
    }
    wallBorder();
}

std::vector<BumpRow> TreeScreen::buildBumps() {
    const DungeonTiles& t = tiles;
    return {
        {.kind = imgjr, .ways = kUpDown, .rule = &TreeScreen::stepOverFence},
        {.kind = Bolt_Fence, .ways = kUpDown, .rule = &TreeScreen::fence},
        {.kind = boss[0],
         .rule =
             [this](const Heading&, int) {
                 if (BossFightOn == 0) ChatWithSnaksskule();
                 return After::Go;
             }},
        {.kind = switchOff, .rule = &TreeScreen::flipSwitch},
        {.kind = dark,
         .rule =
             [this](const Heading&, int) {
                 engine().message("It's too dark and scary...", kPellam);
                 return After::Go;
             }},
        {.kind = Rayman,
         .rule =
             [this](const Heading&, int) {
                 chatwithRay();
                 return After::Go;
             }},
        {.kind = t.locked, .rule = &DungeonScreen::openLock},
        {.kind = t.key, .rule = &DungeonScreen::takeKey},
        {.kind = t.metalman[0], .rule = &DungeonScreen::flipToggle},
        {.kind = t.metalman[1], .rule = &DungeonScreen::flipToggle},
        {.kind = t.shopman, .rule = &DungeonScreen::meetHost},
        {.kind = t.block, .ways = kDownOnly, .rule = &DungeonScreen::exitTile},
        {.kind = t.rock, .rule = &DungeonScreen::pushRock},
        {.kind = rubble, .ways = kNotUp, .rule = &TreeScreen::moveRubble},
    };
}

// A rock pushed into water fills it: both become floor.
bool TreeScreen::swallowRock(const Heading& h, int T, int B) {
    if (!grid.holds(B, h2o[0]) && !grid.holds(B, h2o[1])) return false;
    grid.clear(B);
    grid.clear(T);
    if (h.delta == 9 || h.delta == -9) engine().playSound("Sound/1water.wav");
    return true;
}

// Room 1's door at cell 4 stays open only while both rocks rest on 10 and 16;
// it is looked at whenever the hero, near it, presses a key.
After TreeScreen::beforeKeyDown(int /*key*/) {
    if (RoomNumber == 1 && HeroCell < 27) {
        const bool held = grid.holds(10, tiles.rock) && grid.holds(16, tiles.rock);
        if (held)
            grid.clear(4);
        else
            grid.place(4, tiles.door);
    }
    return After::Go;
}

// Messages tied to a place; the step goes on after them.
After TreeScreen::beforeBump(const Heading& h, int P) {
    const bool up = h.key == key::Up, down = h.key == key::Down, right = h.key == key::Right;
    if (up && RoomNumber == 11 && P == 19) engine().message("Beware the smoke renegades...", "Statue's Engraving");
    if (up && RoomNumber == 21 && P == 40)
        engine().message("To defeat the leader of the renegades, you must first blow through his defenses.",
                         "Statue's Engraving");
    if (RoomNumber == 3 && ((down && P == 15) || (right && P == 39))) engine().message("Help me! Help me!", "Rayman");
    return After::Go;
}

}  // namespace pellam::dungeons

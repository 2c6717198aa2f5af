// The lost desert: seven rooms in two columns, even numbers west and odd
// numbers east; north +2, south -2, west -1, east +1. Every room is open at
// 4, 67, 54 and 62 unless its own cells close them, and a step through a side
// opening goes on one cell into the next room. The hero comes in above the
// exit of room 0 and can leave only from there, so every visit starts there.
#include "dungeons/lost_desert.h"

#include "engine/engine.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;

namespace {
constexpr DungeonDesign kDesert{
    .screen = "frmlostdesert",
    .caption = "Lost Desert Zone",
    .rooms = {.start = 0, .north = 2, .south = -2, .west = -1, .east = 1, .topBelow = 10, .bottomAbove = 62,
              .wholeSideColumns = true, .stepOnAfterSide = true},
    .startCell = 62,
    .tickMs = 0,
    .theme = "MIDI/desert.MID",
    .themeLoop = ThemeLoop::Never,
    .backdrop = {128, 64, 0},
    .floor = {131, 131, 65},
    .strip = Strip::HealthOnly,
    .armed = false,
    .quietBeforeSteps = false,
};
}  // namespace

LostDesertScreen::LostDesertScreen(Game& game) : DungeonScreen(game, kDesert) {
    rooms_ = buildRooms();
    bumps_ = buildBumps();
}

// The side openings are at 54 (west) and 62 (east), not halfway up.
void LostDesertScreen::frame() {
    DungeonScreen::frame();
    grid.clear(54);
    grid.clear(62);
}

std::vector<RoomPlan> LostDesertScreen::buildRooms() {
    const TemplateId palm = tiles.wall;
    return {
        {.number = 0,  // the entrance: the sign and the way out
         .puts = {{boulder, {4, 10, 11, 19, 30, 38, 39, 50, 54, 55, 57, 67, 68}},
                  {palm, {32, 33, 34, 40, 41, 42, 51, 69, 70}},
                  {tiles.shopman, {43}},
                  {tiles.block, {71}}}},
        {.number = 1,
         .puts = {{boulder, {0, 1, 2, 8, 17, 32, 62, 63, 67}},
                  {skull, {11, 60}},
                  {palm, {14, 22, 23, 24, 30, 31, 33, 38, 39, 40, 41, 42, 49}},
                  {tiles.img, {3, 7, 54}}}},
        {.number = 2, .puts = {{palm, {54, 67}}}},
        {.number = 3,  // the pyramid closes the north
         .puts = {{pyramid[0], {1}},
                  {pyramid[1], run(2, 6)},
                  {pyramid[2], {7}},
                  {palm, {10, 19, 20, 29, 31, 33, 34, 40, 47, 48, 49, 51, 56, 58, 62}},
                  {tiles.img, {66, 70}}}},
        {.number = 4, .puts = {{tiles.img, {3, 5}}, {palm, {4, 54, 62}}}},
        {.number = 6,
         .puts = {{tiles.img, {35, 66, 68}},
                  {palm, {4, 14, 27, 29, 38, 39, 40, 41, 42, 43, 54, 58, 62, 67}},
                  {boulder, {20, 49, 60}},
                  {skull, {23}}}},
        {.number = 7,  // the chest, open once the amulet is taken
         .puts = {{boulder, {35, 54}}, {palm, {4, 62, 67}}},
         .more = [this] { grid.place(13, gs().HasCourageAmulet != 0 ? openchest : Chest); }},
    };
}

std::vector<BumpRow> LostDesertScreen::buildBumps() {
    return {
        {.kind = Chest, .ways = overworld::kUp.bit, .rule = &LostDesertScreen::openChest},
        {.kind = tiles.shopman, .ways = kAllWays & ~overworld::kDown.bit, .rule = &DungeonScreen::meetHost},
        {.kind = tiles.block, .ways = kDownOnly, .rule = &DungeonScreen::exitTile},
    };
}

// Only from below does the lid come up; the open chest is an obstacle.
After LostDesertScreen::openChest(int T) {
    grid.place(T, openchest);
    engine().playSound("Sound/1solve.wav");
    gs().HasCourageAmulet = 1;
    engine().message(
        "Well, I'll be! A courage amulet! Press Z to use it's special skill and click on it to activate it!",
        kPellam);
    return After::Go;
}

void LostDesertScreen::BuyStuff() {
    engine().message(
        "Welcome friends to Lost Desert Zone. This biodome is a virtual desert amusement park. Find the prize in the "
        "desert zone and use it wisely!",
        "The sign says");
}

}  // namespace pellam::dungeons

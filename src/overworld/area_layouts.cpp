// Laying out an overworld area: the frame of trees, water or rock with its
// four gates, the area's own placements, and the hero.
#include <string>

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

using namespace engine;

namespace {
constexpr Color kDarkGreen{0, 128, 0};
// The ring of every area except its gates (4 north, 27 west, 35 east, 67 south).
constexpr int kRing[] = {0,  1,  2,  3,  5,  6,  7,  8,  9,  17, 18, 26, 36, 44,
                         45, 53, 54, 62, 63, 64, 65, 66, 68, 69, 70, 71};

bool isGraniteArea(int area) {
    return area > 71 || area == 60 || area == 63 || area == 64 || area == 66 || area == 69 || area == 70;
}
}  // namespace

void GameScreen::room() {
    // FrameArea
    control("Shape1")->back = kDarkGreen;
    ScoutCount = 0;
    grid.clearAll();
    for (int c = 0; c < Grid::kCells; ++c) grid.setVisible(c, true);
    // Later tests override earlier ones; areas below 36 start with palms.
    TemplateId border = tiles.palm;
    if (AreaNumber < 0) border = tiles.H2o[0];
    if (AreaNumber == 16 || AreaNumber == 17 || AreaNumber == 18) border = tiles.pine;
    if (AreaNumber > 35) border = tiles.pine;
    if (isGraniteArea(AreaNumber)) border = tiles.granite;
    templates.repoint(tiles.block, border);
    if (AreaNumber < 9) grid.place(4, tiles.block);
    if (AreaNumber > 62) grid.place(67, tiles.block);
    for (int c : kRing) grid.place(c, tiles.block);

    int scouts = 0;
    for (int c = 0; c < Grid::kCells; ++c)
        if (grid.holds(c, tiles.scout)) ++scouts;
    ScoutCount = sat16(scouts);
    control("map")->tooltip = "You are in Area #" + std::to_string(AreaNumber);
    if (AreaNumber > 1 && AreaNumber < 7)
        for (int c = 0; c <= 8; ++c) grid.place(c, tiles.H2o[0]);
    if (AreaNumber == 5 && gs().BoatInWater == 1) {
        grid.place(6, tiles.Water_Boat[0]);
        grid.place(7, tiles.Water_Boat[1]);
    }
    if (AreaNumber == 3 && gs().ShadowPathOpen == 1) grid.clear(4);
    if (AreaNumber == 72) engine().playSound("Sound/1solve.wav");
    // A position read from a damaged saved game may lie off the grid.
    if (Grid::inRange(PlayerCell)) grid.place(PlayerCell, tiles.man);
}

}  // namespace pellam::overworld

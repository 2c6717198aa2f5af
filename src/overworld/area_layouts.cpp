// Laying out an overworld area on the grid: the catalogue's plan of the area,
// the counts of its enemies, the map's tooltip, and the hero.
#include <string>

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "overworld/area_catalogue.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

using namespace engine;

namespace {
std::int16_t countCells(const Grid& grid, TemplateId kind) {
    int n = 0;
    for (int c = 0; c < Grid::kCells; ++c)
        if (grid.holds(c, kind)) ++n;
    return sat16(n);
}
}  // namespace

void GameScreen::room() {
    BulletCount = 0;
    const AreaPlan plan = planArea(AreaNumber, gs(), tiles, {.antigravOn = AntigravOn != 0});
    Shape1->back = plan.backdrop;
    templates.repoint(tiles.block, plan.border);
    for (int c = 0; c < Grid::kCells; ++c) {
        grid.setVisible(c, true);
        grid.place(c, plan.cells[c]);
    }
    if (plan.plasmaHint)
        engine().message("The plasma photon device is disrupting some sort of cloaking machine.", kPellam);
    // The water row of the northern shore and the boat never hold enemies, so
    // counting after them counts what the area itself placed.
    ScoutCount = countCells(grid, tiles.scout);
    ShooterCount = countCells(grid, tiles.shooter[0]);
    mapPicture->tooltip = "You are in Area #" + std::to_string(AreaNumber);
    if (AreaNumber == 72) engine().playSound("Sound/1solve.wav");
    // A position read from a damaged saved game may lie off the grid.
    if (Grid::inRange(PlayerCell)) grid.place(PlayerCell, tiles.man);
}

}  // namespace pellam::overworld

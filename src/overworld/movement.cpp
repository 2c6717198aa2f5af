// The overworld's key-down handler: one step per arrow key, the passage
// through the four gates into the next area, and the bump that decides what
// a blocked step does.
#include "overworld/movement.h"

#include "engine/engine.h"
#include "engine/keys.h"
#include "overworld/game_screen.h"

namespace pellam::overworld {

using engine::Grid;

namespace {
// Leaving the area through a gate. Up and down end the key on the gate cell
// of the new area; a sideways passage goes on with the step from the gate,
// so the hero ends one cell inside the new area or bumps what lies there.
struct Passage {
    int key;
    int first, last;  // the cells the hero must stand in
    int areaStep;
    int arrival;
    After then;
};
constexpr Passage kPassages[] = {
    {.key = kUp.key, .first = 0, .last = 8, .areaStep = -9, .arrival = 67, .then = After::Done},
    {.key = kDown.key, .first = 63, .last = 71, .areaStep = 9, .arrival = 4, .then = After::Done},
    {.key = kLeft.key, .first = 27, .last = 27, .areaStep = -1, .arrival = 35, .then = After::Go},
    {.key = kRight.key, .first = 35, .last = 35, .areaStep = 1, .arrival = 27, .then = After::Go},
};
}  // namespace

void moveHero(GameScreen& g, int to) {
    if (Grid::inRange(g.PlayerCell)) g.grid.clear(g.PlayerCell);
    g.PlayerCell = static_cast<std::int16_t>(to);
    g.grid.place(to, g.tiles.man);
}

void GameScreen::onKeyDown(int keyCode, int /*shift*/) {
    if (InputBusy != 0) return;
    // A key that reaches the game while a message box is open belongs to the box.
    if (engine().inModalCall()) return;
    CheckIfPellamsDead();
    if (runAreaEvents(*this, gs(), keyCode) == After::Done) return;
    if (keyCode == engine::key::Shift) Timer4.start();
    for (const Heading& h : kHeadings)
        if (h.key == keyCode) {
            walk(h);
            return;
        }
    strikePose(*this, gs(), keyCode);
}

After GameScreen::leaveArea(const Heading& h) {
    for (const Passage& p : kPassages) {
        if (p.key != h.key || PlayerCell < p.first || PlayerCell > p.last) continue;
        engine::add16(AreaNumber, p.areaStep);
        PlayerCell = static_cast<std::int16_t>(p.arrival);
        // The hero is drawn on the gate whatever the new area put there.
        room();
        return p.then;
    }
    return After::Go;
}

void GameScreen::walk(const Heading& h) {
    if (leaveArea(h) == After::Done) return;
    Facing = h.name;
    const int P = PlayerCell;
    if (h.delta == kLeft.delta && P < 1) return;
    if (h.delta == kRight.delta && P > 70) return;
    const int T = P + h.delta;
    // A position from a damaged saved game may lie off the grid: such a
    // step goes nowhere rather than reading outside it.
    if (!Grid::inRange(T)) return;
    Bump bump{*this, gs(), Timer8, h, P, T, P + 2 * h.delta, T + h.delta};
    if (applyBumpRule(bump) == After::Done) return;
    if (grid.holds(T, tiles.img)) moveHero(*this, T);
}

}  // namespace pellam::overworld

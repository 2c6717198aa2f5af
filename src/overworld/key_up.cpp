// The overworld's key-up handler: the hero acts when a key comes up. In
// order: the friend walks behind, the cloaked stair fades, Shift closes the
// item panel, Z releases the selected amulet power, Ctrl drops a bomb and
// the space bar swings the bat (attacks.cpp). It runs even while the
// key-down handler is held back by InputBusy.
#include <algorithm>

#include "engine/engine.h"
#include "engine/int16.h"
#include "engine/keys.h"
#include "overworld/area_catalogue.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "overworld/movement.h"
#include "state/game_state.h"

namespace pellam::overworld {

using engine::Grid;
using state::GameState;

namespace {
constexpr int kGates[] = {kNorthGate, kWestGate, kEastGate, kSouthGate};
bool onGate(int cell) { return std::ranges::find(kGates, cell) != std::ranges::end(kGates); }

// The Shadow power's warp: one of four places, drawn at random.
struct WarpPoint {
    int area, cell;
};
constexpr WarpPoint kShadowWarps[] = {{0, 10}, {59, 24}, {70, 13}, {16, 28}};

// What the wind shakes loose behind a block: a draw from 0 to 29 at an empty cell.
struct WindFind {
    int draw;
    TileRef kind;
};
constexpr WindFind kWindFinds[] = {
    {1, {&OverworldTiles::cash, 1}}, {2, &OverworldTiles::heart}, {3, {&OverworldTiles::cash, 0}}};

// The eight cells around the hero that the Courage power reaches, in order.
constexpr int kCourageReach[] = {9, -9, 1, -1, 8, -8, 10, -10};

// A scout counts in ScoutCount, healthy or wounded; a shooter does not.
bool holdsScout(const Grid& grid, const OverworldTiles& t, int c) {
    return grid.holds(c, t.scout) || grid.holds(c, t.injscout);
}
bool holdsShooter(const Grid& grid, const OverworldTiles& t, int c) {
    return grid.holds(c, t.shooter[0]) || grid.holds(c, t.shooter[1]);
}
}  // namespace

void GameScreen::onKeyUp(int keyCode, int /*shift*/) {
    if (walkFriendBehind() == After::Done) return;
    // Area 10: the half-seen stair goes when the up arrow comes up on cell 40.
    // With the plasma device the stair is real and stays.
    if (keyCode == engine::key::Up && AreaNumber == 10 && gs().HasPlasma != 1 && PlayerCell == 40) grid.clear(31);
    if (keyCode == engine::key::Shift) {
        window.caption = "Pellam2!";
        closeInventory();
    }
    if (keyCode == engine::key::Z && releaseAmuletPower() == After::Done) return;
    if (keyCode == engine::key::Ctrl) dropBomb();
    if (keyCode == engine::key::Space) swingBat();
}

// The rescued friend is redrawn one cell behind the hero on every key release;
// where that cell is taken (or the hero stands in a gate) the key does nothing more.
After GameScreen::walkFriendBehind() {
    if (gs().HasWimbley != 1) return After::Go;
    grid.clearEvery(tiles.WimbleyFollow);
    if (onGate(PlayerCell)) return After::Done;
    const Heading* h = headingNamed(Facing);
    if (!h) return After::Go;
    const int behind = PlayerCell - h->delta;
    if (!grid.holds(behind, tiles.img)) return After::Done;
    grid.place(behind, tiles.WimbleyFollow);
    return After::Go;
}

// Z: every power whose flag is set acts, in this order (the item panel keeps one set).
// No power leaves a drop behind the enemies it removes.
After GameScreen::releaseAmuletPower() {
    GameState& s = gs();
    if (s.ShadowActive == 1) OracleMove();
    if (s.WindActive == 1) stillTheWorld();
    if (s.CourageActive == 1) {
        grid.place(PlayerCell, tiles.man);
        if (onGate(PlayerCell)) return After::Done;
        for (int step : kCourageReach) {
            const int c = PlayerCell + step;
            if (holdsScout(grid, tiles, c)) {
                grid.clear(c);
                engine::sub16(ScoutCount, 1);
            } else if (holdsShooter(grid, tiles, c)) {
                grid.clear(c);
            }
        }
        engine().playSound("Sound/1bravery.wav");
    }
    if (s.EarthActive == 1) {
        grid.place(PlayerCell, tiles.man);
        ScoutCount = 0;
        for (int c = 0; c < Grid::kCells; ++c) {
            if (holdsScout(grid, tiles, c) || holdsShooter(grid, tiles, c))
                grid.clear(c);
            else if (grid.holds(c, tiles.boulder))
                grid.place(c, tiles.broken);
        }
        engine().playSound("Sound/1quake.wav");
    }
    return After::Go;
}

// The Wind power: the blocks shake loose money and hearts, the ID card falls
// out of its pine, and the enemies stand still until Timer5 wakes them.
void GameScreen::stillTheWorld() {
    GameState& s = gs();
    engine::Random& random = engine().random();
    grid.place(PlayerCell, tiles.man);
    engine().playSound("Sound/1halt.wav");
    for (int c = 0; c < Grid::kCells; ++c) {
        if (grid.holds(c, tiles.block)) {
            const int x = random.whole(71);
            if (!grid.holds(x, tiles.img)) continue;
            const int y = random.whole(30);
            for (const WindFind& find : kWindFinds)
                if (find.draw == y) grid.place(x, find.kind.in(tiles));
        }
        if (grid.holds(c, tiles.IDCardTree)) {
            s.TreeCardTaken = 1;
            grid.place(c, tiles.pine);
            grid.place(c + 9, tiles.IDCard);
            engine().playSound("Sound/1solve.wav");
            engine().message("Well I'll be, the wind amulet blew this ID card out of that pine tree!", kPellam);
        }
    }
    Timer2.stop();
}

void GameScreen::OracleMove() {
    engine().message("This shadow amulet has a teleporting warp power!", kPellam);
    engine().playSound("Sound/1shadow.wav");
    const WarpPoint& to = kShadowWarps[engine().random().whole(4)];
    AreaNumber = static_cast<std::int16_t>(to.area);
    PlayerCell = static_cast<std::int16_t>(to.cell);
    room();
}

}  // namespace pellam::overworld

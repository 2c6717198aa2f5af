// The hero's attacks on key-up: the bomb (Ctrl) and the swing of the wiffle
// bat (space), and the drop a beaten enemy may leave.
#include "engine/engine.h"
#include "engine/int16.h"
#include "overworld/game_screen.h"
#include "overworld/movement.h"
#include "state/game_state.h"

namespace pellam::overworld {

namespace {
// A bomb or a swing reaches the next cell in the facing direction, but not
// from a cell this close to the grid's edge.

// A beaten enemy's drop: a draw from 0 to 4; 3 and 4 leave nothing.
constexpr TileRef kDrops[] = {&OverworldTiles::heart, {&OverworldTiles::cash, 0}, {&OverworldTiles::cash, 1}};
}  // namespace

int GameScreen::strikeTarget() const {
    const Heading* h = headingNamed(Facing);
    return h && kStrikeReach.allows(*h, PlayerCell) ? PlayerCell + h->delta : -1;
}

// A bomb is spent only when it explodes: on a wall or on empty floor.
void GameScreen::dropBomb() {
    state::GameState& s = gs();
    // A count below one from a damaged saved game is no bomb either.
    if (s.BombCount < 1) return;
    const int target = strikeTarget();
    if (!grid.holds(target, tiles.wall) && !grid.holds(target, tiles.img)) return;
    grid.place(target, tiles.explode[0]);
    engine().playSound("Sound/1boom.wav");
    engine::sub16(s.BombCount, 1);
}

// A healthy scout or shooter takes two swings: the first wounds it, the
// second removes it and may leave a drop.
void GameScreen::swingBat() {
    if (gs().HasWiffle == 0) return;
    grid.place(PlayerCell, tiles.man);
    const int T = strikeTarget();
    if (!engine::Grid::inRange(T)) return;
    if (grid.holds(T, tiles.bootleg) && BootlegMusicOn == 1) BootKill();
    if (grid.holds(T, tiles.shooter[1])) {
        engine().playSound("Sound/1pop.wav");
        grid.clear(T);
        rndItem(T);
    }
    if (grid.holds(T, tiles.injscout)) {
        engine::sub16(ScoutCount, 1);
        engine().playSound("Sound/1pop.wav");
        grid.clear(T);
        rndItem(T);
    }
    if (grid.holds(T, tiles.scout)) grid.place(T, tiles.injscout);
    if (grid.holds(T, tiles.shooter[0])) grid.place(T, tiles.shooter[1]);
}

void GameScreen::rndItem(int cell) {
    const int draw = engine().random().whole(5);
    if (draw < static_cast<int>(std::size(kDrops))) grid.place(cell, kDrops[draw].in(tiles));
}

}  // namespace pellam::overworld

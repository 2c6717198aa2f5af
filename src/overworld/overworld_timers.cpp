// The overworld's timers: the main tick (animations, Bootleg's fight, bursts
// and the enemy walk), the tree entrance with the water and lava, the restart
// after the Wind power's stillness, ambient sounds, and the starter of the
// bullets' timer. Enemies and bullets themselves are in enemies.cpp.
//
// Nothing keeps a list of actors: every tick finds what it moves by scanning
// the 72 cells and comparing pictures.
#include <array>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/int16.h"
#include "overworld/area_catalogue.h"
#include "overworld/game_screen.h"
#include "overworld/timer_scans.h"
#include "state/game_state.h"

namespace pellam::overworld {

using engine::Grid;
using T = OverworldTiles;

namespace {

// Timer2's animation: the floating boat rocks between two frames, flowers
// sway, and a burning plant burns away within two ticks.
constexpr TileSwap kMainAnimation[] = {
    {{&T::Water_Boat, 0}, {&T::Water_Boat, 2}}, {{&T::Water_Boat, 2}, {&T::Water_Boat, 0}},
    {{&T::Water_Boat, 1}, {&T::Water_Boat, 3}}, {{&T::Water_Boat, 3}, {&T::Water_Boat, 1}},
    {{&T::Flower, 0}, {&T::Flower, 1}},         {{&T::Flower, 1}, {&T::Flower, 0}},
    {{&T::burnin, 0}, {&T::burnin, 1}},         {{&T::burnin, 1}, &T::img},
};

// Timer3's animation: water and lava ripple once a second.
constexpr TileSwap kWaterAndLava[] = {
    {{&T::H2o, 0}, {&T::H2o, 1}},
    {{&T::H2o, 1}, {&T::H2o, 0}},
    {{&T::lava, 0}, {&T::lava, 1}},
    {{&T::lava, 1}, {&T::lava, 0}},
};

constexpr int kBootlegArea = 55;
constexpr int kStairsArea = 19;  // broken boulders there uncover steps

// Ambient sounds: the seashore areas draw from four, the rest from eleven;
// a draw below the sound count plays sounds[draw].
struct Ambience {
    int draws;
    const char* sounds[6];
};
constexpr Ambience kSeashore{.draws = 4, .sounds = {"Sound/7bcksnd.wav", "Sound/8bcksnd.wav"}};
constexpr Ambience kInland{.draws = 11,
                           .sounds = {"Sound/1bcksnd.wav", "Sound/2bcksnd.wav", "Sound/3bcksnd.wav",
                                      "Sound/4bcksnd.wav", "Sound/5bcksnd.wav", "Sound/6bcksnd.wav"}};

bool bySeashore(int area) { return area < 0 || (area >= 2 && area <= 6); }

}  // namespace

void swapTiles(Grid& grid, const engine::TemplateSet& set, const OverworldTiles& tiles,
               std::span<const TileSwap> swaps) {
    // The kinds' pictures, looked up once: the status tick runs this every 16 ms.
    std::array<const engine::PictureObject*, kMaxSwaps> from{};
    if (swaps.size() > from.size()) throw std::logic_error("swapTiles: too many rows");
    // Only the cells showing frames of the kinds' animations are looked at;
    // a kind that is no frame (its template pointed elsewhere) is looked for
    // everywhere. A copy: the swaps change the grid's sets.
    static constexpr engine::Cells kEveryCell = engine::run(0, Grid::kCells - 1);
    engine::Cells cells;
    for (std::size_t i = 0; i < swaps.size(); ++i) {
        from[i] = set.picture(swaps[i].from.in(tiles)).get();
        if (from[i]) cells = cells | (from[i]->animation >= 0 ? grid.framesOf(from[i]->animation) : kEveryCell);
    }
    if (cells.empty()) return;
    for (int c : cells) {
        const engine::PictureObject* here = grid.picture(c).get();
        if (!here) continue;  // empty floor never animates
        for (std::size_t i = 0; i < swaps.size(); ++i) {
            if (here != from[i]) continue;
            grid.place(c, swaps[i].to.in(tiles));
            break;
        }
    }
}

bool treeAboutToOpen(const GameScreen& g, const state::GameState& s) {
    return g.AreaNumber == kTreeArea && g.ScoutCount == 0 && !g.grid.holds(kTreeEntrance, g.tiles.treesteps) &&
           s.DefeatedSnakskule == 0;
}

void GameScreen::wireTimers() {
    Timer2.onTick = [this] { mainTick(); };
    Timer3.onTick = [this] { treeTick(); };
    // The Wind power's stillness ends here, after at most 6.5 s.
    Timer5.onTick = [this] {
        if (Timer2.enabled()) return;
        Timer2.start();
        engine().playSound("Sound/1rev.wav");
    };
    Timer6.onTick = [this] { ambientSound(); };
    // The bullets fly once the status tick runs.
    Timer7.onTick = [this] {
        if (Timer1.enabled()) Timer8.start();
    };
    Timer8.onTick = [this] { bulletsFly(); };
    Timer9.onTick = [this] { shootersFire(); };
}

void GameScreen::StartBootlegFight() {
    BootlegMusicOn = 1;
    song.close();
}

// Timer2, every 500 ms.
void GameScreen::mainTick() {
    if (InputBusy == 1) JellyLeave();
    swapTiles(grid, templates, tiles, kMainAnimation);
    if (AreaNumber == kBootlegArea && BootlegMusicOn == 1) bootlegFight();
    if (burstScan()) return;
    enemyWalk();
}

// Bootleg jumps to a random empty cell (never 71) and strikes one tick in
// three, wherever the hero stands.
void GameScreen::bootlegFight() {
    grid.place(kSouthGate, tiles.boulder);
    grid.place(kBootlegsBoulder, tiles.boulder);
    if (grid.holds(BootlegCell, tiles.bootleg)) grid.clear(BootlegCell);
    bool space = false;  // redrawing forever would hang on a full grid
    for (int c = 0; c < Grid::kCells - 1 && !space; ++c) space = grid.holds(c, tiles.img);
    if (space) {
        do {
            BootlegCell = engine::sat16(engine().random().whole(Grid::kCells - 1));
        } while (!grid.holds(BootlegCell, tiles.img));
        grid.place(BootlegCell, tiles.bootleg);
    }
    if (engine().random().whole(3) == 2) {
        engine::sub16(gs().HP, 5);
        engine().playSound("Sound/1bump.wav");
    }
}

// Bursts vanish; a boulder broken by the Earth power crumbles, or in area
// 19 uncovers steps, one boulder per tick (true: the tick ends there).
bool GameScreen::burstScan() {
    for (int c = 0; c < Grid::kCells; ++c) {
        if (grid.holds(c, tiles.bullet_explode)) {
            grid.clear(c);
        } else if (grid.holds(c, tiles.broken)) {
            engine().pause(50);
            if (AreaNumber != kStairsArea) {
                grid.clear(c);
                continue;
            }
            grid.place(c, tiles.steps);
            gs().Timer2Solved = 1;
            return true;
        }
    }
    return false;
}

// Timer3, every second: the tree opens once area 31 is free of scouts, and
// the water and lava ripple.
void GameScreen::treeTick() {
    state::GameState& s = gs();
    if (treeAboutToOpen(*this, s)) {
        engine().playSound("Sound/1solve.wav");
        grid.place(kTreeEntrance, tiles.treesteps);
        s.Timer3Solved = 1;
    }
    swapTiles(grid, templates, tiles, kWaterAndLava);
}

// Timer6, every 10 s.
void GameScreen::ambientSound() {
    const Ambience& a = bySeashore(AreaNumber) ? kSeashore : kInland;
    const int draw = engine().random().whole(a.draws);
    if (draw < static_cast<int>(std::size(a.sounds)) && a.sounds[draw]) engine().playSound(a.sounds[draw]);
}

}  // namespace pellam::overworld

#pragma once
// Helpers shared by the overworld's timers (the status tick in status_panel.cpp,
// overworld_timers.cpp, enemies.cpp).
#include <cstddef>
#include <span>

#include "engine/picture.h"
#include "overworld/tile_kinds.h"

namespace pellam::state {
struct GameState;
}

namespace pellam::overworld {

class GameScreen;

// One animation step: a cell holding `from` takes `to` (`img` clears it).
struct TileSwap {
    TileRef from, to;
};

inline constexpr std::size_t kMaxSwaps = 8;

// For every cell, the first swap whose `from` the cell holds is made; so a
// pair of rows that swap two frames flips each cell once per scan. At most
// kMaxSwaps rows.
void swapTiles(engine::Grid& grid, const engine::TemplateSet& set, const OverworldTiles& tiles,
               std::span<const TileSwap> swaps);

// Bootleg's fight (Timer2) shuts this cell of area 55 with a boulder; his
// defeat (BootKill) clears it again.
inline constexpr int kBootlegsBoulder = 22;

inline constexpr int kTreeArea = 31;
inline constexpr int kTreeEntrance = 4;

// Area 31 free of scouts, its entrance still shut and Snaksskule alive: the
// tree is about to open (Timer3 opens it; the status tick shows a puff there).
bool treeAboutToOpen(const GameScreen& g, const state::GameState& s);

}  // namespace pellam::overworld

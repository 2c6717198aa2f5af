#pragma once
// Helpers shared by the overworld's timers (overworld_timers.cpp, enemies.cpp).
#include <cstddef>
#include <span>

#include "engine/picture.h"
#include "overworld/tile_kinds.h"

namespace pellam::overworld {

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

}  // namespace pellam::overworld

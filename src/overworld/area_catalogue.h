#pragma once
// Every overworld area as data. An area's plan is what its layout puts in
// each of the 72 cells, worked out from the area number and GameState alone,
// so the overworld screen, the map and the tests all draw the same world.
#include <array>
#include <cstdint>

#include "engine/geometry.h"
#include "overworld/tile_kinds.h"

namespace pellam::state {
struct GameState;
}

namespace pellam::overworld {

inline constexpr int kFirstArea = -6;  // the wizard's island, north of area 3
inline constexpr int kLastArea = 72;   // the fortress, south of area 63
inline constexpr int kNorthGate = 4, kWestGate = 27, kEastGate = 35, kSouthGate = 67;

inline constexpr engine::Color kDarkGreen{0, 128, 0};
inline constexpr engine::Color kGreyBlue{112, 113, 133};

// Screen variables of the overworld that a layout reads besides GameState.
struct LayoutSwitches {
    bool antigravOn = false;
};

struct AreaPlan {
    int area = 0;
    TemplateId border;  // the picture `block` takes for this area
    engine::Color backdrop = kDarkGreen;
    std::array<TemplateId, 72> cells{};  // `img` is empty floor; `block` shows `border`
    bool plasmaHint = false;             // area 10 speaks while it is laid out
};

// The layout of any area number; numbers without data give just the frame.
AreaPlan planArea(int area, const state::GameState& s, const OverworldTiles& t, LayoutSwitches sw = {});

// Whether the catalogue has a row for this area number.
bool hasAreaData(int area);

}  // namespace pellam::overworld

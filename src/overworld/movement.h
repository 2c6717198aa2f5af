#pragma once
// Walking on the overworld: the four headings, one arrow key's bump, and the
// rules that decide what a bump does. Shared by movement.cpp (the key-down
// handler and the step) and bump_rules.cpp (what each kind does when bumped).
#include <cstdint>
#include <string_view>

#include "engine/clock.h"
#include "engine/int16.h"

namespace pellam::state {
struct GameState;
}

namespace pellam::overworld {

class GameScreen;

// One arrow key: its key code, the word `Facing` takes, the cell step, and
// its bit in a set of directions.
struct Heading {
    int key;
    const char* name;
    int delta;  // -9 up, +9 down, -1 left, +1 right
    int bit;
};

inline constexpr Heading kUp{38, "up", -9, 1};
inline constexpr Heading kDown{40, "down", 9, 2};
inline constexpr Heading kLeft{37, "left", -1, 4};
inline constexpr Heading kRight{39, "right", 1, 8};
inline constexpr int kAllWays = 15;
inline constexpr Heading kHeadings[] = {kUp, kDown, kLeft, kRight};

// The heading whose word `facing` holds, or null (a new game faces nowhere).
inline const Heading* headingNamed(std::string_view facing) {
    for (const Heading& h : kHeadings)
        if (facing == h.name) return &h;
    return nullptr;
}

// How far from the grid's edge the hero must stand for a leap, slide, push,
// bomb or swing in each direction (up: P >= up, down: P <= down, left:
// P >= left, right: P <= right).
struct Guard {
    int up, down, left, right;
    constexpr bool allows(const Heading& h, int P) const {
        switch (h.delta) {
            case kUp.delta: return P >= up;
            case kDown.delta: return P <= down;
            case kLeft.delta: return P >= left;
            default: return P <= right;
        }
    }
};

// How far from the edge an enemy must stand to take a drawn step, and the
// steps in the order of the draw (0 down, 1 up, 2 right, 3 left): nobody
// walks into the frame's far side. The overworld's walkers and every
// dungeon's enemy walk draw from these.
inline constexpr Guard kEnemyReach{11, 60, 3, 69};
inline constexpr Heading kEnemyWays[] = {kDown, kUp, kRight, kLeft};

// How far from the edge the hero must stand to swing or bomb, per side.
inline constexpr Guard kStrikeReach{10, 61, 3, 69};

// Whether the key press goes on to the step into the bumped cell.
enum class After { Go, Done };

// The hero at P bumps the cell T = P + d; L = P + 2d is where a leap or slide
// lands and B = T + d is the cell beyond T that a pushed rock goes to.
struct Bump {
    GameScreen& g;
    state::GameState& s;
    engine::Timer& Timer8;  // the scouts' bite
    Heading heading;
    int P, T, L, B;
};

// The rule for whatever T holds, looked up in the bump table.
After applyBumpRule(Bump& b);

// The area events that run before every key (some of them end the key).
After runAreaEvents(GameScreen& g, state::GameState& s, int key);

// The Z and space poses, drawn in the hero's cell.
void strikePose(GameScreen& g, const state::GameState& s, int key);

// The hero leaves his cell for `to`: the old cell becomes empty floor (a cell
// off the grid is left alone) and `man` is drawn in the new one.
void moveHero(GameScreen& g, int to);

}  // namespace pellam::overworld

#pragma once
// The door table: one row per area whose door opens onto a place of its own.
#include <span>
#include <string_view>

namespace pellam::state {
struct GameState;
}

namespace pellam::overworld {

class GameScreen;

struct Door {
    int area;
    std::string_view screen;  // the place behind it, looked up once when the game is built
    void (*before)(GameScreen&, state::GameState&) = nullptr;  // runs before the overworld is hidden
    bool jammed = false;                                        // opens only with the pry bar
};

std::span<const Door> doorTable();

}  // namespace pellam::overworld

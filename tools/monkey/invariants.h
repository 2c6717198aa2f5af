#pragma once
// The rules a game must keep after every input, whatever the input was:
//   - the active screen's grid shows the hero (`man`) at most once;
//   - every cell variable of every screen (names ending in "Cell") is 0..71;
//   - HP <= MaxHP, except between a hit and the next status tick;
//   - the counts (names ending in "Count") and Money are 0..32767;
//   - no screen is both shown and unloaded, and no modal call is left open.
// They name no screen or area, so they hold for content yet to come.
#include <cstdint>
#include <optional>
#include <string>

namespace pellam {
class Game;
}

namespace pellam::monkey {

class Invariants {
public:
    // The first rule the game breaks, or "" when it keeps them all.
    std::string check(Game& game);

private:
    std::string hpWithinMax(Game& game);
    // Game time when HP was first seen above MaxHP, while it stays there.
    std::optional<std::int64_t> hpOverSince_;
};

}  // namespace pellam::monkey

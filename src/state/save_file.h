#pragma once
// The saved game: one record of 65 little-endian 16-bit integers (130 bytes)
// at the start of a ".pqs" file. The first 64 are the saved slots of
// GameState (AreaNumber and PlayerCell in slots 29 and 30); the 65th is never
// set by the game and is carried over from the last file loaded.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/game_state.h"

namespace pellam::state {

inline constexpr const char* kSaveFilter = "Pellam2! Saved Games (*.pqs) |*.pqs";
inline constexpr std::size_t kRecordBytes = 130;

struct SaveRecord {
    std::array<Value, 65> values{};

    // Fills slots 0..63 from the game; the 65th value is left as it is.
    void fill(const GameState& state, Value areaNumber, Value playerCell);
    // Copies slots 0..63 into the game; unsaved variables are left alone.
    void apply(GameState& state, Value& areaNumber, Value& playerCell) const;

    std::vector<std::uint8_t> bytes() const;
    // Reads a record from the start of a file. A file shorter than a record
    // fills only the values it holds completely; the rest read as 0.
    static SaveRecord fromBytes(const std::vector<std::uint8_t>& data);

    // A record the game itself could have written (console included): every
    // flag 0 or 1, a cell on the grid, MaxHP 100 doubled at most six times,
    // HP not above it, no negative count or money. Any area number passes,
    // and any value of the reserved slots.
    bool couldBeSavedByGame() const;
    // The record of a whole saved game, or nullopt for a file that is too
    // short or holds what the game never writes.
    static std::optional<SaveRecord> read(const std::vector<std::uint8_t>& data);
};

}  // namespace pellam::state

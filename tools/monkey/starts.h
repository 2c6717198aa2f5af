#pragma once
// Starting points for the monkey's runs: the stages of the walkthrough
// (tests/walkthrough/NN_name.scn), so that random input also plays deep in
// the quest, inside every dungeon. A run from a stage writes the saved game
// the stage loads, replays a random part of the stage's own input and goes
// on at random from there.
#include <cstdint>
#include <string>
#include <vector>

namespace pellam::monkey {

struct StartingPoint {
    std::string stage;                // "05_polyquines_lair"
    std::string savedGame;            // the file the stage loads ("" for a new game)
    std::vector<std::uint8_t> bytes;  // that file as the stage before left it
    std::vector<std::string> input;   // the stage's input, without comments, dumps and expects
};

// Plays every stage of `folder` in name order, each after the one before in
// one saves folder, and keeps what each needs to be replayed on its own.
// A stage that does not play to its end is a problem: it is named in
// `problem` and the list ends before it.
std::vector<StartingPoint> walkthroughStarts(const std::string& folder, const std::string& dataFolder,
                                             std::string& problem);

// The lines that put a fresh run at `point`, `replayed` lines into its input.
std::vector<std::string> openingAt(const StartingPoint& point, std::size_t replayed);

}  // namespace pellam::monkey

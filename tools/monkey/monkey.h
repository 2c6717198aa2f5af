#pragma once
// The monkey: plays the game through the scenario runner with random input
// (see inputs.h) and checks the game's rules after every step (see
// invariants.h). Each run of the game starts with `seed` and `start` and is
// written as a scenario while it plays, so a finding replays with
// `pellam2 --script FILE`.
#include <cstdint>
#include <ostream>
#include <string>

namespace pellam::monkey {

struct Options {
    std::uint64_t seed = 1;
    long long steps = 0;      // 0: no limit of steps
    double seconds = 0;       // 0: no limit of time
    long long runSteps = 2000;  // steps before the game is started afresh
    std::string dataFolder;   // the game's data folder, as --data
    std::string scenarioFile;  // the current run's input as a scenario
    std::string transcriptFile;  // the current run's transcript (optional)
    // The walkthrough's stages (tests/walkthrough): runs start in turn from
    // a new game and from each stage, played with the stages' data folder.
    std::string walkthroughFolder;
    std::string walkthroughData;
};

// Exit status: 0 when every step kept every rule, 1 on a finding (reported
// on `report` with the seed, the step and the recent input).
int runMonkey(const Options& options, std::ostream& report);

}  // namespace pellam::monkey

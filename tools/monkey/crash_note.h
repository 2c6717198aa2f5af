#pragma once
// When the game crashes, hangs, or a sanitizer stops the program in the
// middle of a step, the monkey still tells the seed and the step and writes
// that step's input to the scenario file, so the crash replays.
#include <cstdint>
#include <string>

namespace pellam::monkey {

// Installs the handlers (signals, the sanitizers' death callback and a
// watchdog of `hangSeconds` per step).
void armCrashNote(int hangSeconds);
// The scenario file being written (its descriptor, kept open) and the
// command that replays it.
void noteScenario(int fd, const std::string& replayCommand);
// The step about to run: its number, and the answers made up so far and the
// input, which go to the scenario if the step never returns.
void noteStep(std::uint64_t seed, long long step, const std::string* answers, const std::string* input);
// The step returned: the watchdog rests.
void stepDone();

}  // namespace pellam::monkey

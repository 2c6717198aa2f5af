#pragma once
// Finding the game's files: names match without regard to case, as on the
// platform the game was made for.
#include <optional>
#include <string>

namespace pellam::platform {

// The existing file `relative` ("MIDI/parade.MID") under `folder`, matching
// every part of the path without regard to case; nullopt when there is none.
std::optional<std::string> findDataFile(const std::string& folder, const std::string& relative);

// The data folder the program uses when none is given: beside the program.
std::string defaultDataFolder(const char* argv0);

}  // namespace pellam::platform

#pragma once
// Finding the game's files: names match without regard to case, as on the
// platform the game was made for.
#include <optional>
#include <string>

namespace pellam::platform {

// The existing file `relative` ("MIDI/parade.MID") under `folder`, matching
// every part of the path without regard to case; nullopt when there is none.
std::optional<std::string> findDataFile(const std::string& folder, const std::string& relative);

// A per-user folder of the XDG base directories: $VARIABLE/pellam2, or
// $HOME/underHome/pellam2 without it ("./pellam2" without a home either).
std::string userFolder(const char* variable, const char* underHome);

// The data folder the program uses when none is given: beside the program.
std::string defaultDataFolder(const char* argv0);

}  // namespace pellam::platform

#pragma once
// Finding the game's files: names match without regard to case, as on the
// platform the game was made for.
#include <optional>
#include <string>

namespace pellam::platform {

// The existing file `relative` ("MIDI/parade.MID") under `folder`, matching
// every part of the path without regard to case; nullopt when there is none.
std::optional<std::string> findDataFile(const std::string& folder, const std::string& relative);

// Whether `folder` holds any of the game's data: its art, Sound or MIDI folder.
bool holdsGameData(const std::string& folder);

// The user's home: $HOME, else the account's home from the password
// database ("." only when there is neither).
std::string homeFolder();

// A per-user folder of the XDG base directories: $VARIABLE/pellam2, or
// homeFolder()/underHome/pellam2 without it.
std::string userFolder(const char* variable, const char* underHome);

// The data folder the program uses when none is given: the first of data/
// beside the program (a build tree), `fromProgram` relative to the program's
// folder (an installed copy, wherever its prefix is) and `configured` that
// holds the game's data; data/ beside the program when none does.
std::string defaultDataFolder(const char* argv0, const std::string& fromProgram, const std::string& configured);

}  // namespace pellam::platform

#pragma once
// The desktop program: the game in an SDL2 window with artwork, dialogs,
// menus, sound and music.
#include <string>

namespace pellam::sdl {

struct DesktopOptions {
    std::string dataFolder;      // sounds, music and art
    std::string recordFile;      // --record FILE: write the session as a scenario
    std::string scenarioFile;    // with screenshotFile: play this scenario first
    std::string screenshotFile;  // --screenshot FILE: render the screen to a PNG and exit
    std::string savesFolder;     // --saves DIR (default: $XDG_DATA_HOME/pellam2)
    int scale = 0;               // --scale N (0: remembered or fitted to the desktop)
};

// Runs the desktop game; returns the process exit status.
int runDesktop(const DesktopOptions& options);

}  // namespace pellam::sdl

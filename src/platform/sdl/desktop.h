#pragma once
// The desktop program: the game in an SDL2 window with artwork, dialogs,
// menus, sound and music.
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace pellam::sdl {

// The largest drawing scale of the window and of screenshots: beyond it a
// frame only costs memory (8x is already 3600 pixels wide).
constexpr int kMaxScale = 8;

struct DesktopOptions {
    std::string dataFolder;      // sounds, music and art
    std::string recordFile;      // --record FILE: write the session as a scenario
    std::string scenarioFile;    // with screenshotFile: play this scenario first
    std::string screenshotFile;  // --screenshot FILE: render the screen to a PNG and exit
    std::string savesFolder;     // --saves DIR (default: $XDG_DATA_HOME/pellam2)
    int scale = 0;               // --scale N, clamped to 1..kMaxScale (0: remembered or fitted to the desktop)
    std::optional<std::uint64_t> seed;  // --seed N (default: from the clock)
    std::string transcriptFile;  // --transcript FILE: what the game asked of its host, as --script writes it
};

// Runs the desktop game; returns the process exit status (1 when there is no
// display to show it on).
int runDesktop(const DesktopOptions& options);

// The file for --transcript, written through as each line comes.
std::unique_ptr<std::ofstream> openTranscript(const std::string& path);

// --screenshot: plays the scenario (or just the start) without a window and
// writes the final screen, drawn at the scale (1 when 0, at most kMaxScale),
// as a PNG.
int runScreenshot(const DesktopOptions& options);

}  // namespace pellam::sdl

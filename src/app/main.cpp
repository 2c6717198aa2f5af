// pellam2: plays the game in a window, or runs a scenario without one.
//
//   pellam2                                  play
//   pellam2 --script FILE [--saves DIR] [--data DIR]
//   pellam2 --record FILE [--data DIR]       play and write the session as a scenario
//   pellam2 --screenshot PNG [--script FILE] [--scale N] [--data DIR]
//
// For tests of the desktop program: --seed N fixes the random seed and
// --transcript FILE writes what the game asked of its host, as --script does.
#include <cstdint>
#include <cstring>
#include <optional>
#include <iostream>
#include <string>

#include "platform/common/data_files.h"
#include "platform/script/runner.h"
#include "platform/sdl/desktop.h"

namespace {
int usage() {
    std::cerr << "usage: pellam2 [--script FILE] [--record FILE] [--screenshot PNG] [--saves DIR] [--data DIR]"
                 " [--scale N] [--seed N] [--transcript FILE]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string script, record, screenshot, saves, data, transcript;
    int scale = 0;
    std::optional<std::uint64_t> seed;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--script") ok = value(script);
        else if (arg == "--record") ok = value(record);
        else if (arg == "--screenshot") ok = value(screenshot);
        else if (arg == "--saves") ok = value(saves);
        else if (arg == "--data") ok = value(data);
        else if (arg == "--transcript") ok = value(transcript);
        else if (arg == "--seed") {
            std::string s;
            ok = value(s) && !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
            if (ok) seed = std::stoull(s);
        }
        else if (arg == "--scale") {
            std::string s;
            ok = value(s);
            if (ok) scale = std::atoi(s.c_str());
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else ok = false;
        if (!ok) return usage();
    }
    if (data.empty()) data = pellam::platform::defaultDataFolder(argv[0]);

    if (!script.empty() && screenshot.empty()) {
        return pellam::script::runScenario({.scenarioFile = script, .savesFolder = saves, .dataFolder = data},
                                           std::cout);
    }
    return pellam::sdl::runDesktop({.dataFolder = data,
                                    .recordFile = record,
                                    .scenarioFile = script,
                                    .screenshotFile = screenshot,
                                    .savesFolder = saves,
                                    .scale = scale,
                                    .seed = seed,
                                    .transcriptFile = transcript});
}

// pellam2: plays the game in a window, or runs a scenario without one.
//
//   pellam2                                  play
//   pellam2 --script FILE [--saves DIR] [--data DIR]
//   pellam2 --record FILE [--data DIR]       play and write the session as a scenario
//   pellam2 --screenshot PNG [--script FILE] [--scale N] [--data DIR]
#include <cstring>
#include <iostream>
#include <string>

#include "platform/common/data_files.h"
#include "platform/script/runner.h"
#include "platform/sdl/desktop.h"

namespace {
int usage() {
    std::cerr << "usage: pellam2 [--script FILE] [--record FILE] [--screenshot PNG] [--saves DIR] [--data DIR]"
                 " [--scale N]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string script, record, screenshot, saves, data;
    int scale = 0;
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
                                    .scale = scale});
}

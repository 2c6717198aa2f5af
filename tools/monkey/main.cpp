// pellam2_monkey: random input for the game, its rules checked after every step.
//
//   pellam2_monkey --seed N [--steps K] [--seconds S] [--run-steps R]
//                  [--data DIR] [--scenario FILE] [--transcript FILE]
//                  [--walkthrough DIR [--walkthrough-data DIR]]
//
// Without --steps or --seconds it takes 10000 steps. The game restarts from
// `start` every R steps (2000) and whenever it ends itself. The input of the
// current game is written as a scenario to FILE (by default a temporary file,
// removed when nothing was found); on a finding the seed, the step and the
// recent input are printed and the exit status is 1. A crash or a hang is
// reported the same way (status 3 for a hang). With --walkthrough the runs
// start in turn from a new game and from each stage of the walkthrough in DIR
// (a random part of the stage replayed first), played with the stages' data
// folder (--walkthrough-data, or --data).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "monkey/crash_note.h"
#include "monkey/monkey.h"

namespace {

constexpr int kHangSeconds = 60;

int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "pellam2_monkey: " << problem << "\n";
    std::cerr << "usage: pellam2_monkey --seed N [--steps K] [--seconds S] [--run-steps R] [--data DIR]"
                 " [--scenario FILE] [--transcript FILE] [--walkthrough DIR [--walkthrough-data DIR]]\n";
    return 2;
}

template <class T>
bool parse(const std::string& text, T& value, T lo) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= lo;
}

}  // namespace

int main(int argc, char** argv) {
    pellam::monkey::Options options;
    bool keepScenario = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage("");
            return 0;
        }
        if (i + 1 >= argc) return usage(arg + " needs a value");
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--seed")
            ok = parse<std::uint64_t>(value, options.seed, 0);
        else if (arg == "--steps")
            ok = parse<long long>(value, options.steps, 1);
        else if (arg == "--seconds")
            ok = parse<double>(value, options.seconds, 0.001);
        else if (arg == "--run-steps")
            ok = parse<long long>(value, options.runSteps, 3);
        else if (arg == "--data")
            options.dataFolder = value;
        else if (arg == "--scenario")
            keepScenario = !(options.scenarioFile = value).empty();
        else if (arg == "--transcript")
            options.transcriptFile = value;
        else if (arg == "--walkthrough")
            options.walkthroughFolder = value;
        else if (arg == "--walkthrough-data")
            options.walkthroughData = value;
        else
            return usage("unknown option " + arg);
        if (!ok) return usage("bad value for " + arg + ": " + value);
    }
    if (options.steps == 0 && options.seconds == 0) options.steps = 10000;
    if (!keepScenario) {
        std::error_code ec;
        options.scenarioFile = (std::filesystem::temp_directory_path(ec) /
                                ("pellam2-monkey-" + std::to_string(options.seed) + ".scn"))
                                   .string();
    }
    pellam::monkey::armCrashNote(kHangSeconds);
    int status = pellam::monkey::runMonkey(options, std::cout);
    if (status == 0 && !keepScenario) std::remove(options.scenarioFile.c_str());
    return status;
}

// pellam2: plays the game in a window, or runs a scenario without one.
// `pellam2 --help` lists the options.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "platform/common/data_files.h"
#include "platform/script/runner.h"
#include "platform/sdl/desktop.h"

namespace {

constexpr const char* kHelp =
    "Usage: pellam2 [OPTION]...\n"
    "Pellam2! The Search for Wimbley Chipmunk: an adventure game.\n"
    "\n"
    "  --data DIR          the game's sounds, music and art (found beside the program\n"
    "                      or in its installed share folder when not given)\n"
    "  --saves DIR         where saved games are kept (default: $XDG_DATA_HOME/pellam2)\n"
    "  --scale N           window scale, 1 to 8 (larger numbers mean 8; default: the\n"
    "                      largest that fits)\n"
    "  --seed N            start with this random seed (for bug reports)\n"
    "  --record FILE       play, and write the session as a scenario\n"
    "  --script FILE       play a scenario without a window and write its transcript\n"
    "  --screenshot PNG    render the screen (after --script FILE) to a PNG\n"
    "  --transcript FILE   write what the game asks of its host, as --script does\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n";

// An empty string or a scale of 0 means "not given"; --scale accepts nothing below 1, so 0 is free
// for that. Every seed from 0 up is valid, so the seed needs an optional to tell "not given" from
// 0.
struct Options {
    std::string script, record, screenshot, saves, data, transcript;
    int scale = 0;
    std::optional<std::uint64_t> seed;
    bool help = false, version = false;
};

// A command line the program cannot follow: said on stderr, exit status 2.
struct BadCommandLine {
    std::string what;
};

// Only plain decimal digits, and only what fits; `range` says which numbers
// the option takes (default: from `least` to the largest that fits).
template <class Number>
Number wholeNumber(const std::string& option, const std::string& text, Number least, std::string range = "") {
    Number n{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, n);
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (range.empty())
        range = "from " + std::to_string(least) + " to " + std::to_string(std::numeric_limits<Number>::max());
    if (!digitsOnly || error != std::errc{} || stop != end || n < least)
        throw BadCommandLine{option + " takes a whole number " + range + ", not \"" + text + "\""};
    return n;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw BadCommandLine{arg + " needs a value"};
            return argv[++i];
        };
        if (arg == "--script") o.script = value();
        else if (arg == "--record") o.record = value();
        else if (arg == "--screenshot") o.screenshot = value();
        else if (arg == "--saves") o.saves = value();
        else if (arg == "--data") o.data = value();
        else if (arg == "--transcript") o.transcript = value();
        else if (arg == "--seed") o.seed = wholeNumber<std::uint64_t>(arg, value(), 0);
        else if (arg == "--scale") o.scale = wholeNumber<int>(arg, value(), 1, "from 1 to 8 (larger numbers mean 8)");
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else throw BadCommandLine{"unknown option \"" + arg + "\""};
    }
    return o;
}

// Whether a file the program is asked to write can be written: an existing
// one is left as it is (a FIFO or a device too), a missing one is made and
// removed again.
bool canWrite(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(path.c_str());
    return true;
}

// What the program will write must be writable before anything starts.
void checkOutputs(const Options& o) {
    for (const auto& [option, path] : {std::pair{"--transcript", &o.transcript}, std::pair{"--record", &o.record}})
        if (!path->empty() && !canWrite(*path)) throw BadCommandLine{std::string(option) + ": cannot write " + *path};
}

// The data folder: --data, or the first place an installed or built program
// keeps it. Play goes on without one (a missing file never stops the game),
// but the player is told.
std::string dataFolder(const Options& o, const char* argv0) {
    using namespace pellam::platform;
    // A folder named by the player is used even when it holds no data; the default places are not
    // tried instead.
    if (!o.data.empty()) {
        if (!holdsGameData(o.data))
            std::cerr << "pellam2: " << o.data << " holds none of the game's data (art, Sound, MIDI); "
                      << "playing on without it\n";
        return o.data;
    }
    const std::string found = defaultDataFolder(argv0, PELLAM2_DATA_FROM_PROGRAM, PELLAM2_INSTALLED_DATA);
    // Warnings go to stderr, which keeps them out of the scenario output that main sends to
    // stdout.
    if (!holdsGameData(found))
        std::cerr << "pellam2: cannot find the game's data (art, Sound, MIDI) beside the program, in "
                  << PELLAM2_DATA_FROM_PROGRAM << " from it, or in " << PELLAM2_INSTALLED_DATA
                  << "; give it with --data DIR\n";
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        o = parse(argc, argv);
        checkOutputs(o);
    } catch (const BadCommandLine& bad) {
        std::cerr << "pellam2: " << bad.what << "\nTry 'pellam2 --help' for the options.\n";
        return 2;
    }
    if (o.help) {
        std::cout << kHelp;
        return 0;
    }
    if (o.version) {
        std::cout << "Pellam2! " PELLAM2_VERSION "\n";
        return 0;
    }
    const std::string data = dataFolder(o, argv[0]);

    if (!o.script.empty() && o.screenshot.empty())
        return pellam::script::runScenario({.scenarioFile = o.script, .savesFolder = o.saves, .dataFolder = data},
                                           std::cout);
    return pellam::sdl::runDesktop({.dataFolder = data,
                                    .recordFile = o.record,
                                    .scenarioFile = o.script,
                                    .screenshotFile = o.screenshot,
                                    .savesFolder = o.saves,
                                    .scale = o.scale,
                                    .seed = o.seed,
                                    .transcriptFile = o.transcript});
}

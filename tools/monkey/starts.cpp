/*
 * Turns a folder of scenario files into starting points that can each be replayed alone, and a
 * starting point back into script lines. The scenarios are played in sequence over one temporary
 * saves folder; before each run its text is filtered down to input, the save that input loads is
 * found and the file's bytes are copied. openingAt needs only the finished point, since the folder
 * is gone by then.
 */
#include "monkey/starts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "monkey/inputs.h"
#include "platform/script/runner.h"
#include "platform/script/scenario.h"

namespace pellam::monkey {

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    const std::string text = readText(path);
    return {text.begin(), text.end()};
}

// The input of a scenario: what a player does, not what the test checks.
std::vector<std::string> inputOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // With no blank after the word the length is npos - first, which substr cuts to the end of
        // the line.
        const std::string word = line.substr(first, line.find_first_of(" \t", first) - first);
        if (word == "expect" || word == "dump") continue;
        lines.push_back(line);
    }
    return lines;
}

// The saved game a stage loads: the file answered just before the title's
// load button.
std::string savedGameOf(const std::vector<std::string>& input) {
    // Starts at 1 because each match looks one line back. "answer file a.sav" followed by "click
    // Command2" gives "a.sav"; the first such pair wins.
    for (std::size_t i = 1; i < input.size(); ++i) {
        if (input[i] != "click Command2") continue;
        std::vector<std::string> words = script::splitWords(input[i - 1]);
        if (words.size() == 3 && words[0] == "answer" && words[1] == "file") return words[2];
    }
    return "";
}

}  // namespace

// `problem` is written only on failure, so pass it in empty to tell success from failure.
std::vector<StartingPoint> walkthroughStarts(const std::string& folder, const std::string& dataFolder,
                                             std::string& problem) {
    std::vector<fs::path> stages;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".scn") stages.push_back(it->path());
    std::sort(stages.begin(), stages.end());
    if (stages.empty()) problem = "no stages in " + folder;

    // The process id keeps runs going on at the same time out of each other's saves.
    const fs::path saves = fs::temp_directory_path(ec) / ("pellam2-monkey-starts-" + std::to_string(::getpid()));
    fs::remove_all(saves, ec);
    fs::create_directories(saves, ec);
    std::vector<StartingPoint> points;
    for (const fs::path& stage : stages) {
        const std::string text = readText(stage);
        StartingPoint point{.stage = stage.stem().string(), .input = inputOf(text)};
        point.savedGame = savedGameOf(point.input);
        // Must come before the run below, which plays in the same folder and could overwrite the
        // file.
        if (!point.savedGame.empty()) point.bytes = readBytes(saves / point.savedGame);
        std::ostringstream transcript;
        const int status = script::runScenarioText(
            text, {.scenarioFile = stage.string(), .savesFolder = saves.string(), .dataFolder = dataFolder},
            transcript);
        // Stops instead of skipping, as later stages may load what this one should have saved. The
        // folder is still removed below.
        if (status != 0) {
            problem = "stage " + point.stage + " does not play to its end (status " + std::to_string(status) + ")";
            break;
        }
        points.push_back(std::move(point));
    }
    fs::remove_all(saves, ec);
    return points;
}

std::vector<std::string> openingAt(const StartingPoint& point, std::size_t replayed) {
    std::vector<std::string> lines;
    if (!point.savedGame.empty())
        lines.push_back("write-file " + scenarioWord(point.savedGame) + " " + script::hexBytes(point.bytes));
    // Asking for 100 lines of a 40-line input replays 40.
    const std::size_t n = std::min(replayed, point.input.size());
    lines.insert(lines.end(), point.input.begin(), point.input.begin() + static_cast<std::ptrdiff_t>(n));
    return lines;
}

}  // namespace pellam::monkey

#pragma once
// `pellam2 --script FILE`: plays a scenario through the game and writes the
// transcript. Exit status 0 when the scenario ran to its end, 1 when an
// expect failed, 2 when the scenario itself is wrong.
#include <functional>
#include <ostream>
#include <string>

namespace pellam {
class Game;
}

namespace pellam::script {

struct RunOptions {
    std::string scenarioFile;
    std::string savesFolder;  // empty: a fresh temporary folder, removed afterwards
    std::string dataFolder;
    // Called with the game after the scenario ends (screenshots of the final screen).
    std::function<void(Game&)> atEnd;
};

int runScenario(const RunOptions& options, std::ostream& out);
// The same, from scenario text already in memory.
int runScenarioText(const std::string& text, const RunOptions& options, std::ostream& out);

}  // namespace pellam::script

#pragma once
// `pellam2 --script FILE`: plays a scenario through the game and writes the
// transcript. Exit status 0 when the scenario ran to its end, 1 when an
// expect failed, 2 when the scenario itself is wrong.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pellam {
class Game;
}

namespace pellam::script {

class Transcript;

struct RunOptions {
    std::string scenarioFile;
    std::string savesFolder;  // empty: a fresh temporary folder, removed afterwards
    std::string dataFolder;
    // Called with the game after the scenario ends (screenshots of the final screen).
    std::function<void(Game&)> atEnd;
    // Makes up an `answer` line for a dialog that finds none queued; the line
    // runs as if it stood in the scenario just before the input that opened
    // the dialog. Without it such a dialog is a script error.
    std::function<std::string(const std::string& dialog, const std::vector<std::string>& items)> makeAnswer;
};

// A scenario played one line at a time, for tools that make up their input as
// they go. Each line acts exactly as in a scenario file.
class Session {
public:
    // An empty options.savesFolder makes a temporary one, removed with the session.
    Session(const RunOptions& options, std::ostream& out);
    Session(const RunOptions& options, Transcript& transcript);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs one line; `number` names it in a script error. Returns -1 while
    // the scenario goes on, otherwise the exit status runScenario would give.
    int line(const std::string& text, int number);
    Game& game();
    // The game has ended the program.
    bool ended() const;
    const std::string& savesFolder() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The most a scenario file may hold (an hour's recorded play is about a
// megabyte): a larger one, or an endless one such as /dev/zero, is refused.
inline constexpr std::size_t kMostScenarioBytes = 16u << 20;

// The text of a scenario file, or nullopt with the reason in `why` (it
// cannot be read, is a folder, or holds more than kMostScenarioBytes).
std::optional<std::string> readScenarioFile(const std::string& path, std::string& why);

int runScenario(const RunOptions& options, std::ostream& out);
// The same, from scenario text already in memory.
int runScenarioText(const std::string& text, const RunOptions& options, std::ostream& out);
// The same, into a transcript of the caller's.
int runScenarioText(const std::string& text, const RunOptions& options, Transcript& transcript);

}  // namespace pellam::script

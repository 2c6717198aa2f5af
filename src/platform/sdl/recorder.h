#pragma once
// `pellam2 --record FILE`: the session written as a scenario, line by line as
// it is played: `seed N`, `start`, then every input with `wait MS` lines for
// the game time between inputs, and the answers the player gave to dialogs
// as `answer ...` lines placed before the input (or the wait) that opened
// them. The window's close box is `close`. A saved game the session loads
// that it did not write itself goes in as a `write-file` line before the
// input that loaded it, so the recording replays on another machine.
// Playing the file with --script gives the session's transcript.
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace pellam::sdl {

class Recorder {
public:
    // Writes to `out` (not owned); a null stream records nothing.
    explicit Recorder(std::ostream* out = nullptr) : out_(out) {}
    static std::unique_ptr<Recorder> toFile(const std::string& path);

    bool on() const { return out_ != nullptr; }

    void seed(std::uint64_t seed);
    // Game time that passed (only time the game clock really advanced).
    void waited(std::int64_t ms) { pendingWait_ += ms; }
    // An input reached the game: `line` is its scenario command.
    void input(const std::string& line);
    // A dialog was answered while the current input (or wait) was handled.
    void answer(const std::string& line) { answers_.push_back(line); }

    // Input handling: answers collected between begin and end are written
    // before the input's own line.
    void beginInput() { inInput_ = true; }
    void endInput(const std::string& line);
    // Time passing: answers given under timers go before the wait.
    void flushWaitWithAnswers();
    // Writes whatever is pending (program end).
    void finish();

    // Saved games, by their name in the saves folder. A file loaded is
    // needed when the recording has neither written it nor carried it yet.
    bool needsFile(const std::string& name) const { return on() && !known_.contains(name); }
    void fileLoaded(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void fileWritten(const std::string& name) { known_.insert(name); }

    // Scenario lines.
    static std::string keyLine(bool down, int code);
    static std::string answerMenu(const std::string& caption);  // "" for none
    static std::string answerText(const std::string* text);     // nullptr for cancel
    static std::string answerFile(const std::string* name);     // relative to the saves folder
    static std::string writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

private:
    void write(const std::string& line);
    void writeWait();

    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_ = nullptr;
    std::int64_t pendingWait_ = 0;
    std::vector<std::string> answers_;
    bool inInput_ = false;
    std::set<std::string> known_;
};

}  // namespace pellam::sdl

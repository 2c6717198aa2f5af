/*
 * Plays random games one after another until the step or time budget is used up or a rule breaks.
 * runMonkey picks where a game starts and takes its inputs from a single Inputs object. GameRun
 * feeds them to a script session, writes them with the dialog answers to the scenario file, and
 * checks the invariants after the step. A finding ends the whole program run at once, which leaves
 * the scenario file holding the game that broke.
 */
#include "monkey/monkey.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/engine.h"
#include "game/game.h"
#include "monkey/crash_note.h"
#include "monkey/inputs.h"
#include "monkey/invariants.h"
#include "monkey/starts.h"
#include "platform/script/runner.h"

namespace pellam::monkey {

namespace {

constexpr std::size_t kRecentInput = 30;
constexpr std::size_t kRecentTranscript = 12;
constexpr std::size_t kShownLineLength = 240;

// A line fit for a terminal: control characters written \xNN, cut short.
std::string printable(const std::string& line) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char c : line) {
        if (out.size() >= kShownLineLength) return out + "...";
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass the test below 32. Byte 0x1b becomes \x1b: digits[1], then digits[11].
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) {
            out += "\\x";
            out += digits[u >> 4];
            out += digits[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

void keepLast(std::deque<std::string>& lines, std::string line, std::size_t limit) {
    lines.push_back(std::move(line));
    while (lines.size() > limit) lines.pop_front();
}

// One game from `seed` and `start` until it ends, fails or has had its steps.
class GameRun {
public:
    // Opening with O_TRUNC drops the previous game's scenario, and the transcript is truncated
    // likewise, so both files describe the same, latest game. If the scenario cannot be opened,
    // fd_ is negative and the game still plays, unrecorded.
    GameRun(const Options& options, Inputs& inputs, std::string dataFolder)
        : options_(options), inputs_(inputs), dataFolder_(std::move(dataFolder)) {
        fd_ = ::open(options.scenarioFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (!options.transcriptFile.empty()) transcript_.open(options.transcriptFile, std::ios::binary | std::ios::trunc);
        noteScenario(fd_, replayCommand());
        script::RunOptions run{.dataFolder = dataFolder_};
        // Runs while session_->line is handling an input. It reads session_, so no dialog may ask
        // before the constructor has set it. The answer is kept in answers_ for step to record.
        run.makeAnswer = [this](const std::string& dialog, const std::vector<std::string>& items) {
            std::string line = inputs_.answer(dialog, items, session_->savesFolder());
            answers_ += line + "\n";
            return line;
        };
        session_ = std::make_unique<script::Session>(run, out_);
        record("# pellam2_monkey --seed " + std::to_string(options.seed) + ": one run of the game\n");
    }
    ~GameRun() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The answer callback holds this object's address and the destructor closes fd_, so a copy
    // would share a descriptor that gets closed twice.
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Runs one input; returns the rule it broke, or "".
    std::string step(const std::string& input, long long number) {
        answers_.clear();
        // answers_ goes by address because the callback appends to it while the line runs; input
        // must likewise stay alive until stepDone.
        noteStep(options_.seed, number, &answers_, &input);
        int status = session_->line(input, ++lines_);
        stepDone();
        lines_ += static_cast<int>(std::count(answers_.begin(), answers_.end(), '\n'));
        // Answers are written ahead of the input that used them, since a replay must have them
        // queued before the dialog opens. They are known only once the input has run, hence the
        // write after it.
        record(answers_ + input + "\n");
        keepLast(recentInput_, input, kRecentInput);
        takeTranscript();
        // A negative status means the session goes on. The transcript has to be taken before this
        // point, so that its last line can serve as the reason.
        if (status >= 0) return "the runner stopped: " + (recentTranscript_.empty() ? "" : recentTranscript_.back());
        return invariants_.check(session_->game());
    }

    bool ended() const { return session_->ended(); }
    const std::set<std::string>& screensShown() const { return screensShown_; }
    Game& game() { return session_->game(); }
    const std::string& savesFolder() const { return session_->savesFolder(); }

    void report(std::ostream& out, long long number, const std::string& input, const std::string& broken) {
        // The replay ends with the values the rule is about.
        record("# broken: " + printable(broken) + "\ndump state\n");
        if (game().engine().active()) record("dump screen\n");
        out << "pellam2_monkey: seed " << options_.seed << ", step " << number << ": " << printable(broken) << "\n"
            << "  input: " << printable(input) << "\n"
            << "  replay: " << replayCommand() << "\n"
            << "  recent input (the whole run is in the file):\n";
        for (const std::string& l : recentInput_) out << "    " << printable(l) << "\n";
        out << "  transcript tail:\n";
        for (const std::string& l : recentTranscript_) out << "    " << printable(l) << "\n";
    }

private:
    std::string replayCommand() const {
        std::string command = "pellam2 --script " + options_.scenarioFile;
        if (!dataFolder_.empty()) command += " --data " + dataFolder_;
        return command;
    }

    void record(const std::string& text) {
        if (fd_ < 0) return;
        // write may accept part of the text, so the loop goes on from what was taken. An error
        // drops the rest without stopping the game.
        for (std::size_t done = 0; done < text.size();) {
            ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    void takeTranscript() {
        std::string text = out_.str();
        // Emptying the buffer makes the next call see just the new step's text.
        out_.str("");
        if (transcript_.is_open()) transcript_ << text << std::flush;
        std::istringstream lines(text);
        for (std::string l; std::getline(lines, l);) {
            if (l.starts_with("show ")) screensShown_.insert(l.substr(5));
            keepLast(recentTranscript_, printable(l), kRecentTranscript);
        }
    }

    const Options& options_;
    Inputs& inputs_;
    std::string dataFolder_;
    Invariants invariants_;
    std::ostringstream out_;
    std::ofstream transcript_;
    // Declared after out_, which it writes to, so it is destroyed first.
    std::unique_ptr<script::Session> session_;
    int fd_ = -1;
    int lines_ = 1;  // the header comment
    std::string answers_;
    std::deque<std::string> recentInput_;
    std::deque<std::string> recentTranscript_;
    std::set<std::string> screensShown_;
};

}  // namespace

int runMonkey(const Options& options, std::ostream& report) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    // Checked between steps, so a step under way is not cut off by the time limit. With both
    // limits 0 it returns false and no game is played.
    auto budgetLeft = [&](long long done) {
        if (options.steps > 0 && done >= options.steps) return false;
        if (options.seconds > 0 && std::chrono::duration<double>(Clock::now() - started).count() >= options.seconds)
            return false;
        return options.steps > 0 || options.seconds > 0;
    };
    // The stages are played, and runs from them go on, with the stages' data.
    const std::string& stageData = options.walkthroughData.empty() ? options.dataFolder : options.walkthroughData;
    std::vector<StartingPoint> starts;
    if (!options.walkthroughFolder.empty()) {
        std::string problem;
        starts = walkthroughStarts(options.walkthroughFolder, stageData, problem);
        if (!problem.empty()) {
            report << "pellam2_monkey: the walkthrough cannot start runs: " << problem << "\n";
            return 1;
        }
    }
    // Shared by all the games, so the random sequence carries on from one to the next instead of
    // repeating the first game.
    Inputs inputs(options.seed);
    long long done = 0;
    long long replayed = 0;
    int games = 0;
    std::set<std::string> screens;
    while (budgetLeft(done)) {
        // In turn: a new game, then each stage of the walkthrough.
        const std::size_t turn = static_cast<std::size_t>(games) % (starts.size() + 1);
        const StartingPoint* point = turn == 0 ? nullptr : &starts[turn - 1];
        GameRun run(options, inputs, point ? stageData : options.dataFolder);
        ++games;
        std::vector<std::string> first = point ? inputs.opening(*point) : inputs.opening();
        // The opening lines count towards both limits, so a long stage opening leaves fewer random
        // inputs and may itself be cut short.
        for (long long inRun = 0; budgetLeft(done) && inRun < options.runSteps && !run.ended(); ++inRun) {
            const bool fromStage = inRun < static_cast<long long>(first.size());
            std::string input =
                fromStage ? first[static_cast<std::size_t>(inRun)] : inputs.next(run.game(), run.savesFolder());
            if (fromStage && point) ++replayed;
            std::string broken = run.step(input, ++done);
            if (!broken.empty()) {
                if (point) report << "pellam2_monkey: this run started from stage " << point->stage << "\n";
                run.report(report, done, input, broken);
                return 1;
            }
        }
        screens.insert(run.screensShown().begin(), run.screensShown().end());
    }
    report << "pellam2_monkey: seed " << options.seed << ": " << done << " steps in " << games
           << " runs of the game";
    if (!starts.empty())
        report << " (from a new game and " << starts.size() << " stages of the walkthrough, " << replayed
               << " steps replayed from them)";
    report << ", every rule kept; screens shown:";
    for (const std::string& s : screens) report << " " << s;
    report << "\n";
    return 0;
}

}  // namespace pellam::monkey

/*
 * Plays a scenario, a text of one command per line, against a Game and writes results and errors
 * to a transcript. runScenario reads the file, runScenarioText cuts it into lines, and a Session
 * hands each line to a Runner, which splits it into words and acts on the engine, the game state
 * or the script host. A bad command is thrown as a ScriptError from wherever it is found and
 * turned into an exit status in runLine alone. A status of -1 means go on, 1 a failed expect, 2 a
 * script error or game fault; the first that is not negative stops the run. The saves folder must
 * outlive the game that uses it.
 */
#include "platform/script/runner.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/engine.h"
#include "engine/keys.h"
#include "engine/trace_host.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "platform/script/scenario.h"
#include "platform/script/script_host.h"
#include "platform/script/transcript.h"
#include "state/game_state.h"

namespace pellam::script {

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The saves folder of a run: the given one, or a fresh temporary one that is
// removed when the run ends.
class SavesFolder {
public:
    explicit SavesFolder(const std::string& given) {
        if (!given.empty()) {
            std::error_code ec;
            fs::create_directories(given, ec);
            // The path is made absolute, and the loop then cuts the slash that lexically_normal
            // keeps at the end: "out/saves/" run from /home becomes "/home/out/saves". savesPath
            // adds its own slash. The size test keeps the root folder "/" from becoming empty.
            path_ = fs::absolute(given, ec).lexically_normal().string();
            while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "pellam2-saves-XXXXXX").string();
        // mkdtemp makes the folder and writes its name over the X's in `pattern`, so `made` points
        // into that string and is copied before it goes out of scope.
        if (char* made = mkdtemp(pattern.data())) {
            path_ = made;
            temporary_ = true;
        }
    }
    // Only a folder made here is removed; one the caller gave stays with its files. The error code
    // form of remove_all reports failure without throwing, which a destructor must not do.
    ~SavesFolder() {
        if (temporary_) {
            std::error_code ec;
            fs::remove_all(path_, ec);
        }
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool temporary_ = false;
};

// The whole word has to be the number: "12x" stops at the x and is refused, as are "+5", an empty
// word and a value too big for long long. from_chars also skips no leading blanks.
bool parseInt(const std::string& word, long long& value, long long lo, long long hi) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= lo && value <= hi;
}

// `what` only names the value in the error, as in "bad cell: 72".
long long needInt(const std::string& word, long long lo, long long hi, const char* what) {
    long long v = 0;
    if (!parseInt(word, v, lo, hi)) throw ScriptError(std::string("bad ") + what + ": " + word);
    return v;
}

// Holds the game with the hosts it runs on, and carries out one scenario line at a time. The
// whenUnanswered callback keeps `this`, so a Runner must stay where it was built.
class Runner {
public:
    Runner(const RunOptions& options, Transcript& transcript, const std::string& saves)
        : transcript_(transcript), script_(saves, options.dataFolder), host_(script_, transcript, saves),
          game_(host_) {
        // The text the maker returns goes through command like a scenario line, so "answer yes"
        // from it queues a Yes. `make` is captured by value, so the callback does not depend on
        // `options` staying alive.
        if (auto make = options.makeAnswer) {
            script_.whenUnanswered = [this, make](const std::string& dialog, const std::vector<std::string>& items) {
                command(splitWords(make(dialog, items)));
            };
        }
    }

    // -1 while the scenario goes on, else its exit status.
    int runLine(std::string line, int number) {
        // Scenario files are read as binary and split at '\n' only, so a file with CRLF line ends
        // leaves a '\r' here that would stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') return -1;
        try {
            std::vector<std::string> words = splitWords(line);
            if (words.empty()) return -1;
            // After the end even an unknown command is passed over in silence, while an expect can
            // still check what was written before it. The words are split first, so a line that
            // cannot be split is still an error.
            if (script_.ended() && words[0] != "expect") return -1;  // the program has ended
            // Only expect makes command return false, and it has checked its argument count by
            // then, so words[1] exists.
            if (!command(words)) {
                host_.write("expect-failed " + quote(words[1]));
                return 1;
            }
        } catch (const ScriptError& e) {
            host_.write("script-error " + std::to_string(number) + " " + quote(e.what()));
            return 2;
        } catch (const ProgramEnd&) {
            // The game ended the program; later commands find nothing to act on.
        } catch (const std::exception& e) {
            // The prefix tells an exception out of the game from a mistake in the scenario; both
            // give status 2.
            host_.write("script-error " + std::to_string(number) + " " + quote(std::string("game fault: ") + e.what()));
            return 2;
        }
        return -1;
    }

    bool ended() const { return script_.ended(); }

    Game& game() { return game_; }

private:
    Engine& engine() { return game_.engine(); }

    // Serves as a check too: click, close, menu and key call it just to fail with a clear error
    // when no screen is shown.
    Screen& activeScreen() {
        Screen* s = engine().active();
        if (!s) throw ScriptError("no screen is shown");
        return *s;
    }

    // Returns false when an expect failed.
    bool command(const std::vector<std::string>& w) {
        // Needs at least one word, the command itself. args counts the words after it, so args(2)
        // accepts "key down X", three words in all.
        const std::string& c = w[0];
        auto args = [&](std::size_t n) {
            if (w.size() != n + 1) throw ScriptError(c + " takes " + std::to_string(n) + " argument(s)");
        };
        if (c == "start") {
            args(0);
            game_.start();
        } else if (c == "seed") {
            args(1);
            // The upper bound is the largest long long, so the cast to unsigned below changes no
            // value.
            long long v = needInt(w[1], 0, 0x7fffffffffffffffLL, "seed");
            engine().random().reseed(static_cast<std::uint64_t>(v));
        } else if (c == "rand") {
            if (w.size() < 2) throw ScriptError("rand needs at least one fraction");
            std::vector<double> fractions;
            // All the fractions are parsed before the first is forced: "rand 0.5 2" fails on the 2
            // without having forced 0.5.
            for (std::size_t i = 1; i < w.size(); ++i) fractions.push_back(fraction(w[i]));
            for (double f : fractions) engine().random().force(f);
        } else if (c == "key") {
            args(2);
            if (w[1] != "down" && w[1] != "up") throw ScriptError("key takes down or up");
            key(w[1] == "down", w[2]);
        } else if (c == "press") {
            args(1);
            key(true, w[1]);
            key(false, w[1]);
        } else if (c == "click") {
            args(1);
            activeScreen();
            // The word "background" is taken here, so a control of that name cannot be clicked
            // from a scenario.
            if (w[1] == "background")
                engine().backgroundPress();
            else if (!engine().click(w[1]))
                throw ScriptError("no control " + w[1] + " on " + activeScreen().name());
        } else if (c == "close") {
            args(0);
            activeScreen();
            engine().closeBox();
        } else if (c == "menu") {
            args(1);
            activeScreen();
            if (!engine().chooseMenu(w[1])) throw ScriptError("no menu item " + quote(w[1]) + " on " + activeScreen().name());
        } else if (c == "music-done") {
            args(1);
            musicDone(w[1]);
        } else if (c == "wait") {
            args(1);
            engine().advance(needInt(w[1], 0, 100000000, "time"));
        } else if (c == "answer") {
            answer(w);
        } else if (c == "set") {
            if (w.size() < 2) throw ScriptError("set needs NAME=VALUE");
            // Assignments are made from left to right, and those before a bad one stay made.
            for (std::size_t i = 1; i < w.size(); ++i) set(w[i]);
        } else if (c == "warp") {
            args(2);
            warp(w[1], w[2]);
        } else if (c == "write-file") {
            if (w.size() < 2) throw ScriptError("write-file needs a name");
            writeFile(w);
        } else if (c == "dump") {
            // "dump file NAME" is the one form with three words. A bare "dump file" goes to the
            // other branch and is refused as an unknown dump.
            if (w.size() == 3 && w[1] == "file") {
                dumpFile(w[2]);
            } else {
                args(1);
                dump(w[1]);
            }
        } else if (c == "expect") {
            args(1);
            return transcript_.takeExpect(w[1]);
        } else {
            throw ScriptError("unknown command " + c);
        }
        return true;
    }

    static double fraction(const std::string& word) {
        char* end = nullptr;
        double f = std::strtod(word.c_str(), &end);
        // The empty word needs its own test, since strtod returns 0 for it with `end` at the
        // terminator. Written as a negated range, the condition refuses NaN too, which fails every
        // comparison.
        if (word.empty() || *end != '\0' || !(f >= 0.0 && f < 1.0)) throw ScriptError("fraction outside [0, 1): " + word);
        return f;
    }

    void key(bool down, const std::string& name) {
        std::optional<KeyPress> k = parseKey(name);
        if (!k) throw ScriptError("unknown key " + name);
        activeScreen();
        // The mask changes before the event is sent: Shift going down already carries its own bit,
        // and Shift going up no longer does.
        if (k->code == key::Shift) held_ = down ? (held_ | key::ShiftMask) : (held_ & ~key::ShiftMask);
        if (k->code == key::Ctrl) held_ = down ? (held_ | key::CtrlMask) : (held_ & ~key::CtrlMask);
        // Ctrl that comes with the key's name counts for this one event and is not kept in held_,
        // so no "key up" is needed to clear it.
        int shift = held_ | (k->ctrl ? key::CtrlMask : 0);
        if (down)
            engine().keyDown(k->code, shift);
        else
            engine().keyUp(k->code, shift);
    }

    void musicDone(const std::string& name) {
        // The active screen's channel first, then any loaded screen's.
        std::vector<Screen*> order;
        if (Screen* a = engine().active()) order.push_back(a);
        for (Screen* s : engine().screens())
            if (s != engine().active()) order.push_back(s);
        // The first loaded screen with a channel of this name gets the event and the search stops,
        // so a name used on several screens reaches just one of them.
        for (Screen* s : order) {
            if (!s->loaded()) continue;
            if (MusicChannel* ch = s->channel(name)) {
                ch->reachedEnd();
                return;
            }
        }
        throw ScriptError("no music channel " + name + " on a loaded screen");
    }

    void answer(const std::vector<std::string>& w) {
        if (w.size() < 2) throw ScriptError("answer needs a kind");
        const std::string& kind = w[1];
        // Counts every word, "answer" included, unlike args in command: exact(3) fits "answer text
        // hello".
        auto exact = [&](std::size_t n) {
            if (w.size() != n) throw ScriptError("bad answer " + kind);
        };
        if (kind == "yes" || kind == "no" || kind == "cancel") {
            exact(2);
            script_.queueQuestion(kind == "yes" ? Answer::Yes : kind == "no" ? Answer::No : Answer::Cancel);
        } else if (kind == "ok") {
            exact(2);
            script_.queueOk();
        } else if (kind == "text") {
            exact(3);
            script_.queueText(w[2]);
        } else if (kind == "text-cancel") {
            exact(2);
            script_.queueText(std::nullopt);
        } else if (kind == "menu") {
            exact(3);
            // "none" stands for choosing nothing, so an item called "none" cannot be picked this
            // way.
            script_.queueMenu(w[2] == "none" ? std::nullopt : std::optional<std::string>(w[2]));
        } else if (kind == "file") {
            exact(3);
            // Checked as the answer is queued, so that a bad name is reported on the line that
            // holds it.
            checkSavesName(w[2]);
            script_.queueFile(w[2]);
        } else if (kind == "file-cancel") {
            exact(2);
            script_.queueFile(std::nullopt);
        } else {
            throw ScriptError("unknown answer " + kind);
        }
    }

    // Splits at the first '=', so "A=b=c" gives A the value "b=c", and "A=" an empty one. The game
    // state is searched before the active screen: a state variable hides a screen variable of the
    // same name and can be set with no screen shown.
    void set(const std::string& assignment) {
        std::size_t eq = assignment.find('=');
        if (eq == std::string::npos || eq == 0) throw ScriptError("set needs NAME=VALUE: " + assignment);
        std::string name = assignment.substr(0, eq), value = assignment.substr(eq + 1);
        if (state::Value* v = state::findVariable(game_.state(), name)) {
            *v = static_cast<state::Value>(needInt(value, -32768, 32767, "value"));
            return;
        }
        for (const ScreenVar& var : activeScreen().variables()) {
            if (var.name != name) continue;
            // A variable without a number pointer is a text one and takes the value as it stands,
            // unchecked.
            if (var.number)
                *var.number = static_cast<std::int16_t>(needInt(value, -32768, 32767, "value"));
            else
                *var.text = value;
            return;
        }
        throw ScriptError("no variable " + name + " on " + activeScreen().name());
    }

    void warp(const std::string& area, const std::string& cell) {
        // Compares addresses: the active screen must be the game's own overworld object. room()
        // runs last, once both the area and the cell are set.
        if (&activeScreen() != &game_.frmgame()) throw ScriptError("warp needs the overworld");
        auto& g = game_.frmgame();
        g.AreaNumber = static_cast<std::int16_t>(needInt(area, -32768, 32767, "area"));
        g.PlayerCell = static_cast<std::int16_t>(needInt(cell, 0, 71, "cell"));
        g.room();
    }

    void writeFile(const std::vector<std::string>& w) {
        std::string hex;
        // The words are joined before being cut into pairs, so digits may be grouped freely: "01 0
        // 2" is the two bytes 01 and 02. With no digits at all the file is made empty.
        for (std::size_t i = 2; i < w.size(); ++i) hex += w[i];
        std::erase_if(hex, [](char ch) { return ch == ' ' || ch == '\t'; });
        if (hex.size() % 2) throw ScriptError("odd number of hex digits");
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            unsigned v = 0;
            auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
            // The end pointer is tested as well, because from_chars accepts "1g" as 1 and just
            // stops at the g.
            if (ec != std::errc() || p != hex.data() + i + 2) throw ScriptError("bad hex digits");
            bytes.push_back(static_cast<std::uint8_t>(v));
        }
        std::ofstream f(savesPath(w[1]), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw ScriptError("cannot write " + w[1]);
    }

    // Names in a scenario stay inside the saves folder, and are whole: a
    // NUL would cut the name the file system sees.
    static void checkSavesName(const std::string& name) {
        if (const std::size_t nul = name.find('\0'); nul != std::string::npos)
            throw ScriptError("bad file name " + name.substr(0, nul) + " followed by a NUL");
        // Any ".." is refused, even inside a name such as "a..b", and so is a path from the root.
        // Subfolders are allowed.
        if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos)
            throw ScriptError("bad file name " + name);
    }

    std::string savesPath(const std::string& name) {
        checkSavesName(name);
        return host_.savesFolder() + "/" + name;
    }

    void dump(const std::string& what) {
        if (what == "state")
            dumpState();
        else if (what == "grid")
            dumpGrid();
        else if (what == "screen")
            dumpScreen();
        else
            throw ScriptError("unknown dump " + what);
    }

    void dumpState() {
        const state::GameState& s = game_.state();
        auto& g = game_.frmgame();
        std::string line = "state";
        for (const auto& slot : state::savedSlots()) {
            // A slot without a member pointer is kept by the overworld screen, not by the game
            // state: AreaNumber by its name, PlayerCell otherwise.
            int v = slot.member ? s.*slot.member : slot.name == "AreaNumber" ? g.AreaNumber : g.PlayerCell;
            line.append(" ").append(slot.name).append("=").append(std::to_string(v));
        }
        for (const auto& var : state::unsavedVariables())
            line.append(" ").append(var.name).append("=").append(std::to_string(s.*var.member));
        host_.write(line);
    }

    void dumpGrid() {
        Screen& s = activeScreen();
        if (!s.hasGrid) throw ScriptError(s.name() + " has no grid");
        host_.write("grid " + s.name());
        for (int c = 0; c < Grid::kCells; ++c) {
            const Picture& p = s.grid.picture(c);
            if (!p) continue;
            // Cells are listed by the names of the screen's templates showing the same picture,
            // which may be several. A picture no template shows is listed as '~' and its origin;
            // empty cells are left out.
            std::vector<std::string> names = s.templates.namesShowing(p);
            std::string line = "cell " + std::to_string(c);
            if (names.empty()) line += " ~" + p->origin;
            for (const auto& n : names) line += " " + n;
            host_.write(line);
        }
    }

    void dumpScreen() {
        Screen& s = activeScreen();
        std::string line = "screen " + s.name();
        for (const ScreenVar& var : s.variables())
            line += " " + var.name + "=" + (var.number ? std::to_string(*var.number) : quote(host_.shown(*var.text)));
        host_.write(line);
    }

    void dumpFile(const std::string& name) {
        std::ifstream f(savesPath(name), std::ios::binary);
        // A file that is not there is a result, not an error, so a scenario can show that nothing
        // was saved.
        if (!f) {
            host_.write("bytes " + bare(name) + " missing");
            return;
        }
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        host_.write("bytes " + bare(name) + " " + hexBytes(bytes));
    }

    Transcript& transcript_;
    // The order of these members matters: host_ is built on script_ and game_ on host_, and they
    // are destroyed the other way round.
    ScriptHost script_;
    TraceHost host_;
    Game game_;
    // The Shift and Ctrl bits now held down, kept from one command to the next until the matching
    // key goes up.
    int held_ = 0;
};

}  // namespace

namespace {
// The substring of the first `expect` at or after line `from`, if any.
std::optional<std::string> nextExpect(const std::vector<std::string>& lines, std::size_t from) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::vector<std::string> words;
        try {
            words = splitWords(lines[i]);
        } catch (const ScriptError&) {
            continue;  // reported when its turn comes
        }
        if (words.size() == 2 && words[0] == "expect") return words[1];
    }
    return std::nullopt;
}
}  // namespace

// Built from top to bottom and destroyed in reverse, so the runner and its game are gone before
// the transcript they write to and before a temporary saves folder is removed. With a given
// transcript, the one here stays unused.
struct Session::Parts {
    Parts(const RunOptions& options, std::ostream* out)
        : transcript(out), saves(options.savesFolder), runner(options, transcript, saves.path()) {}
    Parts(const RunOptions& options, Transcript& given)
        : saves(options.savesFolder), runner(options, given, saves.path()) {}
    Transcript transcript;
    SavesFolder saves;
    Runner runner;
};

Session::Session(const RunOptions& options, std::ostream& out) : parts_(std::make_unique<Parts>(options, &out)) {}
// The runner keeps a reference to `transcript`, so the caller's object must outlive the session.
Session::Session(const RunOptions& options, Transcript& transcript)
    : parts_(std::make_unique<Parts>(options, transcript)) {}
Session::~Session() = default;
int Session::line(const std::string& text, int number) { return parts_->runner.runLine(text, number); }
Game& Session::game() { return parts_->runner.game(); }
bool Session::ended() const { return parts_->runner.ended(); }
const std::string& Session::savesFolder() const { return parts_->saves.path(); }

int runScenarioText(const std::string& text, const RunOptions& options, Transcript& transcript) {
    Session session(options, transcript);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    int status = -1;
    for (std::size_t i = 0; status < 0 && i < lines.size(); ++i) {
        // The transcript streams out; it only watches for what the next
        // expect will ask.
        if (!transcript.watching()) transcript.watchFor(nextExpect(lines, i));
        status = session.line(lines[i], static_cast<int>(i) + 1);
    }
    // Runs after a failure too, and while the session still lives, so the game and a temporary
    // saves folder can be looked at.
    if (options.atEnd) options.atEnd(session.game());
    // A scenario that reached its last line still has -1 here, which becomes 0.
    return std::max(status, 0);
}

int runScenarioText(const std::string& text, const RunOptions& options, std::ostream& out) {
    Transcript transcript(&out);
    return runScenarioText(text, options, transcript);
}

std::optional<std::string> readScenarioFile(const std::string& path, std::string& why) {
    std::error_code ec;
    // Asked before opening, since a stream may open a folder without complaint and fail only when
    // read.
    const bool folder = fs::is_directory(path, ec);
    std::ifstream in;
    if (!folder) in.open(path, std::ios::binary);
    if (folder || !in) {
        why = "cannot read " + path + (folder ? ": a folder" : "");
        return std::nullopt;
    }
    std::string text;
    // The size is only a hint to reserve memory, capped so that a huge file does not claim it all.
    // When it cannot be had, the loop below still reads the file and enforces the limit itself.
    if (const std::uintmax_t size = fs::file_size(path, ec); !ec)
        text.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMostScenarioBytes) + 1));
    std::vector<char> chunk(64 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short and puts the stream in a failed state, yet gcount
        // still tells how many bytes arrived; they are added before the loop ends.
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMostScenarioBytes) {
            why = "scenario " + path + " holds more than " + std::to_string(kMostScenarioBytes >> 20) + " MiB";
            return std::nullopt;
        }
    }
    // Reaching the end sets the fail bit as well, so only bad() tells a real read error from a
    // normal end.
    if (in.bad()) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    return text;
}

int runScenario(const RunOptions& options, std::ostream& out) {
    std::string why;
    const std::optional<std::string> text = readScenarioFile(options.scenarioFile, why);
    if (!text) {
        // No scenario line has the number 0, so it marks an error in reading the file itself.
        out << "script-error 0 " << quote(why) << '\n';
        return 2;
    }
    return runScenarioText(*text, options, out);
}

}  // namespace pellam::script

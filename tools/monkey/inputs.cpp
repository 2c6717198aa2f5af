/*
 * Makes up the monkey's play as lines of scenario text, one input at a time. An opening gives the
 * first lines and clears the record of held keys; next then rolls for a kind of input and builds
 * one from what the game shows or the saves folder holds, and answer replies when a dialog asks.
 * All choices come from the one seeded dice, so the same seed, game state and folder contents give
 * the same lines. Adding, removing or reordering a draw changes everything that follows it for a
 * given seed.
 */
#include "monkey/inputs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "game/game.h"
#include "monkey/starts.h"
#include "platform/script/scenario.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::monkey {

namespace fs = std::filesystem;
using engine::Screen;

// Quotes and backslashes get a backslash before them, so a"b\c becomes "a\"b\\c". A newline turns
// into a space, because an input has to stay on one line.
std::string scenarioWord(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' ? ' ' : c;
    }
    return out + "\"";
}

namespace {

// Repeats are weights: of the 23 entries the arrows fill 8 and SPACE 2, so the hero walks more
// often than a function key is tried.
const std::vector<std::string> kKeys = {
    "LEFT", "UP",  "RIGHT", "DOWN", "LEFT", "UP", "RIGHT", "DOWN", "SPACE", "SPACE", "SHIFT", "CTRL", "Z",
    "ENTER", "ESC", "F1",   "F2",   "F3",   "F4", "F5",    "F6",   "F7",    "CTRL+Z",
};

// Names a player might give a saved game, odd ones included. Those that
// cannot be a file (".", a missing folder, a name too long) come up only in
// file dialogs.
const std::vector<std::string> kFileNames = {
    "a.pqs", "b.pqs", "save.pqs", "Game 1.pqs", "A.PQS", "x", "noext.", "treeextra.gif", "\xc3\xbc.pqs", " .pqs",
};
// The long name comes to 304 bytes, above the 255 that common file systems allow for one name.
const std::vector<std::string> kImpossibleNames = {
    ".", "nodir/z.pqs", std::string(300, 'n') + ".pqs", "a.pqs/",
};

// Values on both sides of the 16-bit and 32-bit limits, one too long for 64 bits, and spellings on
// which number parsers differ, such as signs, spaces, hexadecimal and exponents.
const std::vector<std::string> kNumbers = {
    "0",  "1",           "-1",         "32767",  "32768", "-32768", "-32769",
    "65535", "2147483648", "99999999999999999999", "1e5", "0x10",   " 7", "7 ",
    "+3", "00012",       "-0",         "3.5",    "1,000",
};

// 71 and 72 are the last cell of the grid and the first number past it, and 6400 is the highest
// maximum health a saved game may hold.
const std::vector<std::int16_t> kEdgeValues = {0, 1, -1, 2, 71, 72, 100, 200, 6400, 32767, -32768};

// The error_code forms do not throw, so a missing folder gives an empty list. Callers must check
// for that before picking from it.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());  // directory order differs between machines
    return names;
}

// Returns at most limit bytes. The buffer is cut to what was really read, so a short file gives
// its own length and one that cannot be opened gives nothing.
std::vector<std::uint8_t> readStart(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// Only items without a submenu are collected, at any depth. A disabled parent hides everything
// below it, since the recursion never enters it.
void collectMenuCaptions(const std::vector<engine::MenuItem>& items, std::vector<std::string>& out) {
    for (const engine::MenuItem& m : items) {
        if (!m.enabled || m.separator()) continue;  // a player cannot choose a disabled item
        if (m.items.empty())
            out.push_back(engine::plainCaption(m.caption));
        else
            collectMenuCaptions(m.items, out);
    }
}

}  // namespace

// The draw stays below 2147483648, so the seed fits a signed 32-bit number.
std::vector<std::string> Inputs::opening() {
    shiftHeld_ = ctrlHeld_ = false;
    return {"seed " + std::to_string(dice_.below(1u << 31)), "start"};
}

std::vector<std::string> Inputs::opening(const StartingPoint& point) {
    shiftHeld_ = ctrlHeld_ = false;
    // Cut late rather than early (the later of two draws), where the stage has
    // reached its dungeon. The stage's own seed (the default) holds until the
    // cut, so it plays as written.
    const std::size_t n = point.input.size() + 1;
    // The cut runs from 0 to the full length of the input. With 9 inputs n is 10, and the later of
    // two draws is 5 or more three times in four. The two draws may be evaluated in either order,
    // as the maximum is the same.
    std::vector<std::string> lines = openingAt(point, std::max(dice_.below(n), dice_.below(n)));
    lines.push_back("seed " + std::to_string(dice_.below(1u << 31)));
    return lines;
}

// Out of 100 rolls, 36 are keys, 20 clicks, 10 menus, 3 music ends, 4 files, 2 warps, 3 variable
// changes, 1 a close and 21 waits. A helper returns an empty line when its input is impossible
// just now, and a wait takes its place, so the caller always gets something to run.
std::string Inputs::next(Game& game, const std::string& savesFolder) {
    std::string line;
    const std::size_t roll = dice_.below(100);
    if (roll < 36)
        line = keyInput();
    else if (roll < 56)
        line = clickInput(game);
    else if (roll < 66)
        line = menuInput(game);
    else if (roll < 69)
        line = musicEndInput(game);
    else if (roll < 73)
        line = fileInput(savesFolder);
    else if (roll < 75)
        line = warpInput(game);
    else if (roll < 78)
        line = setInput(game);
    else if (roll < 79)
        line = closeInput(game);
    return line.empty() ? waitInput() : line;
}

// A modifier that is down has a 30 percent chance of release before anything else is considered.
// Until then other inputs arrive with it held, which is how combinations come about.
std::string Inputs::keyInput() {
    if (shiftHeld_ && dice_.percent(30)) {
        shiftHeld_ = false;
        return "key up SHIFT";
    }
    if (ctrlHeld_ && dice_.percent(30)) {
        ctrlHeld_ = false;
        return "key up CTRL";
    }
    // Now and then a bare key code from 0 to 255 is sent, reaching keys that have no name in the
    // list.
    std::string key = dice_.percent(3) ? std::to_string(dice_.below(256)) : dice_.pick(kKeys);
    const std::size_t how = dice_.below(100);
    if (key == "SHIFT" || key == "CTRL") {
        // The flag must match the line sent: only "key down" leaves the key held. A roll of 60
        // sends "key up" and clears the flag, and a full press clears it too.
        bool& held = key == "SHIFT" ? shiftHeld_ : ctrlHeld_;
        held = how < 50;
        return (how < 50 ? "key down " : how < 70 ? "key up " : "press ") + key;
    }
    // Ordinary keys are not tracked, so a key may go down twice or come up without having been
    // down.
    return (how < 75 ? "press " : how < 90 ? "key down " : "key up ") + key;
}

// Controls are addressed by name in a scenario, so unnamed ones are left out, as are invisible
// ones.
std::string Inputs::clickInput(Game& game) {
    Screen* s = game.engine().active();
    if (!s) return "";
    if (dice_.percent(4)) return "click background";
    std::vector<std::string> names;
    for (const engine::Control& c : s->controls)
        if (c.visible && !c.name.empty()) names.push_back(c.name);
    if (names.empty()) return "";
    return "click " + scenarioWord(dice_.pick(names));
}

std::string Inputs::menuInput(Game& game) {
    Screen* s = game.engine().active();
    if (!s) return "";
    std::vector<std::string> captions;
    collectMenuCaptions(s->menus, captions);
    if (captions.empty()) return "";
    return "menu " + scenarioWord(dice_.pick(captions));
}

std::string Inputs::closeInput(Game& game) {
    // Only a window with a title bar has a close box. Closing often ends the
    // program, so it is rare enough that a game goes on for a while.
    const Screen* s = game.engine().active();
    // The 10 percent here comes on top of the 1 in 100 rolls that lead to this method, so at most
    // about one input in a thousand is a close.
    return s && s->window.titleBar && dice_.percent(10) ? "close" : "";
}

// Of the waits, 40 percent last up to 100 ms and 32 percent up to a second. Only 1 in 100 runs
// from 15 to 70 seconds, long enough for slow timers to fire without filling the run with idling.
std::string Inputs::waitInput() {
    const std::size_t roll = dice_.below(100);
    long long ms = roll < 40   ? dice_.between(1, 100)
                   : roll < 72 ? dice_.between(100, 1000)
                   : roll < 92 ? dice_.between(1000, 5000)
                   : roll < 99 ? dice_.between(5000, 15000)
                               : dice_.between(15000, 70000);
    return "wait " + std::to_string(ms);
}

// Looks at every loaded screen and not just the active one, since a channel can be playing on a
// screen that is not in front.
std::string Inputs::musicEndInput(Game& game) {
    std::vector<std::string> playing;
    for (const Screen* s : game.engine().screens())
        if (s->loaded())
            for (const auto& ch : s->channels())
                if (ch->isPlaying()) playing.push_back(ch->name());
    if (playing.empty()) return "";
    return "music-done " + scenarioWord(dice_.pick(playing));
}

std::string Inputs::fileInput(const std::string& savesFolder) {
    std::vector<std::uint8_t> bytes = fileBytes(savesFolder);
    std::vector<std::string> existing = filesIn(savesFolder);
    // Half the time an existing file is overwritten, if there is one. The reference points into
    // existing or the constant list, so existing must outlive it.
    const std::string& name = !existing.empty() && dice_.percent(50) ? dice_.pick(existing) : dice_.pick(kFileNames);
    return "write-file " + scenarioWord(name) + " " + script::hexBytes(bytes);
}

// With files to damage, the shares are 40 percent damaged copies, 30 percent made-up records and
// 30 percent noise. In an empty folder the first share falls through to the records, making them
// 70 percent.
std::vector<std::uint8_t> Inputs::fileBytes(const std::string& savesFolder) {
    std::vector<std::uint8_t> bytes;
    const std::size_t roll = dice_.below(100);
    std::vector<std::string> existing = filesIn(savesFolder);
    if (roll < 40 && !existing.empty()) {
        // One of the files there, damaged: cut short, bytes changed, or a tail added.
        bytes = readStart(savesFolder + "/" + dice_.pick(existing), 4096);
        const std::size_t how = dice_.below(3);
        if (how == 0) bytes.resize(dice_.below(bytes.size() + 1));
        // The test for empty bytes is needed because below(0) returns 0, which would index past
        // the end of an empty vector.
        for (int i = how == 1 ? static_cast<int>(dice_.between(1, 4)) : 0; i > 0 && !bytes.empty(); --i)
            bytes[dice_.below(bytes.size())] = static_cast<std::uint8_t>(dice_.below(256));
        for (int i = how == 2 ? static_cast<int>(dice_.between(1, 200)) : 0; i > 0; --i)
            bytes.push_back(static_cast<std::uint8_t>(dice_.below(256)));
    } else if (roll < 70) {
        // A record of 65 values picked from the edges of what the game uses.
        for (int i = 0; i < 65; ++i) {
            // Either choice is cut to its low 16 bits, so -1 becomes 0xFFFF. The low byte is
            // written first, as in a real saved game.
            auto v = static_cast<std::uint16_t>(dice_.percent(70) ? dice_.pick(kEdgeValues) : dice_.next());
            bytes.push_back(static_cast<std::uint8_t>(v & 0xff));
            bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    } else {
        // Sizes below 300 fall on both sides of the 130 bytes of a record. The rare large ones go
        // up to 1 MiB.
        const std::size_t size = dice_.percent(95) ? dice_.below(300) : dice_.between(4096, 1 << 20);
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(dice_.below(256)));
    }
    return bytes;
}

// Warps are offered only while the game screen is active. Most areas are drawn from 0 to 80, a few
// from slightly beyond, and 5 percent from the whole 16-bit range, but the cell always lies on the
// grid.
std::string Inputs::warpInput(Game& game) {
    if (game.engine().active() != &game.frmgame()) return "";
    const std::size_t roll = dice_.below(100);
    long long area = roll < 85 ? dice_.between(0, 80) : roll < 95 ? dice_.between(-5, 120) : dice_.between(-32768, 32767);
    return "warp " + std::to_string(area) + " " + std::to_string(dice_.below(72));
}

std::string Inputs::setInput(Game& game) {
    // Values a saved game could bring: flags 0 or 1, counts and money from 0,
    // health within its maximum.
    std::vector<const state::SlotInfo*> slots;
    // A slot without a member, such as AreaNumber, has no variable to set.
    for (const state::SlotInfo& slot : state::savedSlots())
        if (slot.member) slots.push_back(&slot);
    const state::SlotInfo& slot = *dice_.pick(slots);
    const std::string name(slot.name);
    const int maxHP = game.state().MaxHP;
    if (name == "MaxHP") {
        // Gives 100, 200 and so on up to 6400. HP is lowered in the same line when it would exceed
        // the new maximum: with HP at 150 and a top of 100, both become 100.
        const int top = 100 << dice_.below(7);
        return "set MaxHP=" + std::to_string(top) + " HP=" + std::to_string(std::min<int>(game.state().HP, top));
    }
    // HP has an upper end of at least 1, because between needs its low end to be no higher than
    // its high end and MaxHP may be negative. Money and counts land just under the 16-bit limit
    // one time in five, where a further gain would pass it. Other names get 0 or 1.
    long long value = 0;
    if (name == "HP")
        value = dice_.between(-10, std::max(maxHP, 1));
    else if (name == "Money" || name.ends_with("Count"))
        value = dice_.percent(20) ? dice_.between(32700, 32767) : dice_.between(0, 200);
    else
        value = static_cast<long long>(dice_.below(2));
    return "set " + name + "=" + std::to_string(value);
}

// With files present, 45 percent of names are existing ones and 7 percent impossible. In an empty
// folder the first share drops into the second test, so impossible names rise to 52 percent.
std::string Inputs::fileName(const std::string& savesFolder) {
    std::vector<std::string> existing = filesIn(savesFolder);
    const std::size_t roll = dice_.below(100);
    if (roll < 45 && !existing.empty()) return dice_.pick(existing);
    if (roll < 52) return dice_.pick(kImpossibleNames);
    return dice_.pick(kFileNames);
}

// The kind of dialog decides the form of the reply, and an unknown kind gives an empty string.
std::string Inputs::answer(const std::string& dialog, const std::vector<std::string>& items,
                           const std::string& savesFolder) {
    if (dialog == "ask-yes-no") return dice_.percent(50) ? "answer yes" : "answer no";
    if (dialog == "ask-yes-no-cancel") {
        const std::size_t roll = dice_.below(3);
        return roll == 0 ? "answer yes" : roll == 1 ? "answer no" : "answer cancel";
    }
    if (dialog == "ask-text") return dice_.percent(10) ? "answer text-cancel" : "answer text " + scenarioWord(text());
    if (dialog == "popup") {
        // An empty menu must be dismissed here, before pick is asked for an item that does not
        // exist.
        if (items.empty() || dice_.percent(20)) return "answer menu none";
        return "answer menu " + scenarioWord(engine::plainCaption(dice_.pick(items)));
    }
    if (dialog == "open-file" || dialog == "save-file")
        return dice_.percent(10) ? "answer file-cancel" : "answer file " + scenarioWord(fileName(savesFolder));
    return "";
}

// The random range goes past both 16-bit limits, so some numbers do not fit a game variable.
std::string Inputs::number() {
    if (dice_.percent(60)) return dice_.pick(kNumbers);
    return std::to_string(dice_.between(-40000, 40000));
}

std::string Inputs::text() {
    // Draws characters from lo to hi inclusive. A newline is replaced by a space, which keeps the
    // requested length.
    auto randomChars = [&](std::size_t length, int lo, int hi) {
        std::string s;
        for (std::size_t i = 0; i < length; ++i) {
            char c = static_cast<char>(dice_.between(lo, hi));
            s += c == '\n' ? ' ' : c;
        }
        return s;
    };
    const std::size_t roll = dice_.below(100);
    if (roll < 10) return "";
    if (roll < 35) return number();
    if (roll < 50) return randomChars(dice_.between(1, 12), 'a', 'z');
    if (roll < 65) return randomChars(dice_.between(1, 40), 0, 31) + "\x7f" + randomChars(3, 'A', 'Z');
    if (roll < 72) {
        // Very long text comes either as one repeated wide letter or as mixed printable
        // characters, which strain measuring and wrapping differently.
        const std::size_t size = dice_.between(4096, 200000);
        return dice_.percent(50) ? std::string(size, 'W') : randomChars(size, 32, 126);
    }
    // Random bytes from 128 up are seldom valid UTF-8. The ending is valid, so a decoder has to
    // recover after the bad part.
    if (roll < 82) return randomChars(dice_.between(1, 30), 128, 255) + "\xc3\xa9t\xc3\xa9";
    if (roll < 90) return dice_.pick(std::vector<std::string>{"\"", "\\", " ", "%s%n", "$SAVES", "../../x", "a\"b\\c"});
    return randomChars(dice_.between(1, 80), 32, 126);
}

}  // namespace pellam::monkey

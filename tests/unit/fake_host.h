/*
 * Answers every call of the engine's host interface at once, without a window, sound or disk. Each
 * dialog takes the front entry of its queue, and one that finds its queue empty throws, so a test
 * must queue its answers beforehand and an unexpected dialog stops it. File calls all work on one
 * map and settings calls on another, so what the game writes it can read back. The sink at the end
 * gathers transcript lines for comparison.
 */
#pragma once
// A small host for the core's tests: answers come from queues the test fills,
// files and settings live in memory, nothing is drawn or played. Wrapped in
// the transcript decorator, it shows what the game asked for.
#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/host.h"
#include "engine/music.h"
#include "engine/trace_host.h"

namespace pellam::test {

class FakeHost : public engine::Host {
public:
    std::string saves = "/saves";
    // Shared by both kinds of question, so answers must be queued in the order the game asks,
    // whichever dialog it uses.
    std::deque<engine::Answer> questions;
    // Here and in the two queues below, an entry without a value means the dialog was dismissed,
    // which is not the same as an empty queue.
    std::deque<std::optional<std::string>> texts;
    std::deque<std::optional<std::string>> menus;  // captions without '&'
    // Open and save dialogs draw from this one queue.
    std::deque<std::optional<std::string>> files;  // names in the saves folder
    // A file to be picked in a dialog must be stored under the folder and name together:
    // "/saves/one" for the queued name "one".
    std::map<std::string, std::vector<std::uint8_t>> fileData;  // by absolute path
    std::map<std::string, std::string> settings;
    // Empty by default, so opening a tune fails until the test lists it.
    std::set<std::string> music;  // pieces that play, matched without regard to case
    bool ended = false;

    void queueQuestion(engine::Answer a) { questions.push_back(a); }
    void queueText(std::optional<std::string> t) { texts.push_back(std::move(t)); }
    void queueMenu(std::optional<std::string> m) { menus.push_back(std::move(m)); }
    void queueFile(std::optional<std::string> f) { files.push_back(std::move(f)); }

    void screenShown(const engine::Screen&) override {}
    void screenHidden(const engine::Screen&) override {}
    void screenUnloaded(const engine::Screen&) override {}
    // Runs while a message box is up, for a look at the screen as the player reads it.
    std::function<void(const std::string& text)> whileMessageShows;
    void showMessage(const std::string& text, const std::string&, engine::MessageIcon) override {
        // Calling an empty std::function throws, so the hook is tested first.
        if (whileMessageShows) whileMessageShows(text);
    }
    engine::Answer askYesNo(const std::string&, const std::string&) override { return take(questions, "yes/no"); }
    engine::Answer askYesNoCancel(const std::string&, const std::string&) override {
        return take(questions, "yes/no/cancel");
    }
    std::optional<std::string> askText(const std::string&, const std::string&, const std::string&) override {
        return take(texts, "text");
    }
    // Stored before the answer is taken, so the request can be looked at afterwards, even when the
    // popup was dismissed.
    engine::PopupRequest lastPopup;
    int popupMenu(const engine::PopupRequest& request) override {
        lastPopup = request;
        const std::optional<std::string> caption = take(menus, "popup");
        if (!caption) return -1;
        // The index returned counts within the items offered, and the first match wins if two
        // captions are equal.
        auto it = std::find_if(request.items.begin(), request.items.end(),
                               [&](const std::string& item) { return engine::shownCaption(item) == *caption; });
        // A caption that is not on offer throws instead of returning -1, so a typing mistake in a
        // test does not pass for a dismissed menu.
        if (it == request.items.end()) throw std::logic_error("no popup item " + *caption);
        return static_cast<int>(it - request.items.begin());
    }
    std::optional<std::string> openFile(const engine::FileDialog&) override { return chosenFile(); }
    std::optional<std::string> saveFile(const engine::FileDialog&) override { return chosenFile(); }
    void playSound(const std::string&) override {}
    void playSoundWait(const std::string&) override {}
    int musicOpen(const engine::MusicChannel&, const std::string& path) override {
        // Both sides are lowered: "MIDI/Parade.mid" finds an entry "midi/parade.MID".
        const bool there = std::any_of(music.begin(), music.end(), [&](const std::string& m) { return lower(m) == lower(path); });
        return there ? 0 : engine::kMusicFileNotFound;
    }
    // This and the other channel calls report success whether or not the channel was opened.
    int musicPlay(const engine::MusicChannel&) override { return 0; }
    int musicStop(const engine::MusicChannel&) override { return 0; }
    int musicPrev(const engine::MusicChannel&) override { return 0; }
    int musicClose(const engine::MusicChannel&) override { return 0; }
    void musicRelease(const engine::MusicChannel&) override {}
    void musicDone(const engine::MusicChannel&) override {}
    void pause(int) override {}
    std::string savesFolder() override { return saves; }
    bool fileExists(const std::string& path) override { return fileData.contains(path); }
    // erase returns how many entries went, so deleting a missing file gives false.
    bool deleteFile(const std::string& path) override { return fileData.erase(path) > 0; }
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes) override {
        auto it = fileData.find(path);
        // A missing file gives no value, while an empty one gives an empty vector.
        if (it == fileData.end()) return std::nullopt;
        const auto& bytes = it->second;
        // At most maxBytes are copied: of a 10-byte file, a limit of 4 gives the first 4 and a
        // limit of 100 gives all 10.
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(
                                                                             std::min(maxBytes, bytes.size())));
    }
    bool writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
        // Indexing the map creates the file when it is not there yet.
        auto& file = fileData[path];
        // The file only grows. Writing 4 bytes to a 10-byte file replaces the first 4 and keeps
        // the other 6, so nothing here truncates.
        if (file.size() < bytes.size()) file.resize(bytes.size());
        std::copy(bytes.begin(), bytes.end(), file.begin());
        return true;
    }
    // The player's own picture file, when the test puts one beside the game.
    std::map<std::string, std::string> pictureFiles;  // by name
    std::optional<std::string> findPictureFile(const std::string& name) override {
        auto it = pictureFiles.find(name);
        if (it == pictureFiles.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> readSetting(const std::string& app, const std::string& section,
                                           const std::string& key) override {
        // The key is joined exactly as in writeSetting; change one and the other must follow, or
        // saved settings are no longer found.
        auto it = settings.find(app + '/' + section + '/' + key);
        if (it == settings.end()) return std::nullopt;
        return it->second;
    }
    void writeSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override {
        settings[app + '/' + section + '/' + key] = value;
    }
    // Half an em a character, as the scenario runner measures.
    engine::Point measureText(const engine::Font& font, const std::string& text) override {
        // A point is 20 twips. At 10 points the em is 200, so four characters measure 400 by 240.
        // The length is counted in bytes.
        const int em = static_cast<int>(font.points * 20.0);
        return {em * static_cast<int>(text.size()) / 2, em * 6 / 5};
    }
    // Only sets the flag and returns, so the caller carries on after it.
    void quit() override { ended = true; }

private:
    template <typename T>
    static T take(std::deque<T>& queue, const char* what) {
        // front() on an empty deque is undefined, so the check has to come first; the text names
        // the kind of dialog that ran dry.
        if (queue.empty()) throw std::logic_error(std::string("no answer queued for ") + what);
        // Moved out before pop_front destroys the element.
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
    std::optional<std::string> chosenFile() {
        std::optional<std::string> name = take(files, "file dialog");
        if (!name) return std::nullopt;
        return saves + "/" + *name;
    }
    static std::string lower(std::string s) {
        // tolower accepts only unsigned char values and EOF, and a plain char above 127 may be
        // negative, hence the cast.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
};

// Transcript lines kept in memory.
struct Lines : engine::TraceSink {
    // Grows with each line; nothing in this struct empties it.
    std::vector<std::string> written;
    void line(const std::string& text) override { written.push_back(text); }
};

}  // namespace pellam::test

#pragma once
// The scenario runner's host: answers every dialog from the scenario's queued
// answers and writes a transcript line for everything the game asks of it.
// Nothing is drawn or played; the settings store lives in memory.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/host.h"

namespace pellam::script {

class ScriptHost : public engine::Host {
public:
    ScriptHost(std::ostream& out, std::string savesFolder, std::string dataFolder);

    // Transcript.
    void write(const std::string& line);
    // Lines written since the last call (for `expect`).
    std::vector<std::string> takeRecentLines();
    // Texts with the saves folder written as $SAVES.
    std::string shown(const std::string& text) const;

    // Queued answers.
    void queueQuestion(engine::Answer a) { questions_.push_back(a); }
    void queueOk() { ++oks_; }
    void queueText(std::optional<std::string> t) { texts_.push_back(std::move(t)); }
    void queueMenu(std::optional<std::string> m) { menus_.push_back(std::move(m)); }
    void queueFile(std::optional<std::string> f) { files_.push_back(std::move(f)); }

    bool ended() const { return ended_; }

    // Asked when a dialog finds no answer of its kind queued, before that
    // becomes a script error; it may queue one. `dialog` is the transcript's
    // event word ("ask-yes-no", "popup", "open-file", ...), `items` a pop-up's
    // visible captions. Tools that make up their input as they go use it.
    std::function<void(const std::string& dialog, const std::vector<std::string>& items)> whenUnanswered;

    // engine::Host
    void screenShown(const engine::Screen& screen) override;
    void screenHidden(const engine::Screen& screen) override;
    void screenUnloaded(const engine::Screen& screen) override;
    void showMessage(const std::string& text, const std::string& title, engine::MessageIcon icon) override;
    engine::Answer askYesNo(const std::string& text, const std::string& title) override;
    engine::Answer askYesNoCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> askText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    int popupMenu(const engine::PopupRequest& request) override;
    std::optional<std::string> openFile(const engine::FileDialog& dialog) override;
    std::optional<std::string> saveFile(const engine::FileDialog& dialog) override;
    void playSound(const std::string& path) override;
    void playSoundWait(const std::string& path) override;
    int musicOpen(const engine::MusicChannel& channel, const std::string& path) override;
    int musicPlay(const engine::MusicChannel& channel) override;
    int musicStop(const engine::MusicChannel& channel) override;
    int musicPrev(const engine::MusicChannel& channel) override;
    int musicClose(const engine::MusicChannel& channel) override;
    void musicRelease(const engine::MusicChannel& channel) override;
    void musicDone(const engine::MusicChannel& channel) override;
    void pause(int ms) override;
    std::string savesFolder() override { return saves_; }
    bool fileExists(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes) override;
    bool writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::string> findPictureFile(const std::string& name) override;
    std::optional<std::string> readSetting(const std::string& app, const std::string& section,
                                           const std::string& key) override;
    void writeSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;
    engine::Point measureText(const engine::Font& font, const std::string& text) override;
    void quit() override;

private:
    std::optional<std::string> chooseFile(const char* kind, const engine::FileDialog& dialog);
    engine::Answer takeQuestion(const char* kind, bool allowCancel);
    template <class Queue>
    void askFor(const Queue& queue, const std::string& dialog, const std::vector<std::string>& items = {}) {
        if (queue.empty() && whenUnanswered) whenUnanswered(dialog, items);
    }

    std::ostream& out_;
    std::string saves_;
    std::string data_;
    std::vector<std::string> recent_;
    std::deque<engine::Answer> questions_;
    int oks_ = 0;
    std::deque<std::optional<std::string>> texts_;
    std::deque<std::optional<std::string>> menus_;
    std::deque<std::optional<std::string>> files_;
    std::map<std::string, std::string> settings_;
    bool ended_ = false;
};

}  // namespace pellam::script

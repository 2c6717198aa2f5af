#pragma once
// The scenario runner's host: answers every dialog from the scenario's queued
// answers. Nothing is drawn or played; the settings store lives in memory.
// It writes nothing itself: the runner wraps it in the transcript decorator.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/host.h"

namespace pellam::script {

class ScriptHost : public engine::Host {
public:
    ScriptHost(std::string savesFolder, std::string dataFolder);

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
    void screenShown(const engine::Screen&) override {}
    void screenHidden(const engine::Screen&) override {}
    void screenUnloaded(const engine::Screen&) override {}
    void showMessage(const std::string& text, const std::string& title, engine::MessageIcon icon) override;
    engine::Answer askYesNo(const std::string& text, const std::string& title) override;
    engine::Answer askYesNoCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> askText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    int popupMenu(const engine::PopupRequest& request) override;
    std::optional<std::string> openFile(const engine::FileDialog& dialog) override;
    std::optional<std::string> saveFile(const engine::FileDialog& dialog) override;
    void playSound(const std::string&) override {}
    void playSoundWait(const std::string&) override {}
    int musicOpen(const engine::MusicChannel& channel, const std::string& path) override;
    int musicPlay(const engine::MusicChannel&) override { return 0; }
    int musicStop(const engine::MusicChannel&) override { return 0; }
    int musicPrev(const engine::MusicChannel&) override { return 0; }
    int musicClose(const engine::MusicChannel&) override { return 0; }
    void musicRelease(const engine::MusicChannel&) override {}
    void musicDone(const engine::MusicChannel&) override {}
    void pause(int) override {}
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
    void quit() override { ended_ = true; }

private:
    std::optional<std::string> chooseFile(const char* kind);
    engine::Answer takeQuestion(const char* kind, bool allowCancel);
    template <class Queue>
    void askFor(const Queue& queue, const std::string& dialog, const std::vector<std::string>& items = {}) {
        if (queue.empty() && whenUnanswered) whenUnanswered(dialog, items);
    }

    std::string saves_;
    std::string data_;
    std::deque<engine::Answer> questions_;
    int oks_ = 0;
    std::deque<std::optional<std::string>> texts_;
    std::deque<std::optional<std::string>> menus_;
    std::deque<std::optional<std::string>> files_;
    std::map<std::string, std::string> settings_;
    bool ended_ = false;
};

}  // namespace pellam::script

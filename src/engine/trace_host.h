#pragma once
// The transcript: a Host decorator that forwards every call to the host it
// wraps and writes one line for each, with the values that host returned.
// The scenario runner and the desktop both wrap their host in it, so a
// recorded desktop session and its scripted replay write the same lines.
#include <string>

#include "engine/host.h"

namespace pellam::engine {

// Where transcript lines go (without their line break).
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void line(const std::string& text) = 0;
};

// A text field: quoted, with \" and \\ escaped, every line break (CR LF, LF or
// CR) written \n and every other control character \xNN, so that a line of
// the transcript is always one printable line.
std::string quote(const std::string& text);
// A field written bare (a path, a setting): only its control characters escaped.
std::string bare(const std::string& text);

class TraceHost : public Host {
public:
    // `savesFolder` is written $SAVES wherever it appears.
    TraceHost(Host& inner, TraceSink& sink, std::string savesFolder);

    Host& inner() { return inner_; }
    // Writes a line of the host's own (dumps, script errors).
    void write(const std::string& line) { sink_.line(line); }
    // The text with the saves folder written as $SAVES.
    std::string shown(const std::string& text) const;

    void screenShown(const Screen& screen) override;
    void screenHidden(const Screen& screen) override;
    void screenUnloaded(const Screen& screen) override;
    void showMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    Answer askYesNo(const std::string& text, const std::string& title) override;
    Answer askYesNoCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> askText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    int popupMenu(const PopupRequest& request) override;
    std::optional<std::string> openFile(const FileDialog& dialog) override;
    std::optional<std::string> saveFile(const FileDialog& dialog) override;
    void playSound(const std::string& path) override;
    void playSoundWait(const std::string& path) override;
    int musicOpen(const MusicChannel& channel, const std::string& path) override;
    int musicPlay(const MusicChannel& channel) override;
    int musicStop(const MusicChannel& channel) override;
    int musicPrev(const MusicChannel& channel) override;
    int musicClose(const MusicChannel& channel) override;
    void musicRelease(const MusicChannel& channel) override;
    void musicDone(const MusicChannel& channel) override;
    void pause(int ms) override;
    std::string savesFolder() override { return inner_.savesFolder(); }
    bool fileExists(const std::string& path) override { return inner_.fileExists(path); }
    bool deleteFile(const std::string& path) override;
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes) override;
    bool writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::string> findPictureFile(const std::string& name) override {
        return inner_.findPictureFile(name);
    }
    std::optional<std::string> readSetting(const std::string& app, const std::string& section,
                                           const std::string& key) override;
    void writeSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;
    Point measureText(const Font& font, const std::string& text) override { return inner_.measureText(font, text); }
    void quit() override;

private:
    std::optional<std::string> traceFile(const char* kind, const FileDialog& dialog,
                                         const std::optional<std::string>& chosen);
    std::string music(const MusicChannel& channel, const char* command) const;

    Host& inner_;
    TraceSink& sink_;
    std::string saves_;
};

}  // namespace pellam::engine

#pragma once
// Everything the game asks of the outside world goes through Host: the desktop
// program and the scenario runner each implement it. Modal calls (dialogs,
// playSoundWait, pause) return only when done; the game clock does not move
// meanwhile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/geometry.h"

namespace pellam::engine {

class Screen;
class MusicChannel;

enum class Answer { Yes, No, Cancel };
enum class MessageIcon { None, Information };

struct FileDialog {
    std::string folder;  // absolute path of the folder it opens in
    std::string filter;  // "Description |*.ext"
    std::string title;   // already resolved: never empty unless the game gave ""
};

// A pop-up menu: its name (the menu's name), the visible items' captions in order
// (with "&"), and where it opens (twips on the screen).
struct PopupRequest {
    const Screen* screen = nullptr;
    std::string menu;
    std::vector<std::string> items;
    Point anchor{};
};

class Host {
public:
    virtual ~Host() = default;

    // Screens. Called at the start of Show / Hide / Unload.
    virtual void screenShown(const Screen& screen) = 0;
    virtual void screenHidden(const Screen& screen) = 0;
    virtual void screenUnloaded(const Screen& screen) = 0;

    // Dialogs. The title is already resolved (a missing title is "Pellam2!").
    virtual void showMessage(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    virtual Answer askYesNo(const std::string& text, const std::string& title) = 0;
    virtual Answer askYesNoCancel(const std::string& text, const std::string& title) = 0;
    // nullopt when cancelled.
    virtual std::optional<std::string> askText(const std::string& prompt, const std::string& title,
                                               const std::string& initial) = 0;
    // Index into request.items, or -1 when dismissed.
    virtual int popupMenu(const PopupRequest& request) = 0;
    // The chosen absolute path, or nullopt when cancelled.
    virtual std::optional<std::string> openFile(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> saveFile(const FileDialog& dialog) = 0;

    // Sounds and music. Paths are relative to the data folder, with '/'
    // ("Sound/1solve.wav", "MIDI/theme.mid"); names match without regard to case.
    virtual void playSound(const std::string& path) = 0;
    virtual void playSoundWait(const std::string& path) = 0;
    // Each music command returns its error code (0 on success).
    virtual int musicOpen(const MusicChannel& channel, const std::string& path) = 0;
    virtual int musicPlay(const MusicChannel& channel) = 0;
    virtual int musicStop(const MusicChannel& channel) = 0;
    virtual int musicPrev(const MusicChannel& channel) = 0;
    virtual int musicClose(const MusicChannel& channel) = 0;
    // The channel's screen was unloaded: let go of it without raising anything.
    virtual void musicRelease(const MusicChannel& channel) = 0;
    // The channel raises Done (called before the game's handler runs).
    virtual void musicDone(const MusicChannel& channel) = 0;

    // A blocking pause.
    virtual void pause(int ms) = 0;

    // Files. Saved games live in savesFolder(); paths are absolute.
    virtual std::string savesFolder() = 0;
    virtual bool fileExists(const std::string& path) = 0;
    virtual bool deleteFile(const std::string& path) = 0;
    // Up to maxBytes from the start of a regular file; nullopt when it is not
    // one (a FIFO, a device, a folder) or can't be read.
    virtual std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes) = 0;
    // Writes bytes at the start of a regular file, creating it, never
    // shortening it, and never leaving it half written: false, with the old
    // file as it was, when the save could not be made.
    virtual bool writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    // A picture file the player may put beside the game (looked for in the
    // data and saves folders); nullopt when there is none, or none that is
    // safe to decode.
    virtual std::optional<std::string> findPictureFile(const std::string& name) = 0;

    // The settings store.
    virtual std::optional<std::string> readSetting(const std::string& app, const std::string& section,
                                                   const std::string& key) = 0;
    virtual void writeSetting(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& value) = 0;

    // Text metrics for centring text on a drawing (twips).
    virtual Point measureText(const Font& font, const std::string& text) = 0;

    // The program ends at once (after this returns the engine unwinds).
    virtual void quit() = 0;
};

}  // namespace pellam::engine

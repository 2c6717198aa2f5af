#pragma once
// The desktop host: the game in an SDL2 window. It implements engine::Host
// (dialogs, sounds and music, files, settings, text metrics:
// desktop_host.cpp) and runs the main loop (desktop_loop.cpp): SDL events go
// to the input (desktop_input.h), real time becomes game time (never while
// a modal call is open: modal_loop.h), and the window (desktop_window.h) is
// drawn again only when what it shows has changed.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/trace_host.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/backlog.h"
#include "platform/sdl/desktop_input.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/modal_loop.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/menu_bar.h"
#include "platform/script/transcript.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/screen_painter.h"
#include "platform/sdl/desktop_choices.h"
#include "platform/sdl/key_bindings.h"
#include "platform/sdl/settings.h"
#include "platform/sdl/speech.h"

namespace pellam {
class Game;
}
namespace pellam::sdl {

class Modal;
struct SettingsPage;

struct DesktopConfig {
    std::string dataFolder;
    std::string savesFolder;   // "" : $XDG_DATA_HOME/pellam2
    std::string settingsFile;  // "" : $XDG_CONFIG_HOME/pellam2/settings.ini
    int scale = 0;             // 0: remembered, or fitted to the desktop
    bool audio = true;
    std::optional<std::uint64_t> seed;      // default: from the clock
    Recorder* recorder = nullptr;           // --record
    std::ostream* transcript = nullptr;     // the transcript of what the game asked (tests)
    std::function<std::unique_ptr<Voice>()> voice;  // where speech goes (tests); none: speech-dispatcher
};

// The game is given host(), never the desktop itself (so the inheritance is
// private): every call then passes the transcript on its way in.
class Desktop : private engine::Host {
public:
    // The exit status after a fault reached the main loop.
    static constexpr int kFaultStatus = 3;

    explicit Desktop(DesktopConfig config);
    ~Desktop() override;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens the window (hidden until the first frame); false when there is
    // no display.
    bool openWindow();
    // Starts the game and plays it to its end; returns the exit status. The
    // music asked for before the first frame starts once it is on screen,
    // and the pads are looked for then. A
    // fault (an exception) that reaches the loop is written to stderr with
    // the transcript's last lines; the player may save, and the run ends
    // with kFaultStatus.
    int run(Game& game);

    // What the game talks to: the desktop behind the transcript.
    engine::Host& host() { return traced_; }
    const std::string& savesPath() const { return saves_; }

    // The scale the game is drawn at (the full screen's while full screen),
    // and the window's own.
    int scale() const { return window_.scale(); }
    int windowScale() const { return window_.windowScale(); }
    // Frames shown so far (read by tests from another thread).
    int framesShown() const { return window_.framesShown(); }
    // Game controllers plugged in and open (read by tests from another thread).
    int padsOpen() const { return pad_.padsOpen(); }
    // The picture in the window; nullptr before the first frame.
    const SDL_Surface* frame() const { return window_.frame(); }
    const DesktopChoices& choices() const { return choices_; }
    const KeyBindings& keyBindings() const { return bindings_; }
    bool fullscreen() const { return window_.fullscreen(); }
    // The boxes shown and answers given this session (F8).
    const Backlog& backlog() const { return backlog_; }
    const Speech& speech() const { return speech_; }
    // The innermost box open over the game; nullptr when none is.
    const Modal* openDialog() const { return modals_->current(); }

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
    std::string savesFolder() override;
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
    // desktop_loop.cpp
    void begin();
    int play();
    int fault(const std::string& what);
    void handle(const SDL_Event& e);
    void windowEvent(const SDL_WindowEvent& w);
    void musicEnded(const SDL_Event& e);
    void padInputs(const std::vector<PadInput>& inputs);
    void dispatch(const std::string& line, const std::function<void()>& input);
    void advanceClock();
    int waitTimeout();
    // The scale asked for on the command line or remembered; 0 when the
    // desktop's size must decide.
    int chosenScale() const;
    // False when the scale stays (the largest that fits, or 1).
    bool rescaleBy(int step);
    void render(bool force);
    void resume();
    Scene scene() const;

    // settings_screen.cpp
    void applyChoices();
    void keepChoices();  // applied and written
    void keepKeys();
    void keepPadButtons(PadBindings buttons);
    bool desktopKey(const SDL_KeyboardEvent& k, bool lettersTaken);
    void openSettings();
    std::vector<SettingsPage> settingsPages();
    std::string speechNote() const;

    // desktop_host.cpp
    DesktopKeys desktopKeys();
    void runModal(Modal& modal);
    void showBacklog();
    // Reads aloud what has the focus in the menu bar.
    void speakMenuFocus();
    void waitFrozen(const std::function<bool()>& done);
    std::optional<std::string> fileDialog(const engine::FileDialog& d, bool saving);
    // The name of a file in the saves folder, or "" for a file elsewhere.
    std::string savesName(const std::string& path) const;

    DesktopConfig config_;
    Settings settings_;
    DesktopChoices choices_;
    KeyBindings bindings_;
    Gamepad pad_;
    Fonts fonts_;
    ArtCache art_;
    ScreenPainter painter_;
    MenuBar menuBar_;
    Backlog backlog_;
    Speech speech_;
    std::unique_ptr<Audio> audio_;
    std::string saves_;
    script::Transcript transcript_;
    engine::TraceHost traced_;
    Recorder noRecorder_;
    Recorder* recorder_;
    DesktopWindow window_;
    DesktopInput input_;
    std::unique_ptr<ModalLoop> modals_;

    Game* game_ = nullptr;
    engine::Engine* engine_ = nullptr;
    bool ended_ = false;
    bool paused_ = false;  // the window is in the background: game time stands still
    bool settingsOpen_ = false;
    bool backlogOpen_ = false;
    std::string scaleNote_;  // beside the scale on the settings screen
    Uint64 lastAdvance_ = 0;
};

}  // namespace pellam::sdl

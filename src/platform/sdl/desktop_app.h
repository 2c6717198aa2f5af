#pragma once
// The desktop host: the game in an SDL2 window. It implements engine::Host
// (dialogs, sounds and music, files, settings, text metrics) and runs the
// main loop: SDL events become the engine's inputs, real time becomes game
// time (never while a modal call is open), and the window is drawn again
// only when what it shows has changed.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/trace_host.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/menu_bar.h"
#include "platform/script/transcript.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/screen_painter.h"
#include "platform/sdl/settings.h"

namespace pellam {
class Game;
}
namespace pellam::sdl {

class Modal;

struct DesktopConfig {
    std::string dataFolder;
    std::string savesFolder;   // "" : $XDG_DATA_HOME/pellam2
    std::string settingsFile;  // "" : $XDG_CONFIG_HOME/pellam2/settings.ini
    int scale = 0;             // 0: remembered, or fitted to the desktop
    bool audio = true;
    std::optional<std::uint64_t> seed;      // default: from the clock
    Recorder* recorder = nullptr;           // --record
    std::ostream* transcript = nullptr;     // the transcript of what the game asked (tests)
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

    // Opens the window (hidden until the first frame); false when there is no display.
    bool openWindow();
    // Starts the game and plays it to its end; returns the exit status. The
    // music asked for before the first frame starts once it is on screen. A
    // fault (an exception) that reaches the loop is written to stderr with
    // the transcript's last lines; the player may save, and the run ends
    // with kFaultStatus.
    int run(Game& game);

    // What the game talks to: the desktop behind the transcript.
    engine::Host& host() { return traced_; }
    const std::string& savesPath() const { return saves_; }

    int scale() const { return scale_; }
    // Frames shown so far (read by tests from another thread).
    int framesShown() const { return framesShown_; }
    // The last frame composed; nullptr before the first.
    const SDL_Surface* frame() const { return frame_; }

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

    // The largest whole scale (at least 1) at which the game's biggest windows,
    // frames included, fit in the usable desktop: the overworld with its item
    // panel open, and the map.
    static int fittedScale(int desktopWidth, int desktopHeight);

private:
    // desktop_loop.cpp
    void begin();
    int play();
    int fault(const std::string& what);
    void offerSave();
    void handle(const SDL_Event& e);
    void keyDown(const SDL_KeyboardEvent& k);
    void keyUp(const SDL_KeyboardEvent& k);
    // A key the game saw go down came up while a modal call had the keyboard:
    // the game hears it come up once that call is over (releaseKeys).
    void keyUpUnderModal(const SDL_KeyboardEvent& k);
    void releaseKeys();
    void mouseDown(const SDL_MouseButtonEvent& b);
    void mouseUp(const SDL_MouseButtonEvent& b);
    void mouseMove(const SDL_MouseMotionEvent& m);
    void windowEvent(const SDL_WindowEvent& w);
    void musicEnded(const SDL_Event& e);
    // Runs one input of the player through the engine; `line` is its scenario command.
    void dispatch(const std::string& line, const std::function<void()>& input);
    void advanceClock();
    int waitTimeout();
    // The scale asked for on the command line or remembered; 0 when the
    // desktop's size must decide.
    int chosenScale() const;
    void render(bool force);
    // Draws the frame again when what it shows has changed; true when it did.
    bool compose(const Scene& sc, bool force);
    // Sizes, places and names the window for the screen it shows.
    void fitWindow(const Scene& sc);
    void present(SDL_Surface* frame);
    void afterFirstFrame();
    void paintPaused(Canvas& canvas);
    std::optional<std::string> fileDialog(const engine::FileDialog& d, bool saving);
    // The name of a file in the saves folder, or "" for a file elsewhere.
    std::string savesName(const std::string& path) const;
    // Runs the menu item a menu bar gesture chose; true when the gesture is used up.
    bool menuGesture(const MenuBar::Result& r);
    void resume();
    void setScale(int scale, bool remember);
    // The active screen under a window point, and the point in its twips.
    engine::Screen* screenAt(SDL_Point device, engine::Point& twips);
    void tabFocus(int step);
    void updateTooltip();
    Scene scene() const;

    // Modal loops: the screen stays frozen, the game clock stands still.
    void runModal(Modal& modal);
    void waitFrozen(const std::function<bool()>& done);

    DesktopConfig config_;
    Settings settings_;
    Fonts fonts_;
    ArtCache art_;
    ScreenPainter painter_;
    MenuBar menuBar_;
    std::unique_ptr<Audio> audio_;
    std::string saves_;
    script::Transcript transcript_;
    engine::TraceHost traced_;
    Recorder noRecorder_;
    Recorder* recorder_;

    Game* game_ = nullptr;
    engine::Engine* engine_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* frame_ = nullptr;
    bool frameUnshown_ = false;  // composed, not yet on screen
    int scale_ = 1;
    bool ended_ = false;
    bool shownOnce_ = false;
    bool paused_ = false;  // the window is in the background: game time stands still
    const engine::Screen* lastBase_ = nullptr;
    std::uint64_t lastFingerprint_ = 0;
    bool dirty_ = true;
    // The last wake drew nothing new: the 16 ms ticks may wait for the next
    // slower timer (or an input), so a still screen wakes the process seldom.
    bool quiet_ = false;
    Uint64 lastAdvance_ = 0;
    Uint64 startTicks_ = 0;
    std::atomic<int> framesShown_{0};
    bool reportFrames_ = false;  // each frame shown is written to standard error
    Modal* modal_ = nullptr;
    std::vector<SDL_Event> deferred_;  // music ends that came during a modal call
    std::set<int> keysDown_;           // keys the game saw go down
    struct KeyRelease {
        int code, shift;
    };
    std::vector<KeyRelease> releasedUnderModal_;  // in the order they came up
    ControlStates states_;
    std::string pressedControl_;
    std::string tipControl_;
    Uint64 tipSince_ = 0;
    Tooltip tooltip_;
    SDL_Point mouse_{-1, -1};
};

}  // namespace pellam::sdl

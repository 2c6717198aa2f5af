#pragma once
// The engine: screens, the game clock, random numbers and the host, and the
// one place where input from a host enters the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/host.h"
#include "engine/random.h"
#include "engine/screen.h"

namespace pellam::engine {

inline constexpr const char* kProgramTitle = "Pellam2!";
inline constexpr const char* kExecutableName = "pellam2";

// Thrown by Engine::quit to unwind out of the game; hosts catch it.
struct ProgramEnd {};

class Engine {
public:
    explicit Engine(Host& host) : host_(host) {}
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Host& host() const { return host_; }
    GameClock& clock() { return clock_; }
    Random& random() { return random_; }

    // Screens (each registers itself when constructed).
    void add(Screen& screen) { screens_.push_back(&screen); }
    // A screen that goes (a test's, or one whose building failed) is forgotten.
    void remove(Screen& screen);
    const std::vector<Screen*>& screens() const { return screens_; }
    Screen* find(std::string_view name) const;
    // Once every screen is built: each records its design (see Screen).
    void takeDesigns();

    void show(Screen& screen);
    void hide(Screen& screen);
    void unload(Screen& screen);
    // The keyboard target: the screen shown last that is still visible.
    Screen* active() const { return zorder_.empty() ? nullptr : zorder_.back(); }
    const std::vector<Screen*>& visibleScreens() const { return zorder_; }

    // Modal calls. A title of nullopt means "no title": the program's title shows.
    void message(const std::string& text, std::optional<std::string> title = std::nullopt,
                 MessageIcon icon = MessageIcon::None);
    Answer askYesNo(const std::string& text, std::optional<std::string> title = std::nullopt);
    Answer askYesNoCancel(const std::string& text, std::optional<std::string> title = std::nullopt);
    // The typed text, or "" when cancelled.
    std::string askText(const std::string& prompt, std::optional<std::string> title = std::nullopt,
                        const std::string& initial = "");
    // The chosen path, or "" when cancelled. Both open in the saves folder.
    std::string openFile(const std::string& filter, std::optional<std::string> title = std::nullopt);
    std::string saveFile(const std::string& filter, std::optional<std::string> title = std::nullopt);
    // Shows the menu item `menuName` of the screen as a pop-up; runs the chosen item.
    void popup(Screen& screen, std::string_view menuName, Point anchor);
    void pause(int ms);
    void playSound(const std::string& path) { host_.playSound(path); }
    void playSoundWait(const std::string& path);
    // Ends the program at once.
    [[noreturn]] void quit();

    // Input from a host. Each returns after the game has handled it.
    void keyDown(int key, int shift);
    void keyUp(int key, int shift);
    // A click on a control of the active screen; false when it has none of that name.
    // A second click on the same control within kDoubleClickMs of game time
    // is a double-click as well.
    bool click(std::string_view control);
    static constexpr std::int64_t kDoubleClickMs = 500;
    void backgroundPress();
    // Runs the menu item of the active screen with this plain caption (hidden
    // items too); false when there is none.
    bool chooseMenu(std::string_view plainCaption);
    void focusLost();
    void focusGained();
    void closeBox();
    // Time passes for the game. Ignored while a modal call is open, so no
    // timer fires under a dialog and none catches up afterwards.
    void advance(std::int64_t ms);
    bool inModalCall() const { return modalDepth_ > 0; }

private:
    void refocus();
    void load(Screen& screen);

    Host& host_;
    GameClock clock_;
    Random random_;
    std::vector<Screen*> screens_;
    std::vector<Screen*> zorder_;
    Screen* focused_ = nullptr;
    int modalDepth_ = 0;
    // The last click, waiting for its second: compared, never followed.
    const Control* lastClicked_ = nullptr;
    std::int64_t lastClickAt_ = 0;
};

// The menu item reached by a shortcut ("F2", "Ctrl+Z") for a key, or "".
std::string shortcutName(int key, int shift);

}  // namespace pellam::engine

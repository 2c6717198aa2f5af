#pragma once
// The menu bar of a screen with menus, and its drop-down menus: drawn in the
// window, worked with the mouse and the keyboard (Alt or F10 to reach the
// bar, Alt+letter to open a menu, arrows, Enter, Esc, access letters).
// Hidden items stay hidden. Choosing an item hands back its plain caption;
// the caller runs it through the engine. The game's Game menu also shows
// the desktop's own "Message Backlog..." and "Settings..." items, which the
// desktop runs itself. The game's clock keeps running while a menu is open.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/screen.h"
#include "platform/sdl/canvas.h"

namespace pellam::sdl {

class MenuBar {
public:
    // Open or highlighted (the keyboard goes to the menus).
    bool active() const { return top_ >= 0; }
    void close();
    // A key went to the desktop: an Alt held with it was not pressed alone.
    void keyTakenElsewhere() { altAlone_ = false; }

    void paint(Canvas& canvas, const engine::Screen& screen, int windowWidth);

    struct Result {
        bool consumed = false;
        std::optional<std::string> chosen;  // plain caption of the chosen item
        bool settings = false;              // the desktop's "Settings..." was chosen
        bool backlog = false;               // the desktop's "Message Backlog..." was chosen
    };
    // What has the keyboard's focus in the menus, to read aloud: the
    // highlighted item, or the highlighted menu's title ("": none).
    std::string focused(Canvas& metrics) const;
    // Device pixel coordinates throughout.
    Result keyDown(const SDL_Keysym& key, const engine::Screen& screen, Canvas& metrics);
    Result keyUp(const SDL_Keysym& key, const engine::Screen& screen);
    Result mouseDown(SDL_Point p, const engine::Screen& screen, Canvas& metrics);
    Result mouseMove(SDL_Point p, const engine::Screen& screen, Canvas& metrics);
    Result mouseUp(SDL_Point p, const engine::Screen& screen, Canvas& metrics);
    // A fingerprint of what the menus show, to know when to draw again.
    std::size_t fingerprint() const;

private:
    struct Row {
        int index;  // in the item list
        SDL_Rect rect;
    };
    struct Box {
        const std::vector<engine::MenuItem>* items;
        SDL_Rect rect;
        std::vector<Row> rows;
    };
    struct Title {
        int index;
        SDL_Rect rect;
    };
    static constexpr const char* kGameMenuName = "mnuGame";
    static constexpr const char* kSettingsItemName = "mnuDesktopSettings";
    static constexpr const char* kBacklogItemName = "mnuDesktopBacklog";
    // The screen's menus as shown, with the desktop's item.
    void refresh(const engine::Screen& screen);
    std::vector<Title> titles(Canvas& metrics) const;
    std::vector<Box> boxes(Canvas& metrics) const;
    const engine::MenuItem* highlighted(const std::vector<Box>& boxes) const;
    Result activate(const engine::MenuItem& item, const std::vector<Box>& boxes);
    void moveTop(int step);
    void moveRow(int step, const std::vector<Box>& boxes);

    std::vector<engine::MenuItem> shown_;
    int top_ = -1;              // highlighted menu of the bar (-1: the bar is idle)
    std::vector<int> open_;     // per open drop-down, its highlighted item (-1: none)
    bool altAlone_ = false;     // Alt went down with nothing else yet
    bool mouseTracking_ = false;
};

// The access letter of a caption, upper case (0: none).
char accessLetter(const std::string& caption);

}  // namespace pellam::sdl

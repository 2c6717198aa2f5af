#pragma once
// How the player's keys and mouse reach the game: keys become the game's key
// codes (only keys whose going down the game saw come up for it), clicks
// press the control under them, the menu bar takes its gestures first, Tab
// walks the buttons, and a control's tooltip shows after a while under the
// mouse. Each input goes to the game through the desktop's dispatch, with
// the line a scenario writes for it.
#include <SDL.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/focus_click.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/key_bindings.h"
#include "platform/sdl/menu_bar.h"
#include "platform/sdl/screen_painter.h"

namespace pellam::sdl {

// Runs one input of the player through the game; `line` is its scenario command.
using Dispatch = std::function<void(const std::string& line, const std::function<void()>& input)>;

// What the desktop keeps for itself of the keyboard.
struct DesktopKeys {
    const KeyBindings& bindings;  // the player's keys for the game's actions
    // The desktop's own keys (F9, F11...); true when the key was one.
    // `lettersTaken`: a plain letter belongs to the menus now.
    std::function<bool(const SDL_KeyboardEvent& k, bool lettersTaken)> handle;
    std::function<void()> openSettings;  // the Game menu's "Settings..."
    std::function<void()> openBacklog;   // the Game menu's "Message Backlog..."
    // Makes the drawing one scale larger (+1) or smaller (-1).
    std::function<void(int step)> rescale;
};

class DesktopInput {
public:
    DesktopInput(DesktopWindow& window, MenuBar& menus, Dispatch dispatch, DesktopKeys keys);

    void attach(engine::Engine& engine) { engine_ = &engine; }
    // Which clicks only bring the window to the front; the window's focus
    // events go to it, in the main loop and under dialogs alike.
    FocusClick& focusClick() { return focusClick_; }

    void keyDown(const SDL_KeyboardEvent& k);
    void keyUp(const SDL_KeyboardEvent& k);
    void mouseDown(const SDL_MouseButtonEvent& b);
    void mouseUp(const SDL_MouseButtonEvent& b);
    void mouseMove(const SDL_MouseMotionEvent& m);

    // A key the game saw go down came up while a dialog had the keyboard:
    // the game hears it come up once that dialog is over (releaseKeys).
    void keyUpUnderDialog(const SDL_KeyboardEvent& k);
    // After the input (or the timer) whose dialog held the keyboard: the keys
    // let go under it come up for the game in the order they did, and in the
    // recording, so that a replay lets go of them too (a Ctrl still held
    // there would make the next plain Z a Ctrl+Z).
    void releaseKeys();

    // The pad: on the game's grid its directions and buttons are the arrow
    // keys, Space, Ctrl, Z and Shift; Start reaches the menu bar, which it
    // then works as the arrows, Enter (swing) and Esc (bomb) do; on a screen
    // of buttons the directions walk them and swing or Start presses the
    // one with the focus, or the default one.
    void pad(const PadInput& p);
    // A pad's action let go while a dialog had the pad: as keyUpUnderDialog.
    void padUpUnderDialog(const PadInput& p);

    // A dialog opens: nothing stays pressed, no tooltip waits.
    void dialogOpened();
    // The screens' controls are gone: so are the states of theirs.
    void screenUnloaded();

    // Shows the tooltip that has waited long enough under the mouse.
    void updateTooltip();
    // Milliseconds until a tooltip is due; -1 when none waits.
    int msUntilTooltip() const;

    const ControlStates& states() const { return states_; }
    const Tooltip& tooltip() const { return tooltip_; }

private:
    Scene scene() const;
    // Runs the menu item a menu bar gesture chose; true when the gesture is used up.
    bool menuGesture(const MenuBar::Result& r);
    void tabFocus(int step);
    // True when the key went to the button with the focus.
    bool focusedButtonKey(const SDL_KeyboardEvent& k);
    // The active screen under a window point, and the point in its twips.
    engine::Screen* screenAt(SDL_Point device, engine::Point& twips);
    void dropTooltip();
    // The game's Shift and Ctrl as the keys held by the keyboard and the pad make them.
    int heldShift() const;
    // Enter down and up: the default button of a screen of buttons.
    void pressEnter();
    // The PC key code the game hears for a key (0: none), through the player's keys.
    int gameCode(SDL_Keycode sym) const;

    DesktopWindow& window_;
    MenuBar& menus_;
    Dispatch dispatch_;
    DesktopKeys keys_;
    engine::Engine* engine_ = nullptr;

    FocusClick focusClick_;
    std::set<int> keysDown_;     // keys the game saw go down
    std::set<int> padKeysDown_;  // the same, held by the pad
    struct KeyRelease {
        int code, shift;
    };
    std::vector<KeyRelease> releasedUnderDialog_;  // in the order they came up
    ControlStates states_;
    std::string pressedControl_;
    std::string tipControl_;
    Uint64 tipSince_ = 0;
    Tooltip tooltip_;
    SDL_Point mouse_{-1, -1};
};

}  // namespace pellam::sdl

#pragma once
// Game controllers in the player's hands, through SDL's game controller
// support. The D-pad and the left stick give the four directions: one step
// per push, then repeating as a held arrow key repeats (the stick counts as
// pushed past its dead zone only). Five buttons are bound to the game's
// actions, rebindable in the settings file's `pad` section. Pads may be
// plugged in and pulled out at any time; whatever a pulled pad held lets go.
// Times are milliseconds of SDL's tick count, passed in so that the
// repeating can be checked without waiting.
#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "platform/sdl/settings.h"

namespace pellam::sdl {

enum class PadAction { Up, Down, Left, Right, Swing, Bomb, Power, Items, Menu };

inline bool isDirection(PadAction a) {
    return a == PadAction::Up || a == PadAction::Down || a == PadAction::Left || a == PadAction::Right;
}

// The key an action stands for in a dialog or the menus: the arrows, Enter
// (swing) and Esc (bomb); SDLK_UNKNOWN for the rest.
SDL_Keycode padNavigationKey(PadAction a);

// What the pad did, in the game's terms: an action pressed (again, for a
// held direction's repeat) or let go.
struct PadInput {
    PadAction action;
    bool down;
    bool repeat = false;
    bool operator==(const PadInput&) const = default;
};

// The button of each bindable action, kept in the settings' [pad] section
// by SDL's button name.
class PadBindings {
public:
    struct Row {
        const char* key;    // in the settings file
        const char* label;  // on the settings screen
        PadAction action;
        SDL_GameControllerButton fallback;
    };
    static const std::array<Row, 5>& rows();

    PadBindings();  // the defaults
    // The [pad] section: an entry that is damaged (given twice, no such
    // button, a D-pad button, a button an earlier entry took) leaves its
    // action on its default, and an action on its default keeps its button
    // from an entry that took it, each with a line on `warnings`; the other
    // actions keep theirs.
    static PadBindings read(const Settings& settings, std::ostream& warnings);
    void write(Settings& settings) const;

    SDL_GameControllerButton button(PadAction action) const;
    // The action bound to `button`; false when none is.
    bool actionOf(SDL_GameControllerButton button, PadAction& action) const;
    // Puts the action on the button; the refusal shown to the player, or ""
    // when it is done.
    std::string bind(PadAction action, SDL_GameControllerButton button);
    void resetToDefaults();

private:
    std::map<PadAction, SDL_GameControllerButton> buttons_;
};

// A button's name as the settings screen shows it ("Left shoulder").
std::string padButtonLabel(SDL_GameControllerButton button);

class Gamepad {
public:
    static constexpr int kDeadZone = 8000;       // of the stick's 32767
    static constexpr int kPushed = 16000;        // past this the stick counts as pushed
    static constexpr Uint64 kRepeatDelayMs = 500;
    static constexpr Uint64 kRepeatEveryMs = 33;

    explicit Gamepad(PadBindings bindings = {}) : bindings_(std::move(bindings)) {}
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Starts SDL's game controller support; the pads already plugged in
    // then arrive as SDL_CONTROLLERDEVICEADDED. False when it cannot start
    // (the game plays on without pads).
    bool start();

    // A controller event in; what it means to the game out (nothing for
    // every other event).
    std::vector<PadInput> event(const SDL_Event& e, Uint64 now);
    // The repeats of the held direction due by `now`.
    std::vector<PadInput> due(Uint64 now);
    // Milliseconds from `now` until the next repeat; -1 when none is held.
    int msUntilRepeat(Uint64 now) const;

    // The pads open (read from other threads by tests).
    int padsOpen() const { return padsOpen_.load(); }
    const PadBindings& bindings() const { return bindings_; }
    // New bindings: the buttons held let go first (what they pressed comes
    // up), so that none stays pressed under its old action.
    std::vector<PadInput> rebind(PadBindings bindings);

private:
    // Where a direction comes from: a D-pad button or the stick, of one pad.
    struct Push {
        SDL_JoystickID pad;
        int source;  // 0-3 the D-pad's buttons, 4 the stick
        PadAction direction;
    };
    void push(SDL_JoystickID pad, int source, PadAction direction, Uint64 now, std::vector<PadInput>& out);
    void release(SDL_JoystickID pad, int source, Uint64 now, std::vector<PadInput>& out);
    void stick(SDL_JoystickID pad, Uint64 now, std::vector<PadInput>& out);
    void unplugged(SDL_JoystickID pad, Uint64 now, std::vector<PadInput>& out);

    struct Pad {
        SDL_GameController* controller;
        Sint16 x = 0, y = 0;
        std::vector<PadAction> buttonsDown;  // the bound actions it holds
    };
    PadBindings bindings_;
    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
    std::atomic<int> padsOpen_{0};
    std::vector<Push> pushes_;  // the last one is the direction held
    Uint64 nextRepeat_ = 0;
};

}  // namespace pellam::sdl

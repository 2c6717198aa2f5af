/*
 * Turns SDL controller events into presses, releases and repeats of game actions. Gamepad::event
 * puts D-pad buttons and stick motion into one list of pushes, shared by the open pads, whose last
 * entry is the direction held; other buttons go through PadBindings to an action, remembered per
 * pad until let go. The caller then asks due for repeats, and msUntilRepeat how long it may wait,
 * on the same clock it passes to event. Call start first, since it brings up the SDL support the
 * events come from.
 */
#include "platform/sdl/gamepad.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/sdl/binding_section.h"

namespace pellam::sdl {

namespace {
// Follows the D-pad's sources 0 to 3. unplugged counts from 0 up to and including this one, so it
// has to stay the highest source.
constexpr int kStick = 4;

struct DpadButton {
    SDL_GameControllerButton button;
    PadAction direction;
};
// A row's index is the source number kept in a Push: source 2 is the D-pad's left button and gives
// PadAction::Left.
constexpr DpadButton kDpad[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, PadAction::Up},
                                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadAction::Down},
                                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadAction::Left},
                                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadAction::Right}};

// The -1 for a button off the D-pad sends event on to the bindings and lets bind accept the
// button.
int dpadSource(Uint8 button) {
    for (int i = 0; i < 4; ++i)
        if (kDpad[i].button == button) return i;
    return -1;
}

// How far the stick leans towards `d` (negative: away from it).
int lean(PadAction d, int x, int y) {
    // SDL's y axis grows downwards, so up is the negated y: at x = 3000, y = -12000 the lean is
    // 12000 for Up and -3000 for Left. The values arrive as int, so negating a Sint16's -32768
    // does not overflow.
    switch (d) {
        case PadAction::Up: return -y;
        case PadAction::Down: return y;
        case PadAction::Left: return -x;
        default: return x;
    }
}

PadAction strongest(int x, int y) {
    // A tie goes to the horizontal, and a centred stick gives Right; stick acts on the answer only
    // when the stick is pushed far enough.
    if (std::abs(x) >= std::abs(y)) return x < 0 ? PadAction::Left : PadAction::Right;
    return y < 0 ? PadAction::Up : PadAction::Down;
}
}  // namespace

SDL_Keycode padNavigationKey(PadAction a) {
    switch (a) {
        case PadAction::Up: return SDLK_UP;
        case PadAction::Down: return SDLK_DOWN;
        case PadAction::Left: return SDLK_LEFT;
        case PadAction::Right: return SDLK_RIGHT;
        case PadAction::Swing: return SDLK_RETURN;
        case PadAction::Bomb: return SDLK_ESCAPE;
        default: return SDLK_UNKNOWN;
    }
}

// ---- Bindings

namespace {
constexpr const char* kSection = "pad";

const char* buttonName(SDL_GameControllerButton b) {
    // SDL returns null for a button it has no name for, and a std::string must not be built from
    // null.
    const char* name = SDL_GameControllerGetStringForButton(b);
    return name ? name : "";
}
}  // namespace

const std::array<PadBindings::Row, 5>& PadBindings::rows() {
    // Defaults, bind, read and write all go through these rows, so a new bindable action needs a
    // row here. The fallbacks must differ from one another: resetToDefaults stores them without
    // bind's check for a button already taken.
    static const std::array<Row, 5> rows{{
        {.key = "swing", .label = "Swing the bat", .action = PadAction::Swing, .fallback = SDL_CONTROLLER_BUTTON_A},
        {.key = "bomb", .label = "Drop a bomb", .action = PadAction::Bomb, .fallback = SDL_CONTROLLER_BUTTON_B},
        {.key = "power", .label = "Amulet power", .action = PadAction::Power, .fallback = SDL_CONTROLLER_BUTTON_X},
        {.key = "items", .label = "Item panel", .action = PadAction::Items, .fallback = SDL_CONTROLLER_BUTTON_Y},
        {.key = "menu", .label = "Menu bar", .action = PadAction::Menu, .fallback = SDL_CONTROLLER_BUTTON_START},
    }};
    return rows;
}

std::string padButtonLabel(SDL_GameControllerButton button) {
    struct Shown {
        SDL_GameControllerButton button;
        const char* label;
    };
    static constexpr Shown kShown[] = {
        {SDL_CONTROLLER_BUTTON_BACK, "Back"},
        {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
        {SDL_CONTROLLER_BUTTON_START, "Start"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left stick"},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right stick"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left shoulder"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right shoulder"},
        {SDL_CONTROLLER_BUTTON_MISC1, "Misc"},
        {SDL_CONTROLLER_BUTTON_TOUCHPAD, "Touchpad"},
    };
    for (const Shown& s : kShown)
        if (s.button == button) return s.label;
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return "(none)";
    // The capital is made by arithmetic that holds for a lower-case first letter, as SDL's names
    // have: "paddle1" becomes "Paddle1".
    std::string name = buttonName(button);  // a, b, x, y, paddle1...
    if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

PadBindings::PadBindings() { resetToDefaults(); }

void PadBindings::resetToDefaults() {
    for (const Row& r : rows()) buttons_[r.action] = r.fallback;
}

std::string PadBindings::bind(PadAction action, SDL_GameControllerButton button) {
    // The range check comes before the cast to Uint8 below, which would turn -1 into 255. A
    // refusal leaves the bindings as they were.
    if (button <= SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX) return "No such button";
    if (dpadSource(static_cast<Uint8>(button)) >= 0) return "The D-pad moves Pellam";
    // The action's own row is skipped, so putting an action on the button it already has succeeds.
    for (const Row& r : rows())
        if (r.action != action && buttons_[r.action] == button)
            return padButtonLabel(button) + " is already taken by " + r.label;
    buttons_[action] = button;
    return "";
}

PadBindings PadBindings::read(const Settings& settings, std::ostream& warnings) {
    PadBindings b;
    // Every lambda takes the same row index. `slot` reaches the stored button directly, past the
    // checks that `bind` makes, and both refer to the local b, so they are good only during this
    // call.
    readBindingSection<SDL_GameControllerButton>(
        settings, warnings,
        {.section = kSection,
         .thing = "button",
         .count = rows().size(),
         .none = SDL_CONTROLLER_BUTTON_INVALID,
         .entry = [](std::size_t i) { return rows()[i].key; },
         .label = [](std::size_t i) { return rows()[i].label; },
         .standard = [](std::size_t i) { return rows()[i].fallback; },
         .slot = [&b](std::size_t i) -> SDL_GameControllerButton& { return b.buttons_[rows()[i].action]; },
         .parse = [](const std::string& name) { return SDL_GameControllerGetButtonFromString(name.c_str()); },
         .bind = [&b](std::size_t i, SDL_GameControllerButton button) { return b.bind(rows()[i].action, button); },
         .shown = padButtonLabel});
    return b;
}

void PadBindings::write(Settings& settings) const {
    std::map<std::string, std::string> values;
    for (const Row& r : rows()) values[r.key] = buttonName(button(r.action));
    settings.setAll(kSection, values);
}

SDL_GameControllerButton PadBindings::button(PadAction action) const {
    auto it = buttons_.find(action);
    return it == buttons_.end() ? SDL_CONTROLLER_BUTTON_INVALID : it->second;
}

bool PadBindings::actionOf(SDL_GameControllerButton button, PadAction& action) const {
    // An action without a button may hold the invalid value, which must not count as a match.
    // `action` is written only when the result is true.
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    for (const auto& [bound, held] : buttons_)
        if (held == button) {
            action = bound;
            return true;
        }
    return false;
}

// ---- Pads

Gamepad::~Gamepad() {
    // Controllers are closed while the subsystem is still up. SDL counts the starts of a
    // subsystem, so it is quit only if start succeeded.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::start() {
    // A repeated call does not start the subsystem twice, which keeps the single quit in the
    // destructor in balance; after a failure the next call tries again.
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

std::vector<PadInput> Gamepad::event(const SDL_Event& e, Uint64 now) {
    std::vector<PadInput> out;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; the pads already open come
            // again when the subsystem starts.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            if (id < 0 || pads_.count(id)) break;
            // A pad that fails to open is not recorded, so its later events find no entry and are
            // dropped.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_[id] = Pad{.controller = c};
                padsOpen_ = static_cast<int>(pads_.size());
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: unplugged(e.cdevice.which, now, out); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto pad = pads_.find(e.cbutton.which);
            if (pad == pads_.end()) break;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // The D-pad is looked up before the bindings, so its buttons always steer.
            if (const int source = dpadSource(e.cbutton.button); source >= 0) {
                if (down)
                    push(e.cbutton.which, source, kDpad[source].direction, now, out);
                else
                    release(e.cbutton.which, source, now, out);
                break;
            }
            PadAction action;
            if (!bindings_.actionOf(static_cast<SDL_GameControllerButton>(e.cbutton.button), action)) break;
            std::vector<PadAction>& held = pad->second.buttonsDown;
            // The list holds actions, not buttons. A second press without a release adds nothing,
            // and a release is reported only for an action still listed, so a button held across
            // rebind comes up silently.
            const auto it = std::find(held.begin(), held.end(), action);
            if (down && it == held.end()) {
                held.push_back(action);
                out.push_back({action, true});
            } else if (!down && it != held.end()) {
                held.erase(it);
                out.push_back({action, false});
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto pad = pads_.find(e.caxis.which);
            if (pad == pads_.end()) break;
            // An axis event carries one axis, so the other keeps its last value and stick judges
            // the two together.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->second.x = e.caxis.value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->second.y = e.caxis.value;
            else break;
            stick(e.caxis.which, now, out);
            break;
        }
        default: break;
    }
    return out;
}

void Gamepad::stick(SDL_JoystickID id, Uint64 now, std::vector<PadInput>& out) {
    // `at` throws for an unknown id; event has already looked the pad up.
    const Pad& pad = pads_.at(id);
    const int x = pad.x, y = pad.y;
    const auto held = std::find_if(pushes_.begin(), pushes_.end(),
                                   [&](const Push& p) { return p.pad == id && p.source == kStick; });
    const PadAction toward = strongest(x, y);
    const bool pushed = std::max(std::abs(x), std::abs(y)) > kPushed;
    if (held == pushes_.end()) {
        if (pushed) push(id, kStick, toward, now, out);
        return;
    }
    // A push lasts until the stick is back in its dead zone, or leans
    // harder another way.
    const int along = lean(held->direction, x, y);
    // With Right held, x = 10000 keeps it, being above the dead zone though below the push mark,
    // and x = 7000 ends it. At x = 17000, y = 18000 Down takes over; at an exact tie the held
    // direction stays, so a diagonal does not flicker.
    if (along < kDeadZone || (pushed && toward != held->direction && lean(toward, x, y) > along)) {
        release(id, kStick, now, out);
        if (pushed) push(id, kStick, toward, now, out);
    }
}

// The latest push is the direction held. Each push is a step of its own:
// the direction held before lets go first.
void Gamepad::push(SDL_JoystickID pad, int source, PadAction direction, Uint64 now, std::vector<PadInput>& out) {
    // A source has at most one entry, which lets release stop at the first it finds.
    std::erase_if(pushes_, [&](const Push& p) { return p.pad == pad && p.source == source; });
    if (!pushes_.empty()) out.push_back({pushes_.back().direction, false});
    pushes_.push_back({pad, source, direction});
    out.push_back({direction, true});
    nextRepeat_ = now + kRepeatDelayMs;
}

// Letting go of the held direction lets it go; one pushed earlier and
// still held then takes its step.
void Gamepad::release(SDL_JoystickID pad, int source, Uint64 now, std::vector<PadInput>& out) {
    const auto it = std::find_if(pushes_.begin(), pushes_.end(),
                                 [&](const Push& p) { return p.pad == pad && p.source == source; });
    if (it == pushes_.end()) return;
    // Position and direction are read before the erase, which invalidates the iterator.
    const bool wasHeld = it + 1 == pushes_.end();
    const PadAction direction = it->direction;
    pushes_.erase(it);
    // A push that was not the last had already been reported as let go when a later one took over,
    // so it leaves without a word.
    if (!wasHeld) return;
    out.push_back({direction, false});
    if (pushes_.empty()) return;
    out.push_back({pushes_.back().direction, true});
    nextRepeat_ = now + kRepeatDelayMs;
}

void Gamepad::unplugged(SDL_JoystickID id, Uint64 now, std::vector<PadInput>& out) {
    auto pad = pads_.find(id);
    if (pad == pads_.end()) return;
    // The buttons' releases are collected before the erase destroys the list.
    for (PadAction a : pad->second.buttonsDown) out.push_back({a, false});
    SDL_GameControllerClose(pad->second.controller);
    pads_.erase(pad);
    padsOpen_ = static_cast<int>(pads_.size());
    for (int source = 0; source <= kStick; ++source) release(id, source, now, out);
}

std::vector<PadInput> Gamepad::rebind(PadBindings bindings) {
    std::vector<PadInput> out;
    // The exchange empties each pad's list while the loop walks the old one. Directions stay held,
    // since they do not depend on the bindings.
    for (auto& [id, pad] : pads_)
        for (PadAction a : std::exchange(pad.buttonsDown, {})) out.push_back({a, false});
    bindings_ = std::move(bindings);
    return out;
}

std::vector<PadInput> Gamepad::due(Uint64 now) {
    std::vector<PadInput> out;
    if (pushes_.empty()) return out;
    // A stalled process catches up with one repeat, not a burst of them.
    if (now >= nextRepeat_) {
        out.push_back({pushes_.back().direction, true, true});
        nextRepeat_ = now + kRepeatEveryMs;
    }
    return out;
}

int Gamepad::msUntilRepeat(Uint64 now) const {
    if (pushes_.empty()) return -1;
    // The comparison guards the unsigned subtraction, which would wrap once the repeat is overdue;
    // 0 then means that due has one ready.
    return nextRepeat_ > now ? static_cast<int>(nextRepeat_ - now) : 0;
}

}  // namespace pellam::sdl

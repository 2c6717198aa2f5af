/*
 * Turns the player's keyboard, mouse and pad events into calls on the engine. A key or mouse press
 * is offered first to whatever ranks before the game, such as the menu bar, and what is left
 * becomes a key code, a button click or a move of the focus. Calls that act on the game run inside
 * dispatch_, so that each carries its scenario line. The sets of held keys pair each release with
 * a press the game saw; releases made under a dialog queue up until releaseKeys. Focus, hover and
 * pressed states are kept as control names, looked up again at each use. attach must come first:
 * until then the main handlers return early.
 */
#include "platform/sdl/desktop_input.h"

#include <algorithm>

#include "engine/keys.h"
#include "platform/script/scenario.h"
#include "platform/sdl/input_keys.h"
#include "platform/sdl/recorder.h"

namespace pellam::sdl {

using namespace engine;

namespace {
// Counted from the moment the pointer enters the control, not from its last movement.
constexpr int kTooltipDelayMs = 600;

bool isArrow(SDL_Keycode sym) { return sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_LEFT || sym == SDLK_RIGHT; }
}  // namespace

DesktopInput::DesktopInput(DesktopWindow& window, MenuBar& menus, Dispatch dispatch, DesktopKeys keys)
    : window_(window), menus_(menus), dispatch_(std::move(dispatch)), keys_(std::move(keys)) {}

int DesktopInput::gameCode(SDL_Keycode sym) const { return pcKeyCode(keys_.bindings.gameKey(sym)); }

Scene DesktopInput::scene() const { return engine_ ? sceneOf(*engine_) : Scene{}; }

void DesktopInput::dropTooltip() {
    tooltip_ = {};
    // With no owner left, the next mouse move over the same control counts as entering it and
    // starts the delay again.
    tipControl_.clear();
}

void DesktopInput::dialogOpened() {
    dropTooltip();
    // With the press forgotten, a button let go after the dialog clicks nothing. The focus stays.
    states_.pressed.clear();
    pressedControl_.clear();
}

void DesktopInput::screenUnloaded() {
    pressedControl_.clear();
    states_ = {};
    tooltip_ = {};
}

// ---- Keys

void DesktopInput::keyDown(const SDL_KeyboardEvent& k) {
    if (!engine_ || !engine_->active()) return;
    const SDL_Keycode sym = k.keysym.sym;
    dropTooltip();
    // The drawing scale: Ctrl+= larger, Ctrl+- smaller. The Ctrl used for it
    // never comes up for the game, where releasing Ctrl drops a bomb.
    const bool larger = sym == SDLK_EQUALS || sym == SDLK_PLUS || sym == SDLK_KP_PLUS;
    const bool smaller = sym == SDLK_MINUS || sym == SDLK_KP_MINUS;
    if ((k.keysym.mod & KMOD_CTRL) && (larger || smaller)) {
        // The game did see this Ctrl go down; without its entry here, keyUp finds nothing to erase
        // and sends no release.
        keysDown_.erase(key::Ctrl);
        keys_.rescale(larger ? 1 : -1);
        return;
    }
    if (keys_.handle(k, menus_.active())) {
        menus_.keyTakenElsewhere();
        return;
    }
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && !sc.overlay) {
        // The menu bar's own key is the player's too; inside the menus the
        // keys are the menus' (Alt+letter included).
        SDL_Keysym heard = k.keysym;
        if (!menus_.active() && !(heard.mod & KMOD_ALT)) heard.sym = keys_.bindings.gameKey(heard.sym);
        Canvas metrics = window_.metrics();
        // menuGesture runs the chosen item and also tells whether the key is used up. A key the
        // menus leave goes on to the focused button and then the game.
        if (menuGesture(menus_.keyDown(heard, *sc.base, metrics))) return;
    }
    // Tab walks the buttons; Space or Enter presses the one with the focus.
    if (sym == SDLK_TAB && !k.repeat) {
        tabFocus((k.keysym.mod & KMOD_SHIFT) ? -1 : 1);
        return;
    }
    if (focusedButtonKey(k)) return;
    const int code = gameCode(sym);
    if (code == 0) return;
    // Entered before the dispatch, because the key may open a dialog that lasts until after the
    // release; keyUpUnderDialog must then find the code here. Repeats add no second entry, so one
    // release still ends the press.
    keysDown_.insert(code);
    // A key that stands in for Shift or Ctrl holds it as they would.
    int shift = shiftState(k.keysym.mod);
    if (code == key::Shift) shift |= key::ShiftMask;
    if (code == key::Ctrl) shift |= key::CtrlMask;
    dispatch_(Recorder::keyLine(true, code), [&] { engine_->keyDown(code, shift); });
}

bool DesktopInput::focusedButtonKey(const SDL_KeyboardEvent& k) {
    if (states_.focus.empty()) return false;
    Screen* active = engine_->active();
    const Control* focused = active->control(states_.focus);
    // The focus is only a name, so its control may have gone or been hidden since. Then the focus
    // is dropped and the key goes on to the game.
    if (!focused || !focused->visible || focused->kind != ControlKind::Button) {
        states_.focus.clear();
        return false;
    }
    const SDL_Keycode sym = k.keysym.sym;
    if (sym == SDLK_SPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
        // A held key clicks once; its repeats are still reported as used, so they do not reach the
        // game.
        if (!k.repeat) {
            // A copy, because the click may unload the screen, and screenUnloaded resets
            // states_.focus while the name is still in use.
            const std::string name = states_.focus;
            dispatch_("click " + name, [&] { engine_->click(name); });
        }
        return true;
    }
    // On a screen with a grid the arrows stay the game's, even while a button has the focus.
    if (!active->hasGrid && isArrow(sym)) {
        tabFocus(sym == SDLK_UP || sym == SDLK_LEFT ? -1 : 1);
        return true;
    }
    return false;
}

void DesktopInput::keyUp(const SDL_KeyboardEvent& k) {
    if (!engine_) return;
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0) {
        MenuBar::Result r = menus_.keyUp(k.keysym, *sc.base);
        // A release the menus consumed still goes on when the key has a game code, or a key
        // pressed before the menus opened would stay down for the game.
        if (r.consumed && gameCode(k.keysym.sym) == 0) return;
    }
    const int code = gameCode(k.keysym.sym);
    // Only keys whose going down the game saw come up for it.
    if (code == 0 || !keysDown_.erase(code)) return;
    const int shift = shiftState(k.keysym.mod);
    dispatch_(Recorder::keyLine(false, code), [&] { engine_->keyUp(code, shift); });
}

void DesktopInput::keyUpUnderDialog(const SDL_KeyboardEvent& k) {
    const int code = gameCode(k.keysym.sym);
    // The shift state is taken now, as it was at the release, since it may differ by the time the
    // dialog is over.
    if (code != 0 && keysDown_.erase(code)) releasedUnderDialog_.push_back({code, shiftState(k.keysym.mod)});
}

void DesktopInput::releaseKeys() {
    // Tested anew for each release, since a release can itself open a dialog; the rest then wait
    // for that one to end.
    while (!releasedUnderDialog_.empty() && engine_ && !engine_->inModalCall()) {
        const KeyRelease r = releasedUnderDialog_.front();
        // Taken off the queue before the dispatch: Desktop::dispatch ends by calling releaseKeys
        // again, which would otherwise send the same release a second time.
        releasedUnderDialog_.erase(releasedUnderDialog_.begin());
        dispatch_(Recorder::keyLine(false, r.code), [&] { engine_->keyUp(r.code, r.shift); });
    }
}

bool DesktopInput::menuGesture(const MenuBar::Result& r) {
    if (r.settings) {
        keys_.openSettings();
        return true;
    }
    if (r.backlog) {
        keys_.openBacklog();
        return true;
    }
    if (r.chosen) {
        const std::string caption = *r.chosen;
        dispatch_("menu " + script::scenarioString(caption), [&] { engine_->chooseMenu(caption); });
        return true;
    }
    return r.consumed;
}

void DesktopInput::tabFocus(int step) {
    Screen* active = engine_ ? engine_->active() : nullptr;
    if (!active) return;
    std::vector<std::string> buttons;
    for (const Control& c : active->controls)
        if (c.kind == ControlKind::Button && c.visible) buttons.push_back(c.name);
    if (buttons.empty()) return;
    auto it = std::find(buttons.begin(), buttons.end(), states_.focus);
    int at;
    if (it == buttons.end()) {
        // With no valid focus, a forward step starts at the first button and a backward step at
        // the last; a default button overrides both.
        at = step > 0 ? 0 : static_cast<int>(buttons.size()) - 1;
        // The first Tab starts from the default button.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (active->control(buttons[i])->isDefault) at = static_cast<int>(i);
    } else {
        const int n = static_cast<int>(buttons.size());
        // Adding n keeps the sum from going negative: with 3 buttons, a step of -1 from 0 gives (0
        // - 1 + 3) % 3 = 2, the last one.
        at = (static_cast<int>(it - buttons.begin()) + step + n) % n;
    }
    states_.focus = buttons[static_cast<std::size_t>(at)];
}

// ---- The pad

namespace {
// A fixed mapping that does not pass through the player's key bindings. Actions without a game
// key, Menu among them, give 0.
int gameKey(PadAction a) {
    switch (a) {
        case PadAction::Up: return key::Up;
        case PadAction::Down: return key::Down;
        case PadAction::Left: return key::Left;
        case PadAction::Right: return key::Right;
        case PadAction::Swing: return key::Space;
        case PadAction::Bomb: return key::Ctrl;
        case PadAction::Power: return key::Z;
        case PadAction::Items: return key::Shift;
        default: return 0;
    }
}

bool hasButtons(const Screen& screen) {
    return std::any_of(screen.controls.begin(), screen.controls.end(),
                       [](const Control& c) { return c.kind == ControlKind::Button && c.visible; });
}
}  // namespace

// Callers change the sets before this is read, so a pressed Ctrl counts in its own mask and a
// released one does not. Either device can hold the key.
int DesktopInput::heldShift() const {
    auto held = [&](int code) { return keysDown_.count(code) || padKeysDown_.count(code); };
    return (held(key::Shift) ? key::ShiftMask : 0) | (held(key::Ctrl) ? key::CtrlMask : 0);
}

// Both halves are sent at once, so Enter never enters the held sets and the pad's own release has
// nothing to undo.
void DesktopInput::pressEnter() {
    for (const bool down : {true, false})
        dispatch_(Recorder::keyLine(down, key::Enter), [&] {
            if (down)
                engine_->keyDown(key::Enter, heldShift());
            else
                engine_->keyUp(key::Enter, heldShift());
        });
}

void DesktopInput::pad(const PadInput& p) {
    if (!engine_ || !engine_->active()) return;
    const int code = gameKey(p.action);
    if (!p.down) {
        // Whatever the pad works meanwhile, a key the game saw go down comes up.
        if (code != 0 && padKeysDown_.erase(code))
            dispatch_(Recorder::keyLine(false, code), [&] { engine_->keyUp(code, heldShift()); });
        return;
    }
    dropTooltip();
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && !sc.overlay && (p.action == PadAction::Menu || menus_.active())) {
        SDL_Keysym k{};
        k.sym = padNavigationKey(p.action);
        // Start stands for F10 while the menus are idle and for Escape while they are active, so
        // the same button goes in and out.
        if (p.action == PadAction::Menu) k.sym = menus_.active() ? SDLK_ESCAPE : SDLK_F10;
        Canvas metrics = window_.metrics();
        if (k.sym != SDLK_UNKNOWN) menuGesture(menus_.keyDown(k, *sc.base, metrics));
        // Returns even if the menus had no use for the action, so that nothing pressed on the pad
        // reaches the game behind them.
        return;
    }
    Screen& active = *engine_->active();
    const bool buttons = !active.hasGrid && hasButtons(active);
    if (buttons && isDirection(p.action)) {
        tabFocus(p.action == PadAction::Up || p.action == PadAction::Left ? -1 : 1);
        return;
    }
    // Start presses a screen's default button as Enter does; a grid without menus has none.
    if (p.action == PadAction::Menu && active.hasGrid) return;
    if (p.action == PadAction::Menu || (buttons && p.action == PadAction::Swing)) {
        // Holding the button must not press again and again.
        if (p.repeat) return;
        const Control* focused = states_.focus.empty() ? nullptr : active.control(states_.focus);
        if (focused && focused->visible && focused->kind == ControlKind::Button) {
            const std::string name = states_.focus;
            dispatch_("click " + name, [&] { engine_->click(name); });
        } else {
            pressEnter();
        }
        return;
    }
    if (code == 0) return;
    padKeysDown_.insert(code);
    dispatch_(Recorder::keyLine(true, code), [&] { engine_->keyDown(code, heldShift()); });
}

void DesktopInput::padUpUnderDialog(const PadInput& p) {
    const int code = gameKey(p.action);
    // The erase comes before heldShift, so the stored mask no longer counts the key being
    // released.
    if (!p.down && code != 0 && padKeysDown_.erase(code)) releasedUnderDialog_.push_back({code, heldShift()});
}

// ---- The mouse

Screen* DesktopInput::screenAt(SDL_Point p, Point& twips) {
    const Scene sc = scene();
    Screen* active = engine_ ? engine_->active() : nullptr;
    if (!sc.base || !active) return nullptr;
    const int scale = window_.scale();
    SDL_Point origin = clientOrigin(sc, scale);
    if (sc.overlay) {
        // While an overlay shows, only it can be hit, and only inside its client box; the screen
        // behind gets no clicks. On nullptr twips is left unset, so callers test the result first.
        if (active != sc.overlay) return nullptr;
        origin = overlayOrigin(sc, scale);
        const SDL_Rect box = overlayClient(sc, scale);
        if (!SDL_PointInRect(&p, &box)) return nullptr;
    } else if (p.y < origin.y) {
        return nullptr;
    }
    // Multiplying before dividing keeps part pixels: 31 device pixels at scale 2 become 15.5
    // pixels' worth of twips, cut to a whole twip, where dividing first would leave 15.
    twips = {(p.x - origin.x) * kTwipsPerPixel / scale, (p.y - origin.y) * kTwipsPerPixel / scale};
    return active;
}

void DesktopInput::mouseDown(const SDL_MouseButtonEvent& b) {
    if (!engine_) return;
    dropTooltip();
    const SDL_Point p{b.x, b.y};
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && !sc.overlay) {
        Canvas metrics = window_.metrics();
        // Only consumed matters here; a menu item is run on the release, in mouseUp.
        if (menus_.mouseDown(p, *sc.base, metrics).consumed) return;
    }
    if (b.button != SDL_BUTTON_LEFT) return;
    Point twips;
    Screen* screen = screenAt(p, twips);
    if (!screen) return;
    if (const Control* c = controlAt(*screen, twips)) {
        // Nothing is sent yet: the click goes out in mouseUp, if the release lands on the control
        // of the same name. A press on the background is sent at once.
        pressedControl_ = c->name;
        states_.pressed = c->name;
        states_.hover = c->name;
    } else {
        pressedControl_.clear();
        dispatch_("click background", [&] { engine_->backgroundPress(); });
    }
}

void DesktopInput::mouseUp(const SDL_MouseButtonEvent& b) {
    if (!engine_) return;
    const SDL_Point p{b.x, b.y};
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && menus_.active()) {
        Canvas metrics = window_.metrics();
        if (menuGesture(menus_.mouseUp(p, *sc.base, metrics))) return;
    }
    if (b.button != SDL_BUTTON_LEFT) return;
    const std::string pressed = pressedControl_;
    // Cleared before any return below, so a release elsewhere cancels the press.
    pressedControl_.clear();
    states_.pressed.clear();
    if (pressed.empty()) return;
    Point twips;
    Screen* screen = screenAt(p, twips);
    if (!screen) return;
    const Control* c = controlAt(*screen, twips);
    if (c && c->name == pressed) dispatch_("click " + pressed, [&] { engine_->click(pressed); });
}

void DesktopInput::mouseMove(const SDL_MouseMotionEvent& m) {
    mouse_ = {m.x, m.y};
    if (!engine_) return;
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && menus_.active()) {
        Canvas metrics = window_.metrics();
        if (menus_.mouseMove(mouse_, *sc.base, metrics).consumed) return;
    }
    Point twips;
    Screen* screen = screenAt(mouse_, twips);
    const Control* c = screen ? controlAt(*screen, twips) : nullptr;
    states_.hover = c ? c->name : "";
    const std::string tipOwner = c && !c->tooltip.empty() ? c->name : "";
    // Moves within one control change nothing here, so the delay runs on and a tooltip already
    // shown stays. A control without a tooltip counts as no owner.
    if (tipOwner != tipControl_) {
        tipControl_ = tipOwner;
        tipSince_ = SDL_GetTicks64();
        tooltip_ = {};
    }
}

// ---- Tooltips

int DesktopInput::msUntilTooltip() const {
    if (tipControl_.empty() || tooltip_.shown()) return -1;
    const Uint64 at = tipSince_ + kTooltipDelayMs;
    const Uint64 now = SDL_GetTicks64();
    // Compared before subtracting, as the times are unsigned. Entered at 1000, the tip is due at
    // 1600: at 1250 this gives 350, at 1700 it gives 0.
    return at > now ? static_cast<int>(at - now) : 0;
}

void DesktopInput::updateTooltip() {
    // Anything but 0 means no tooltip is waiting (-1) or its time has not come.
    if (msUntilTooltip() != 0 || !engine_ || !engine_->active()) return;
    const Control* c = engine_->active()->control(tipControl_);
    if (!c || !c->visible || c->tooltip.empty()) return;
    // The offset grows with the drawing scale: 20 pixels below the pointer at scale 1, 60 at scale
    // 3.
    tooltip_ = {c->tooltip, {mouse_.x, mouse_.y + 20 * window_.scale()}};
}

}  // namespace pellam::sdl

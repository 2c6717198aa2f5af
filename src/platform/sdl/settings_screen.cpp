// The desktop's settings: read at the start, changed from the settings
// screen (F9, or the Game menu's "Settings...") or by the desktop's own keys,
// applied at once and kept in the settings file.
#include <algorithm>

#include "platform/sdl/desktop_app.h"
#include "platform/sdl/dialog_look.h"
#include "platform/sdl/settings_dialog.h"

namespace pellam::sdl {

namespace {
std::string onOff(bool on) { return on ? "On" : "Off"; }
std::string percent(int n) { return std::to_string(n) + "%"; }

// One step of a percentage row, within its range.
int stepped(int value, int step, int by, int lowest, int highest) {
    // Values stop at the ends instead of wrapping: 95 plus a step of 10 gives 100. Step 0 returns
    // a value already within range unchanged.
    return std::clamp(value + step * by, lowest, highest);
}
}  // namespace

// Brings sound, dialog text, speech and window into line with choices_. It can be called again at
// any time, since the window mode is switched only when it differs from the wanted one.
void Desktop::applyChoices() {
    audio_->setVolumes(choices_.musicVolume, choices_.effectsVolume, choices_.mute);
    look::setDialogTextSize(choices_.dialogTextSize);
    speech_.setOn(choices_.speech);
    // Taken before the mode switch, because going in or out of full screen can change the scale,
    // and the comparison below needs the old one.
    const int drawnAt = window_.scale();
    if (window_.sdl() && window_.fullscreen() != choices_.fullscreen && !window_.setFullscreen(choices_.fullscreen))
        choices_.fullscreen = window_.fullscreen();
    if (window_.scale() != drawnAt) art_.clear();  // the pictures rasterised for the old scale go
    if (!choices_.pauseOnFocusLoss) resume();
    window_.invalidate();
}

void Desktop::keepChoices() {
    // Applying comes before writing: if the window refuses the mode, applyChoices() puts the real
    // state back into choices_, and that is what should reach the file.
    applyChoices();
    writeChoices(settings_, choices_);
}

void Desktop::keepKeys() { bindings_.write(settings_); }

void Desktop::keepPadButtons(PadBindings buttons) {
    // The new bindings must be in place before the next line, which writes what the pad now holds.
    // The inputs that rebind() hands back are passed on to input_ first.
    for (const PadInput& p : pad_.rebind(std::move(buttons))) input_.padUpUnderDialog(p);
    pad_.bindings().write(settings_);
}

// Returns true when the key belongs to the desktop. Repeats of such a key are also claimed but do
// nothing, so holding F11 or M does not toggle over and over.
bool Desktop::desktopKey(const SDL_KeyboardEvent& k, bool lettersTaken) {
    const SDL_Keycode sym = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    if (sym == SDLK_F11 || ((mod & KMOD_ALT) && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        if (!k.repeat) {
            // Toggles from what the window is really doing, not from the stored choice.
            choices_.fullscreen = !window_.fullscreen();
            keepChoices();
        }
        return true;
    }
    if (sym == SDLK_F8 && !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT))) {
        if (!k.repeat) showBacklog();
        return true;
    }
    // Inside the settings screen F9 is the screen's: it closes it.
    if (sym == SDLK_F9 && !settingsOpen_ && !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT))) {
        if (!k.repeat) openSettings();
        return true;
    }
    // A plain M is left alone when the caller needs letters, and so are Ctrl+M and Alt+M. Shift+M
    // still mutes.
    if (sym == SDLK_m && !lettersTaken && !(mod & (KMOD_CTRL | KMOD_ALT))) {
        if (!k.repeat) {
            choices_.mute = !choices_.mute;
            keepChoices();
        }
        return true;
    }
    return false;
}

// Where speech is asked for and cannot work, the speech row says why here.
std::string Desktop::speechNote() const {
    return speech_.serviceMissing() ? "No speech service runs here: the game stays silent" : "";
}

// Builds the rows as callbacks that capture this and read the live members whenever they are
// asked, so the screen also shows changes made elsewhere. The pages must not outlive this Desktop.
std::vector<SettingsPage> Desktop::settingsPages() {
    // The member pointer lets one helper serve every on/off choice. The step is ignored: Left,
    // Right and Enter all flip the value.
    auto flag = [this](bool DesktopChoices::* f) {
        return SettingsRow{.value = [this, f] { return onOff(choices_.*f); },
                           .change = [this, f](int) {
                               choices_.*f = !(choices_.*f);
                               keepChoices();
                           }};
    };
    auto volume = [this](int DesktopChoices::* v) {
        return SettingsRow{.value = [this, v] { return percent(choices_.*v); },
                           .change = [this, v](int step) {
                               // Left and Right move by 10 points; Enter sends step 0, which
                               // leaves the volume where it is.
                               choices_.*v = stepped(choices_.*v, step, 10, 0, 100);
                               keepChoices();
                           }};
    };
    auto named = [](std::string label, SettingsRow row) {
        row.label = std::move(label);
        return row;
    };
    SettingsPage general{.caption = "&General"};
    general.rows = {
        {.label = "Window scale",
         .value = [this] { return std::to_string(window_.windowScale()) + "x"; },
         .change =
             [this](int step) {
                 // Enter counts as one step up. When rescaleBy() reports failure, the direction
                 // decides which limit the note names; a success clears the note.
                 step = step == 0 ? 1 : step;
                 scaleNote_ = rescaleBy(step)  ? ""
                              : step > 0 ? "The largest scale that fits the desktop"
                                         : "The smallest scale";
             },
         // In full screen the window's scale waits for the window.
         .note =
             [this] {
                 // A message about a limit comes first. Without one, full screen shows the scale
                 // actually drawn, which can differ from the window scale in the value column.
                 if (!scaleNote_.empty() || !window_.fullscreen()) return scaleNote_;
                 return "Full screen: " + std::to_string(window_.scale()) + "x";
             }},
        named("Full screen (F11)", flag(&DesktopChoices::fullscreen)),
        named("Music volume", volume(&DesktopChoices::musicVolume)),
        named("Effects volume", volume(&DesktopChoices::effectsVolume)),
        named("Mute (M)", flag(&DesktopChoices::mute)),
        named("Pause in the background", flag(&DesktopChoices::pauseOnFocusLoss)),
        {.label = "Text size in boxes",
         .value = [this] { return percent(choices_.dialogTextSize); },
         .change =
             [this](int step) {
                 choices_.dialogTextSize =
                     stepped(choices_.dialogTextSize, step == 0 ? 1 : step, 25, kSmallestDialogText, kLargestDialogText);
                 keepChoices();
             }},
        named("Speech", flag(&DesktopChoices::speech)),
    };
    // Speech has to stay the last row of the list above, since its note is attached through
    // back().
    general.rows.back().note = [this] { return speechNote(); };
    // The window's scale stays: it is the desktop's size that decides it.
    general.reset = [this] {
        const int scale = choices_.scale;
        choices_ = DesktopChoices{};
        choices_.scale = scale;
        keepChoices();
    };

    // Covers the actions from `from` up to but not including `to`. Each callback keeps the index
    // into kKeyActions, not the row's place on its page, so the first row of the shortcuts page
    // still binds action 8.
    auto keyRows = [this](std::size_t from, std::size_t to) {
        std::vector<SettingsRow> rows;
        for (std::size_t i = from; i < to; ++i)
            rows.push_back({.label = kKeyActions[i].label,
                            .value = [this, i] { return keyName(bindings_.keyOf(i)); },
                            .takeKey = [this, i](SDL_Keycode key) {
                                std::string refusal = bindings_.bind(i, key);
                                // Only an accepted key is written to the file; a refusal goes back
                                // to the dialog, which shows it.
                                if (refusal.empty()) keepKeys();
                                return refusal;
                            }});
        return rows;
    };
    // Both key pages share this, so resetting either one restores the keys of both.
    auto resetKeys = [this] {
        bindings_.resetToDefaults();
        keepKeys();
    };
    std::vector<SettingsRow> padRows;
    // The callbacks refer to the table's rows themselves, so the table behind PadBindings::rows()
    // has to last as long as the dialog.
    for (const PadBindings::Row& r : PadBindings::rows())
        padRows.push_back({.label = r.label,
                           .value = [this, &r] { return padButtonLabel(pad_.bindings().button(r.action)); },
                           .takeButton = [this, &r](SDL_GameControllerButton button) {
                               // The change is tried on a copy, so a refused button leaves the
                               // bindings in use untouched. An accepted one goes through
                               // keepPadButtons(), which swaps the whole set and saves it.
                               PadBindings changed = pad_.bindings();
                               std::string refusal = changed.bind(r.action, button);
                               if (refusal.empty()) keepPadButtons(std::move(changed));
                               return refusal;
                           }});
    constexpr std::size_t kFirstMenuKey = 8;  // the F keys follow the game's own actions
    return {general,
            {.caption = "&Keys", .rows = keyRows(0, kFirstMenuKey), .reset = resetKeys},
            {.caption = "Menu &shortcuts", .rows = keyRows(kFirstMenuKey, kKeyActionCount), .reset = resetKeys},
            {.caption = "&Pad", .rows = padRows, .reset = [this] { keepPadButtons({}); }}};
}

void Desktop::openSettings() {
    // A note about a scale limit from an earlier visit would otherwise still be showing.
    scaleNote_.clear();
    // Clears the flag on every way out, an exception included. The initialiser sets settingsOpen_
    // and binds the reference to it in one step. While the flag is set, desktopKey() lets F9
    // through to the dialog instead of opening a second one.
    struct Open {
        bool& open;
        ~Open() { open = false; }
    } open{settingsOpen_ = true};
    SettingsDialog box(settingsPages());
    runModal(box);
}

}  // namespace pellam::sdl

/*
 * Maps the keys the player chose to the standard keys the game listens for. One array holds a key
 * per action, in the order of kKeyActions; bind changes it under its rules, read and write carry
 * it from and to the settings, and gameKey translates each key pressed.
 */
#include "platform/sdl/key_bindings.h"

#include <iostream>
#include <map>

#include "platform/sdl/binding_section.h"
#include "platform/sdl/input_keys.h"
#include "platform/sdl/settings.h"

namespace pellam::sdl {

namespace {
constexpr const char* kSection = "keys";
}

// bind returns this text as its refusal, so an empty string has to mean that the key is free.
std::string reservedKeyUse(SDL_Keycode key) {
    switch (key) {
        case SDLK_F8: return "F8 opens the message backlog";
        case SDLK_F9: return "F9 opens the settings";
        case SDLK_F11: return "F11 switches full screen";
        case SDLK_m: return "M switches the sound off and on";
        case SDLK_ESCAPE: return "Esc closes boxes and menus";
        case SDLK_TAB: return "Tab moves between buttons";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Enter answers boxes";
        case SDLK_LALT:
        case SDLK_RALT: return "Alt opens the menus";
        default: return "";
    }
}

std::string keyName(SDL_Keycode key) { return SDL_GetKeyName(key); }

KeyBindings::KeyBindings() { resetToDefaults(); }

void KeyBindings::resetToDefaults() {
    // The array has no initial values of its own; the constructor relies on this loop to fill
    // every entry.
    for (std::size_t i = 0; i < kKeyActionCount; ++i) keys_[i] = kKeyActions[i].standard;
}

bool KeyBindings::allDefault() const {
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (keys_[i] != kKeyActions[i].standard) return false;
    return true;
}

std::optional<std::size_t> KeyBindings::actionOn(SDL_Keycode key) const {
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (keys_[i] == key) return i;
    return std::nullopt;
}

std::string KeyBindings::bind(std::size_t action, SDL_Keycode key) {
    if (action >= kKeyActionCount) return "No such action";
    // Checks run from the index to the key, and the array changes only after all of them pass. An
    // action may be given the key it already has.
    if (key == SDLK_UNKNOWN) return "That key has no name to keep";
    if (const std::string use = reservedKeyUse(key); !use.empty()) return use;
    if (const auto owner = actionOn(key); owner && *owner != action)
        return keyName(key) + " is already taken by " + kKeyActions[*owner].label;
    keys_[action] = key;
    return "";
}

KeyBindings KeyBindings::read(const Settings& settings) {
    KeyBindings b;
    // `slot` writes to the array directly, while `bind` applies the refusals above.
    readBindingSection<SDL_Keycode>(
        settings, std::cerr,
        {.section = kSection,
         .thing = "key",
         .count = kKeyActionCount,
         .none = SDLK_UNKNOWN,
         .entry = [](std::size_t i) { return kKeyActions[i].key; },
         .label = [](std::size_t i) { return kKeyActions[i].label; },
         .standard = [](std::size_t i) { return kKeyActions[i].standard; },
         .slot = [&b](std::size_t i) -> SDL_Keycode& { return b.keys_[i]; },
         .parse = [](const std::string& name) { return SDL_GetKeyFromName(name.c_str()); },
         .bind = [&b](std::size_t i, SDL_Keycode key) { return b.bind(i, key); },
         .shown = keyName});
    return b;
}

void KeyBindings::write(Settings& settings) const {
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < kKeyActionCount; ++i) values[kKeyActions[i].key] = keyName(keys_[i]);
    settings.setAll(kSection, values);
}

SDL_Keycode KeyBindings::gameKey(SDL_Keycode pressed) const {
    if (const auto action = actionOn(pressed)) return kKeyActions[*action].standard;
    // Left and right Ctrl or Shift are one key to the game.
    const int heard = pcKeyCode(pressed);
    // With the swing moved from Space to X, X is heard as Space and Space itself as nothing. Right
    // Ctrl still passes while the bomb is on left Ctrl, but is silenced once the bomb moves to B.
    // Code 0 is left out because all keys unknown to the game share it.
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (heard != 0 && heard == pcKeyCode(kKeyActions[i].standard) && pcKeyCode(keys_[i]) != heard)
            return SDLK_UNKNOWN;
    return pressed;
}

}  // namespace pellam::sdl

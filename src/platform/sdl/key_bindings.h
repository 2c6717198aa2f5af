#pragma once
// The player's keys: each action of the game (the moves, the swing, the
// bomb, the amulet's power, the item panel, the menu shortcuts and the menu
// bar) on a key of the player's choosing, kept in the settings' [keys]
// section by SDL key name. The game itself always hears an action's own key
// (Space for the swing...), so recordings and scenarios read the same
// whatever keys the player chose.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace pellam::sdl {

class Settings;

struct KeyAction {
    const char* key;       // in the settings file
    const char* label;     // on the settings screen
    SDL_Keycode standard;  // the key the game hears for it, and its default
};

inline constexpr KeyAction kKeyActions[] = {
    {.key = "up", .label = "Move up", .standard = SDLK_UP},
    {.key = "down", .label = "Move down", .standard = SDLK_DOWN},
    {.key = "left", .label = "Move left", .standard = SDLK_LEFT},
    {.key = "right", .label = "Move right", .standard = SDLK_RIGHT},
    {.key = "swing", .label = "Swing the bat", .standard = SDLK_SPACE},
    {.key = "bomb", .label = "Drop a bomb", .standard = SDLK_LCTRL},
    {.key = "power", .label = "Amulet power", .standard = SDLK_z},
    {.key = "items", .label = "Item panel", .standard = SDLK_LSHIFT},
    {.key = "F1", .label = "About", .standard = SDLK_F1},
    {.key = "F2", .label = "New game", .standard = SDLK_F2},
    {.key = "F3", .label = "Save game", .standard = SDLK_F3},
    {.key = "F4", .label = "Load game", .standard = SDLK_F4},
    {.key = "F5", .label = "Exit to the title", .standard = SDLK_F5},
    {.key = "F6", .label = "Progress", .standard = SDLK_F6},
    {.key = "F7", .label = "Keys", .standard = SDLK_F7},
    {.key = "F10", .label = "Menu bar", .standard = SDLK_F10},
};
inline constexpr std::size_t kKeyActionCount = std::size(kKeyActions);

// The desktop's own keys, which no action may take: why, or "" for a key
// that is free to bind.
std::string reservedKeyUse(SDL_Keycode key);
// A key's name as the settings file and the screen show it.
std::string keyName(SDL_Keycode key);

class KeyBindings {
public:
    KeyBindings();  // every action on its own key

    // The [keys] section: an entry that is damaged (no such key, a key of
    // the desktop's, a key an earlier entry took, given twice) leaves that
    // action alone on its default, with a line on stderr.
    static KeyBindings read(const Settings& settings);
    void write(Settings& settings) const;

    SDL_Keycode keyOf(std::size_t action) const { return keys_[action]; }
    // The action on a key, if any.
    std::optional<std::size_t> actionOn(SDL_Keycode key) const;
    // Puts the action on the key; the refusal shown to the player, or ""
    // when it is done.
    std::string bind(std::size_t action, SDL_Keycode key);
    void resetToDefaults();
    bool allDefault() const;

    // The key the game hears for a key pressed: an action's own key for the
    // key it is on; nothing (SDLK_UNKNOWN) for an action's own key once the
    // action moved elsewhere; any other key as it is.
    SDL_Keycode gameKey(SDL_Keycode pressed) const;

private:
    std::array<SDL_Keycode, kKeyActionCount> keys_;
};

}  // namespace pellam::sdl

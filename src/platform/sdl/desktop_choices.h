#pragma once
// What the player chose for the desktop, kept in the settings' [desktop]
// section. A value that is missing is its default; one that is damaged (not
// a number, out of range, given twice) is its default too, with a line on
// stderr, and every other value stands.
#include <string>

namespace pellam::sdl {

class Settings;

struct DesktopChoices {
    int scale = 0;  // 0: the largest that fits the desktop
    bool fullscreen = false;
    int musicVolume = 100;    // 0-100 of the full mix
    int effectsVolume = 100;  // 0-100 of the full mix
    bool mute = false;
    bool pauseOnFocusLoss = true;
    int dialogTextSize = 100;  // per cent of the boxes' usual type
    bool speech = false;

    bool operator==(const DesktopChoices&) const = default;
};

inline constexpr int kSmallestDialogText = 75;
inline constexpr int kLargestDialogText = 200;

DesktopChoices readChoices(const Settings& settings);
void writeChoices(Settings& settings, const DesktopChoices& choices);

}  // namespace pellam::sdl

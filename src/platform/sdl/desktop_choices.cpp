/*
 * Turns one section of the settings into a DesktopChoices and back, both ways driven by a single
 * table that ties each key to a member and its range. Reading starts from the defaults and lets an
 * entry replace its member only after it has passed the checks, so a bad entry costs only itself.
 * Writing collects the rows' values first and hands them to the settings in one call.
 */
#include "platform/sdl/desktop_choices.h"

#include <charconv>
#include <iostream>
#include <map>

#include "platform/sdl/desktop.h"
#include "platform/sdl/settings.h"

namespace pellam::sdl {

namespace {
constexpr const char* kSection = "desktop";

// One row per value: a number within its range, or a flag (0 or 1).
struct Field {
    const char* key;
    // Each row sets exactly one of these two. The code below tests number and otherwise uses flag,
    // so a row with neither would go through a null member pointer.
    int DesktopChoices::* number = nullptr;
    bool DesktopChoices::* flag = nullptr;
    // Flag rows keep this default range, so "mute" with the value 2 is refused rather than taken
    // as true.
    int lowest = 0, highest = 1;
};
const Field kFields[] = {
    {.key = "scale", .number = &DesktopChoices::scale, .lowest = 1, .highest = kMaxScale},
    {.key = "fullscreen", .flag = &DesktopChoices::fullscreen},
    {.key = "musicVolume", .number = &DesktopChoices::musicVolume, .lowest = 0, .highest = 100},
    {.key = "effectsVolume", .number = &DesktopChoices::effectsVolume, .lowest = 0, .highest = 100},
    {.key = "mute", .flag = &DesktopChoices::mute},
    {.key = "pauseOnFocusLoss", .flag = &DesktopChoices::pauseOnFocusLoss},
    {.key = "dialogTextSize", .number = &DesktopChoices::dialogTextSize, .lowest = kSmallestDialogText,
     .highest = kLargestDialogText},
    {.key = "speech", .flag = &DesktopChoices::speech},
};

// The whole text as a number, or nothing.
bool parseNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character that does not fit: "80%" yields 80 but leaves at
    // short of end, so it is refused.
    return ec == std::errc() && at == end && !text.empty();
}
}  // namespace

DesktopChoices readChoices(const Settings& settings) {
    DesktopChoices c;
    auto problem = [&](const std::string& key, const std::string& why) {
        std::cerr << "pellam2: " << settings.path() << ": [desktop] " << key << ": " << why << '\n';
    };
    for (const auto& [key, value] : settings.section(kSection)) {
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (key == f.key) field = &f;
        if (!field) {
            problem(key, "no such setting, ignored");
            continue;
        }
        int n = 0;
        std::string why;
        // The first failing check gives the reason. The range test must come after parseNumber,
        // which fills n.
        if (settings.givenTwice(kSection, key))
            why = "given twice";
        else if (!parseNumber(value, n))
            why = "\"" + value + "\" is not a number";
        else if (n < field->lowest || n > field->highest)
            why = value + " is not within " + std::to_string(field->lowest) + "-" + std::to_string(field->highest);
        if (!why.empty()) {
            problem(key, why + "; the default is used");
        } else if (field->number) {
            c.*field->number = n;
        } else {
            c.*field->flag = n != 0;
        }
    }
    return c;
}

void writeChoices(Settings& settings, const DesktopChoices& c) {
    std::map<std::string, std::string> values;
    for (const Field& f : kFields) {
        // A scale of 0 written out would be refused by the next reading, as its row starts at 1.
        if (f.number && f.number == &DesktopChoices::scale && c.scale <= 0) continue;  // fitted: nothing to keep
        values[f.key] = std::to_string(f.number ? c.*f.number : (c.*f.flag ? 1 : 0));
    }
    settings.setAll(kSection, values);
}

}  // namespace pellam::sdl

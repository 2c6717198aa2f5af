#pragma once
// Reading a section of the settings file that puts actions on keys or pad
// buttons ([keys], [pad]), the same way for both: an entry that is damaged
// (given twice, a name that is no key or button, a binding `bind` refuses)
// leaves its action on its default, and an action on its default keeps its
// key from an entry that took it; each with a line on `warnings`. Entries of
// no action are ignored with a line.
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/sdl/settings.h"

namespace pellam::sdl {

template <class Code>
struct BindingSection {
    const char* section;  // "keys"
    const char* thing;    // "key", in the lines on `warnings`
    std::size_t count;    // actions 0 .. count - 1
    Code none;            // no key or button
    std::function<const char*(std::size_t)> entry;  // the action's name in the file
    std::function<const char*(std::size_t)> label;  // ... and on the settings screen
    std::function<Code(std::size_t)> standard;      // its default
    std::function<Code&(std::size_t)> slot;         // where its binding is kept
    std::function<Code(const std::string&)> parse;  // `none` for a name of nothing
    // Puts the action on the code: the refusal, or "" when it is done.
    std::function<std::string(std::size_t, Code)> bind;
    std::function<std::string(Code)> shown;  // a code's name in a line
};

template <class Code>
void readBindingSection(const Settings& settings, std::ostream& warnings, const BindingSection<Code>& t) {
    const std::string where = "pellam2: " + settings.path() + ": [" + t.section + "] ";
    auto problem = [&](const std::string& entry, const std::string& why) {
        warnings << where << entry << ": " << why << "; the default is used\n";
    };
    for (const auto& [entry, value] : settings.section(t.section)) {
        bool known = false;
        for (std::size_t i = 0; i < t.count; ++i) known = known || entry == t.entry(i);
        if (!known) warnings << where << entry << ": no such action, ignored\n";
    }
    for (std::size_t i = 0; i < t.count; ++i) t.slot(i) = t.none;
    // In the order of the actions: of two entries on one key the first keeps it.
    for (std::size_t i = 0; i < t.count; ++i) {
        const std::optional<std::string> value = settings.get(t.section, t.entry(i));
        if (!value) continue;
        const Code code = t.parse(*value);
        std::string why;
        if (settings.givenTwice(t.section, t.entry(i)))
            why = "given twice";
        else if (code == t.none)
            why = std::string("no ") + t.thing + " is called \"" + *value + "\"";
        else
            why = t.bind(i, code);
        if (!why.empty()) problem(t.entry(i), why);
    }
    for (std::size_t i = 0; i < t.count; ++i)
        if (t.slot(i) == t.none) t.slot(i) = t.standard(i);
    // An action on its default keeps that key from an entry that took it;
    // the entry falls back to its own default (each step puts one more
    // action on its default, so this ends).
    for (bool clash = true; clash;) {
        clash = false;
        for (std::size_t i = 0; i < t.count && !clash; ++i) {
            if (t.slot(i) != t.standard(i)) continue;
            for (std::size_t j = 0; j < t.count; ++j)
                if (j != i && t.slot(j) == t.slot(i)) {
                    problem(t.entry(j), t.shown(t.slot(i)) + " is the " + t.thing + " of " + t.label(i));
                    t.slot(j) = t.standard(j);
                    clash = true;
                }
        }
    }
}

}  // namespace pellam::sdl

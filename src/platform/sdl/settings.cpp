/*
 * Keeps settings in a two-level map, section then key, that mirrors an INI-style text file. The
 * constructor fixes the path and parses the file into the map; after that get answers from memory
 * alone, while set changes the map and rewrites the whole file from it. Comment lines and lines
 * without '=' do not enter the map, so a successful save drops them from the file.
 */
#include "platform/sdl/settings.h"

#include <cstdlib>
#include <sstream>

#include "platform/common/data_files.h"
#include "platform/common/player_files.h"

namespace pellam::sdl {

namespace {
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}
}  // namespace

std::string Settings::defaultPath() { return platform::userFolder("XDG_CONFIG_HOME", ".config") + "/settings.ini"; }

Settings::Settings(std::string path) : path_(path.empty() ? defaultPath() : std::move(path)) { load(); }

void Settings::load() {
    // Only a regular file is read: anything else named settings.ini (a FIFO
    // would block the start) reads as no settings.
    constexpr std::size_t kMaxSettingsBytes = 1u << 20;
    const auto bytes = platform::readRegularFile(path_, kMaxSettingsBytes);
    std::istringstream in(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    std::string line, section;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        // Two different characters must match, so the line has at least two and size() - 2 cannot
        // wrap; "[]" selects the section "".
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The first '=' splits the line: "a = b=c" gives key "a" and value "b=c". A repeated key
        // keeps its last value.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        sections_[section][trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
}

void Settings::save() const {
    std::ostringstream out;
    for (const auto& [section, values] : sections_) {
        out << '[' << section << "]\n";
        for (const auto& [k, v] : values) out << k << '=' << v << '\n';
        out << '\n';
    }
    platform::writeFileAside(path_, out.str());
}

std::optional<std::string> Settings::get(const std::string& section, const std::string& key) const {
    auto s = sections_.find(section);
    if (s == sections_.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

void Settings::set(const std::string& section, const std::string& key, const std::string& value) {
    // Keys and values are one line each in the file.
    auto clean = [](std::string s) {
        for (char& c : s)
            if (c == '\n' || c == '\r') c = ' ';
        return trim(s);
    };
    // A line break inside a value would start a new entry at the next load; "a\nb" is stored as "a
    // b".
    sections_[clean(section)][clean(key)] = clean(value);
    save();
}

}  // namespace pellam::sdl

/*
 * Keeps settings in memory as a map of sections, each a map of keys to values, and mirrors it to
 * one INI file. The constructor loads the file once; after that lookups read the map alone, and
 * changes go to the map first and then rewrite the whole file through save(). Since only the map
 * is written, comments and skipped lines from the file are gone after the first save, and sections
 * and keys come out sorted.
 */
#include "platform/sdl/settings.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/common/data_files.h"
#include "platform/common/player_files.h"

namespace pellam::sdl {

namespace {
// Carriage returns count as blanks, so a file with CRLF line ends reads the same as one with plain
// newlines.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Keys and values are one line each in the file.
std::string oneLine(std::string s) {
    // A line break inside a value would start a new line in the file and be read back as another
    // entry, so "a\nb" is stored as "a b".
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return trim(s);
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
    int skipped = 0;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        // A lone "[" fails the second test, so the line has at least two characters and the
        // subtraction cannot wrap. "[]" names the empty section, which also holds keys standing
        // before any header.
        if (line.front() == '[' && line.back() == ']') {
            section = trim(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first equals sign separates: "a=b=c" is key "a" with value "b=c".
        const auto eq = line.find('=');
        const std::string key = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        if (key.empty()) {
            ++skipped;
            continue;
        }
        auto& values = sections_[section];
        // Must be checked before the assignment below, which creates the key. A section that
        // appears twice is merged, so a repeat across both parts counts too.
        if (values.count(key)) twice_.insert({section, key});
        values[key] = trim(line.substr(eq + 1));
    }
    if (skipped > 0) std::cerr << "pellam2: " << path_ << ": skipped " << skipped << " line(s) that are no setting\n";
}

void Settings::save() {
    std::ostringstream out;
    for (const auto& [section, values] : sections_) {
        out << '[' << section << "]\n";
        for (const auto& [k, v] : values) out << k << '=' << v << '\n';
        out << '\n';
    }
    // The write comes first in the test, so every save tries again even after a failure has been
    // reported; only the message is held back.
    if (platform::writeFileAside(path_, out.str()) || writeFailureTold_) return;
    writeFailureTold_ = true;
    std::cerr << "pellam2: cannot write the settings to " << path_ << "; they last until the game ends\n";
}

std::map<std::string, std::string> Settings::section(const std::string& name) const {
    auto s = sections_.find(name);
    return s == sections_.end() ? std::map<std::string, std::string>{} : s->second;
}

std::optional<std::string> Settings::get(const std::string& section, const std::string& key) const {
    auto s = sections_.find(section);
    if (s == sections_.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

void Settings::set(const std::string& section, const std::string& key, const std::string& value) {
    sections_[oneLine(section)][oneLine(key)] = oneLine(value);
    save();
}

void Settings::setAll(const std::string& section, const std::map<std::string, std::string>& values) {
    for (const auto& [k, v] : values) sections_[oneLine(section)][oneLine(k)] = oneLine(v);
    save();
}

void Settings::remove(const std::string& section, const std::string& key) {
    auto s = sections_.find(section);
    // Removing a key that is not there leaves the file untouched.
    if (s == sections_.end() || !s->second.erase(key)) return;
    save();
}

}  // namespace pellam::sdl

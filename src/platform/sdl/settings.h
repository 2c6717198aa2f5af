#pragma once
// The settings file, $XDG_CONFIG_HOME/pellam2/settings.ini (~/.config when
// unset): the game's own store (application, section, key) and the desktop's
// choices (desktop_choices.h). Written back at once on every change; a file
// that cannot be read or written is no reason to stop the game: a line that
// is no setting is skipped, and a failed write is told once on stderr.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace pellam::sdl {

class Settings {
public:
    // path "": the default place.
    explicit Settings(std::string path = "");

    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, const std::string& value);
    // Several values at once, written in one go.
    void setAll(const std::string& section, const std::map<std::string, std::string>& values);
    void remove(const std::string& section, const std::string& key);
    const std::string& path() const { return path_; }
    // The keys of a section, as read or set.
    std::map<std::string, std::string> section(const std::string& name) const;
    // Keys the file gave more than once (the last one is what get() sees).
    bool givenTwice(const std::string& section, const std::string& key) const {
        return twice_.count({section, key}) != 0;
    }

    static std::string defaultPath();

private:
    void load();
    void save();

    std::string path_;
    std::map<std::string, std::map<std::string, std::string>> sections_;
    std::set<std::pair<std::string, std::string>> twice_;
    bool writeFailureTold_ = false;
};

}  // namespace pellam::sdl

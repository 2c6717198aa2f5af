#pragma once
// The settings file, $XDG_CONFIG_HOME/pellam2/settings.ini (~/.config when
// unset): the game's own store (application, section, key) and the desktop's
// choices (the drawing scale). Written back at once on every change; a file
// that cannot be read or written is no reason to stop the game.
#include <map>
#include <optional>
#include <string>

namespace pellam::sdl {

class Settings {
public:
    // path "": the default place.
    explicit Settings(std::string path = "");

    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, const std::string& value);
    const std::string& path() const { return path_; }

    static std::string defaultPath();

private:
    void load();
    void save() const;

    std::string path_;
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

}  // namespace pellam::sdl

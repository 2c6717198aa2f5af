/*
 * Locates the game's data and the player's own folders on disk. Lookups walk a relative path one
 * part at a time, preferring the exact spelling and falling back to a scan of the folder that
 * ignores case. The choice of data folder rests on the same walk, while the per-user folders come
 * from the environment, with the account's home as fallback.
 */
#include "platform/common/data_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <pwd.h>
#include <unistd.h>

namespace pellam::platform {

namespace fs = std::filesystem;

namespace {
// Comparing sizes first keeps std::equal from running past the end of b. The unsigned char
// parameters matter because tolower is undefined for negative values.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

namespace {
// The existing entry (file or folder) at `relative` under `folder`, matching
// every part without regard to case.
std::optional<fs::path> findDataEntry(const std::string& folder, const std::string& relative) {
    fs::path current = folder;
    std::stringstream parts(relative);
    std::string part;
    std::error_code ec;
    while (std::getline(parts, part, '/')) {
        // Refusing ".." stops a name from climbing out of the folder; a leading or doubled slash
        // yields an empty part and fails too.
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        fs::path exact = current / part;
        // An exact match avoids the scan and wins when two entries differ only in case.
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        bool found = false;
        // A folder that can't be opened gives an empty range here, so the part counts as not
        // found.
        for (const auto& entry : fs::directory_iterator(current, ec)) {
            if (sameIgnoringCase(entry.path().filename().string(), part)) {
                current = entry.path();
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    return current;
}
}  // namespace

std::optional<std::string> findDataFile(const std::string& folder, const std::string& relative) {
    const auto found = findDataEntry(folder, relative);
    std::error_code ec;
    // A folder of that name is no match, nor is an empty `relative`, which resolves to the folder
    // itself.
    if (!found || !fs::is_regular_file(*found, ec)) return std::nullopt;
    return found->string();
}

bool holdsGameData(const std::string& folder) {
    std::error_code ec;
    for (const char* part : {"art", "Sound", "MIDI"})
        if (const auto found = findDataEntry(folder, part); found && fs::is_directory(*found, ec)) return true;
    return false;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // A service or a bare `env -i` has no HOME: the account still has one.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
        return account->pw_dir;
    return ".";
}

std::string userFolder(const char* variable, const char* underHome) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg) return std::string(xdg) + "/pellam2";
    return homeFolder() + "/" + underHome + "/pellam2";
}

std::string defaultDataFolder(const char* argv0, const std::string& fromProgram, const std::string& configured) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without the /proc link, the program's path is taken from argv0, relative to the working
    // directory.
    if (ec) exe = fs::absolute(argv0 ? argv0 : "pellam2", ec);
    const fs::path beside = exe.parent_path() / "data";  // a program in its build tree
    // From /usr/bin, a `fromProgram` of "../share/x" normalises to /usr/share/x. An empty
    // `configured` is skipped, since it would otherwise search the working directory.
    for (const fs::path& candidate : {beside, (exe.parent_path() / fromProgram).lexically_normal(), fs::path(configured)})
        if (!candidate.empty() && holdsGameData(candidate.string())) return candidate.string();
    return beside.string();
}

}  // namespace pellam::platform

#include "platform/common/data_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace pellam::platform {

namespace fs = std::filesystem;

namespace {
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

std::optional<std::string> findDataFile(const std::string& folder, const std::string& relative) {
    fs::path current = folder;
    std::stringstream parts(relative);
    std::string part;
    std::error_code ec;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        bool found = false;
        for (const auto& entry : fs::directory_iterator(current, ec)) {
            if (sameIgnoringCase(entry.path().filename().string(), part)) {
                current = entry.path();
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    if (!fs::is_regular_file(current, ec)) return std::nullopt;
    return current.string();
}

std::string userFolder(const char* variable, const char* underHome) {
    std::string base = ".";
    if (const char* xdg = std::getenv(variable); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/" + underHome;
    return base + "/pellam2";
}

std::string defaultDataFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0 ? argv0 : "pellam2", ec);
    fs::path beside = exe.parent_path() / "data";
    if (fs::is_directory(beside, ec)) return beside.string();
    fs::path shared = exe.parent_path().parent_path() / "share" / "pellam2";
    if (fs::is_directory(shared, ec)) return shared.string();
    return beside.string();
}

}  // namespace pellam::platform

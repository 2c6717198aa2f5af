#include "platform/sdl/compose_cache.h"

#include <cstdlib>
#include <filesystem>

#include "platform/common/data_files.h"

namespace pellam::sdl {

namespace fs = std::filesystem;

void lendComposeCache(const std::string& folder) {
    if (const char* own = std::getenv("XCOMPOSECACHE"); own && *own) return;
    std::error_code ec;
    if (fs::is_directory(platform::homeFolder() + "/.compose-cache", ec)) return;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return;
    // Xlib writes its cache only into a folder no one else can write to.
    fs::permissions(folder, fs::perms::owner_all, ec);
    if (!ec) setenv("XCOMPOSECACHE", folder.c_str(), 1);
}

}  // namespace pellam::sdl

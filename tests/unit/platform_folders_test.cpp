// Where the desktop keeps saves and settings, and which data folder it uses.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/common/data_files.h"

namespace {

namespace fs = std::filesystem;
using pellam::platform::holdsGameData;
using pellam::platform::userFolder;

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    // A null value unsets the variable. The old value is copied before the change, because the
    // pointer from getenv may not survive setenv.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    // Empty means the variable was not set, which differs from set to an empty string and is
    // restored differently.
    std::optional<std::string> old_;
};

TEST(UserFolder, XdgThenHomeThenTheAccountsHome) {
    // Taken from the user database, so it does not depend on the HOME that the cases change.
    const std::string accountHome = getpwuid(getuid())->pw_dir;
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/pellam2"},
        {nullptr, "/home/p", "/home/p/.local/share/pellam2"},
        {"", "/home/p", "/home/p/.local/share/pellam2"},
        // A service or `env -i`: never the current folder.
        {nullptr, nullptr, accountHome + "/.local/share/pellam2"},
        {"", "", accountHome + "/.local/share/pellam2"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so both variables get their old values back before the next
        // case.
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(userFolder("XDG_DATA_HOME", ".local/share"), c.folder)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(DataFolder, OnlyAFolderWithArtSoundOrMusicHoldsTheGame) {
    // The process id keeps test runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("pellam2-data-test-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "empty");
    fs::create_directories(root / "music/midi");  // names match without regard to case
    fs::create_directories(root / "art/art");
    fs::create_directories(root / "file");
    // A plain file with a matching name must not count, so checking names alone would fail the
    // "file" case.
    std::ofstream(root / "file/Sound") << "not a folder";
    struct Case {
        std::string folder;
        bool holds;
    } cases[] = {
        {"empty", false}, {"music", true}, {"art", true}, {"file", false}, {"missing", false},
    };
    // A failed expectation does not leave the test, so the folder is still removed below.
    for (const Case& c : cases) EXPECT_EQ(holdsGameData((root / c.folder).string()), c.holds) << c.folder;
    fs::remove_all(root);
}

}  // namespace

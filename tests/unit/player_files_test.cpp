// Files the player names: only regular files are read or written, a save
// never destroys the old file, and a picture is checked before decoding.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/common/player_files.h"
#include "platform/script/script_host.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/settings.h"

using namespace pellam;
using namespace pellam::platform;
namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<std::uint8_t>;

// A fresh folder for each test, removed afterwards.
class PlayerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pellam2-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A FIFO that blocks would hang the test: fail it instead.
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(20);
    }
    void TearDown() override {
        ::alarm(0);
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void put(const std::string& name, const Bytes& bytes) const {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes contents(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Only the named files are left in the folder (no temporary file behind).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static bool root() { return ::geteuid() == 0; }

    fs::path dir_;
};

const Bytes kOld = {1, 2, 3, 4, 5, 6, 7, 8};
const Bytes kNew = {9, 9, 9, 9};
}  // namespace

TEST_F(PlayerFiles, OnlyRegularFilesAreRead) {
    put("game.pqs", kOld);
    fs::create_directory(path("folder.pqs"));
    ASSERT_EQ(::mkfifo(path("x.pqs").c_str(), 0644), 0);
    fs::create_symlink(path("game.pqs"), path("link.pqs"));
    struct Case {
        std::string path;
        std::optional<Bytes> read;
    };
    const Case cases[] = {
        {path("game.pqs"), Bytes{1, 2, 3, 4, 5}},
        {path("link.pqs"), Bytes{1, 2, 3, 4, 5}},
        {path("missing.pqs"), std::nullopt},
        {path("folder.pqs"), std::nullopt},
        {path("x.pqs"), std::nullopt},  // a FIFO nobody writes to
        {"/dev/zero", std::nullopt},    // a device
    };
    for (const Case& c : cases) EXPECT_EQ(readRegularFile(c.path, 5), c.read) << c.path;
}

TEST_F(PlayerFiles, AFileWithoutReadRightsIsNotRead) {
    if (root()) GTEST_SKIP() << "read rights do not bind root";
    put("secret.pqs", kOld);
    fs::permissions(path("secret.pqs"), fs::perms::none);
    EXPECT_EQ(readRegularFile(path("secret.pqs"), 130), std::nullopt);
}

TEST_F(PlayerFiles, ASaveReplacesTheStartAndKeepsTheTail) {
    put("longer.pqs", kOld);
    put("shorter.pqs", {7});
    EXPECT_TRUE(replaceFileStart(path("longer.pqs"), kNew));
    EXPECT_EQ(contents("longer.pqs"), (Bytes{9, 9, 9, 9, 5, 6, 7, 8}));
    EXPECT_TRUE(replaceFileStart(path("shorter.pqs"), kNew));
    EXPECT_EQ(contents("shorter.pqs"), kNew);
    EXPECT_TRUE(replaceFileStart(path("new.pqs"), kNew));
    EXPECT_EQ(contents("new.pqs"), kNew);
    EXPECT_EQ(names(), (std::vector<std::string>{"longer.pqs", "new.pqs", "shorter.pqs"}));
}

TEST_F(PlayerFiles, ASaveKeepsTheFilesPermissionsAndLinks) {
    put("game.pqs", kOld);
    fs::permissions(path("game.pqs"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("game.pqs", path("link.pqs"));
    EXPECT_TRUE(replaceFileStart(path("link.pqs"), kNew));
    EXPECT_TRUE(fs::is_symlink(path("link.pqs")));
    EXPECT_EQ(contents("game.pqs"), (Bytes{9, 9, 9, 9, 5, 6, 7, 8}));
    EXPECT_EQ(fs::status(path("game.pqs")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PlayerFiles, AnInterruptedSaveLeavesTheOldFileIntact) {
    put("game.pqs", kOld);
    std::string movedFrom;
    const RenameStep failing = [&](const std::string& from, const std::string&) {
        movedFrom = from;
        EXPECT_EQ(contents(fs::path(from).filename().string()), (Bytes{9, 9, 9, 9, 5, 6, 7, 8}))
            << "the new file is complete before it is moved";
        errno = EIO;
        return -1;
    };
    EXPECT_FALSE(replaceFileStart(path("game.pqs"), kNew, failing));
    EXPECT_EQ(fs::path(movedFrom).parent_path(), dir_) << "the temporary file lies beside the old one";
    EXPECT_EQ(contents("game.pqs"), kOld);
    EXPECT_EQ(names(), std::vector<std::string>{"game.pqs"});
}

TEST_F(PlayerFiles, SavesThatCannotBeWrittenFailAndLoseNothing) {
    put("readonly.pqs", kOld);
    fs::permissions(path("readonly.pqs"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(path("folder.pqs"));
    ASSERT_EQ(::mkfifo(path("x.pqs").c_str(), 0644), 0);
    put("plain", kOld);
    struct Case {
        std::string path;
    };
    const Case cases[] = {
        {path("readonly.pqs")},     // marked read-only: refused even for root
        {path("folder.pqs")},       // a folder
        {path("x.pqs")},            // a FIFO: refused without waiting for a reader
        {path("plain/inside.pqs")}, // a "folder" that is a file
        {path("gone/game.pqs")},    // a folder that is not there
    };
    for (const Case& c : cases) EXPECT_FALSE(replaceFileStart(c.path, kNew)) << c.path;
    EXPECT_EQ(contents("readonly.pqs"), kOld);
    EXPECT_TRUE(fs::is_directory(path("folder.pqs")));
    EXPECT_EQ(names(), (std::vector<std::string>{"folder.pqs", "plain", "readonly.pqs", "x.pqs"}));
}

// What the program keeps for itself (settings, what the start reads back)
// is written aside and renamed into place, its folder made on the way.
TEST_F(PlayerFiles, AFileWrittenAsideIsWholeOrNotWrittenAtAll) {
    EXPECT_TRUE(writeFileAside(path("made/kept.txt"), "first"));
    EXPECT_TRUE(writeFileAside(path("made/kept.txt"), "second"));
    EXPECT_EQ(contents("made/kept.txt"), (Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
    put("plain", kOld);
    fs::create_directory(path("folder"));
    EXPECT_FALSE(writeFileAside(path("plain/inside.txt"), "x")) << "a folder that is a file";
    EXPECT_FALSE(writeFileAside(path("folder"), "x")) << "a folder in the way";
    EXPECT_TRUE(fs::is_empty(path("folder")));
    EXPECT_EQ(contents("plain"), kOld);
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "made", "plain"})) << "no temporary file left";
}

// A settings file kept elsewhere through a link stays linked, as a saved
// game does; a FIFO or a device is written into, never replaced, and a full
// device fails. The devices are made in the test's folder (root may make
// them), so that nothing can ever replace the system's own.
TEST_F(PlayerFiles, AFileWrittenAsideFollowsItsLinkAndWritesIntoDevices) {
    fs::create_directories(dir_ / "dotfiles");
    put("dotfiles/settings.ini", {});
    fs::create_symlink("dotfiles/settings.ini", path("settings.ini"));
    sdl::Settings(path("settings.ini")).set("desktop", "scale", "3");
    EXPECT_TRUE(fs::is_symlink(path("settings.ini")));
    EXPECT_EQ(sdl::Settings(path("dotfiles/settings.ini")).get("desktop", "scale"), "3");

    ASSERT_EQ(::mkfifo(path("read").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(path("unread").c_str(), 0644), 0);
    const int reader = ::open(path("read").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(writeFileAside(path("read"), "picture"));
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 7);
    ::close(reader);
    EXPECT_FALSE(writeFileAside(path("unread"), "picture")) << "nobody reads it: fails at once";
    EXPECT_TRUE(fs::is_fifo(path("read")));
    std::vector<std::string> left = {"dotfiles", "read", "settings.ini", "unread"};
    if (::mknod(path("full").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) {
        EXPECT_FALSE(writeFileAside(path("full"), "picture"));
        EXPECT_TRUE(fs::is_character_file(path("full")));
        left.insert(left.begin() + 1, "full");
    }
    EXPECT_EQ(names(), left);
}

// A save killed mid-write leaves its temporary file: the next save into the
// folder removes those of processes that no longer run, and only those.
TEST_F(PlayerFiles, ASaveRemovesTheTemporaryFilesOfSavesThatDied) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = ".old.pqs.saving-" + std::to_string(gone) + "-0";
    const std::string deadToo = ".game.pqs.saving-" + std::to_string(gone) + "-12";
    const std::string running = ".other.pqs.saving-" + std::to_string(::getppid()) + "-0";
    for (const std::string& name : {dead, deadToo, running, std::string(".notes.saving-x-0"), std::string("old.pqs")})
        put(name, kOld);
    EXPECT_TRUE(replaceFileStart(path("game.pqs"), kNew));
    std::vector<std::string> left = {running, ".notes.saving-x-0", "game.pqs", "old.pqs"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(names(), left);
}

// A disk that fills up half-way through the new file: the limit on file
// size stands in for it (writes past it fail as they would with ENOSPC).
TEST_F(PlayerFiles, ASaveThatRunsOutOfSpaceLosesNothing) {
    Bytes big(64 * 1024, 0x5A);
    put("game.pqs", big);
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = replaceFileStart(path("game.pqs"), kNew);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(contents("game.pqs"), big);
    EXPECT_EQ(names(), std::vector<std::string>{"game.pqs"});
}

TEST_F(PlayerFiles, ASaveIntoAFolderWithoutWriteRightsFails) {
    if (root()) GTEST_SKIP() << "write rights do not bind root";
    put("game.pqs", kOld);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(replaceFileStart(path("game.pqs"), kNew));
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(contents("game.pqs"), kOld);
}

namespace {
// A GIF of one image: the screen the header declares and the image's own size.
Bytes gif(std::uint16_t screenW, std::uint16_t screenH, std::uint16_t imageW, std::uint16_t imageH,
          const char* signature = "GIF89a") {
    Bytes b(signature, signature + 6);
    auto word = [&](std::uint16_t v) { b.insert(b.end(), {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)}); };
    word(screenW);
    word(screenH);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});  // two-colour global table
    b.insert(b.end(), {0x21, 0xF9, 4, 1, 0, 0, 0, 0});           // a graphic control extension
    b.push_back(0x2C);
    word(0);
    word(0);
    word(imageW);
    word(imageH);
    b.insert(b.end(), {0, 2, 2, 0x44, 0x01, 0, 0x3B});
    return b;
}
}  // namespace

TEST(PlayerPictures, AGifIsWithinLimitsOnlyIfItAndEveryImageAre) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
    };
    Bytes bogusIntroducer = gif(1, 1, 1, 1);
    bogusIntroducer.insert(bogusIntroducer.end() - 1, {0x00, 0x2C, 0, 0, 0, 0, 0x30, 0x75, 0x30, 0x75, 0});
    Bytes secondImage = gif(1, 1, 1, 1);
    secondImage.pop_back();
    secondImage.insert(secondImage.end(), {0x2C, 0, 0, 0, 0, 0x30, 0x75, 0x30, 0x75, 0, 2, 0, 0x3B});
    const Case cases[] = {
        {"one pixel", gif(1, 1, 1, 1), true},
        {"1024 square", gif(1024, 1024, 1024, 1024), true},
        {"87a", gif(2, 2, 2, 2, "GIF87a"), true},
        {"screen 1025 wide", gif(1025, 1, 1, 1), false},
        {"screen 1025 high", gif(1, 1025, 1, 1), false},
        {"screen 30000 square", gif(30000, 30000, 1, 1), false},
        {"small screen, huge image", gif(1, 1, 30000, 30000), false},
        {"image 1025 high", gif(1, 1, 1, 1025), false},
        {"a huge second image", secondImage, false},
        {"a stray byte before a huge image", bogusIntroducer, false},
        {"no GIF signature", gif(1, 1, 1, 1, "PNG89a"), false},
        {"only a signature", Bytes{'G', 'I', 'F', '8', '9', 'a'}, false},
        {"empty", Bytes{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(gifWithinLimits(c.bytes), c.ok) << c.what;
}

namespace {
// The pictures the loader's tests and its fuzz run start from.
Bytes picture(const std::string& name) {
    std::ifstream in(std::string(PELLAM2_SOURCE_DIR "/tests/pictures/") + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

TEST_F(PlayerFiles, APictureFileIsDecodedOnlyWhenSafeTo) {
    put("small.gif", picture("tiny87.gif"));
    put("huge.gif", gif(30000, 30000, 30000, 30000));
    Bytes heavy = picture("tiny87.gif");
    heavy.resize(kMaxPictureBytes + 1);
    put("heavy.gif", heavy);
    ASSERT_EQ(::mkfifo(path("fifo.gif").c_str(), 0644), 0);
    const auto small = loadPlayerPicture(path("small.gif"));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->argb, std::vector<std::uint32_t>(6, 0xFFFF0000u));
    for (const char* name : {"huge.gif", "heavy.gif", "fifo.gif", "missing.gif"})
        EXPECT_EQ(loadPlayerPicture(path(name)), std::nullopt) << name;
}

// The first image, at its own size, in its own colours; an interlaced file
// gives the very pixels of the same picture stored row by row.
TEST(PlayerPictures, AGifDecodesToItsFirstImage) {
    const auto palm = decodePlayerPicture(picture("palm.gif"));
    ASSERT_TRUE(palm);
    ASSERT_EQ(std::make_pair(palm->width, palm->height), std::make_pair(64, 64));
    EXPECT_EQ(palm->argb[0], 0u) << "the corner is the transparent colour";
    EXPECT_EQ(palm->argb[60 * 64 + 32] >> 24, 0xFFu) << "the trunk is opaque";

    const auto rows = decodePlayerPicture(picture("pine.gif"));
    const auto passes = decodePlayerPicture(picture("pine_interlaced.gif"));
    ASSERT_TRUE(rows && passes);
    EXPECT_EQ(rows->argb, passes->argb);

    const auto frames = decodePlayerPicture(picture("two_frames.gif"));
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->width, 16);
    EXPECT_EQ(frames->argb[0] & 0xFFFFFFu, 0x3F9A3Au) << "the first frame, not the second";
}

TEST(PlayerPictures, AGifThatCannotBeDecodedIsRefused) {
    const Bytes palm = picture("palm.gif");
    Bytes cut(palm.begin(), palm.begin() + static_cast<long>(palm.size() / 2));
    Bytes outsideTable = gif(1, 1, 1, 1);
    outsideTable[39] = 0x5C;  // codes: clear, 3 (the table holds two colours), end
    Bytes noTable = gif(1, 1, 1, 1);
    noTable[10] = 0;  // no global table, and the image has none of its own
    noTable.erase(noTable.begin() + 13, noTable.begin() + 19);
    const Bytes noImage{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
    const std::pair<const char*, Bytes> cases[] = {
        {"cut in half", cut},
        {"a pixel outside its colour table", outsideTable},
        {"no colour table", noTable},
        {"no image before the trailer", noImage},
        {"a one-pixel LZW stream for four pixels", gif(2, 2, 2, 2)},
    };
    for (const auto& [what, bytes] : cases) EXPECT_EQ(decodePlayerPicture(bytes), std::nullopt) << what;
}

// The host's file steps: a FIFO named like a saved game neither hangs a load
// nor takes a save.
TEST_F(PlayerFiles, TheScriptHostOpensOnlyRegularFiles) {
    script::ScriptHost host(dir_.string(), dir_.string());
    ASSERT_EQ(::mkfifo(path("x.pqs").c_str(), 0644), 0);
    EXPECT_EQ(host.readFile(path("x.pqs"), 130), std::nullopt);
    EXPECT_FALSE(host.writeFileStart(path("x.pqs"), kNew));
    EXPECT_FALSE(host.fileExists(path("x.pqs")));
    EXPECT_TRUE(host.writeFileStart(path("y.pqs"), kNew));
    EXPECT_EQ(host.readFile(path("y.pqs"), 130), kNew);
}

// The desktop's settings store reads only a regular file too.
TEST_F(PlayerFiles, ASettingsFileThatIsAFifoReadsAsEmpty) {
    ASSERT_EQ(::mkfifo(path("settings.ini").c_str(), 0644), 0);
    sdl::Settings settings(path("settings.ini"));
    EXPECT_EQ(settings.get("pellam2/p", "p"), std::nullopt);
}

// The desktop's own file steps keep the same guarantees, whoever does its
// filing: a FIFO is neither read nor written, an unsafe tree picture is
// missing, and a save keeps the old file's tail.
TEST_F(PlayerFiles, TheDesktopOpensOnlyRegularFilesAndSafePictures) {
    fs::create_directories(dir_ / "saves");
    sdl::Desktop desktop({.dataFolder = path("no-data"),
                          .savesFolder = path("saves"),
                          .settingsFile = path("settings.ini"),
                          .scale = 1,
                          .audio = false});
    ASSERT_EQ(::mkfifo(path("saves/x.pqs").c_str(), 0644), 0);
    EXPECT_EQ(desktop.readFile(path("saves/x.pqs"), 130), std::nullopt);
    EXPECT_FALSE(desktop.writeFileStart(path("saves/x.pqs"), kNew));
    put("saves/game.pqs", kOld);
    EXPECT_TRUE(desktop.writeFileStart(path("saves/game.pqs"), kNew));
    EXPECT_EQ(desktop.readFile(path("saves/game.pqs"), 130), (Bytes{9, 9, 9, 9, 5, 6, 7, 8}));
    put("saves/treeextra.gif", gif(30000, 30000, 30000, 30000));
    EXPECT_EQ(desktop.findPictureFile("treeextra.gif"), std::nullopt);
}

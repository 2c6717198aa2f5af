// --record carries the saved games a session loaded but did not write, as
// `write-file` lines the scenario runner plays back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/script/runner.h"
#include "platform/script/scenario.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/recorder.h"
#include "sdl_events.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
// Reads and writes saved games through a Desktop with a Recorder attached, then plays the first
// recorded line in the scenario runner to see the file restored. The helpers make recognisable
// bytes and lay them on disk before the desktop starts. The recording is examined only after the
// recorder has finished and both objects are gone.
std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    // The cast keeps the low byte: i = 37 gives 259, stored as 3. As 7 is odd, values repeat only
    // after 256 bytes, so all 200 used below differ.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

void put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete when put
    // returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(SdlRecording, ASavedGameLoadedButNotWrittenTravelsWithTheRecording) {
    const fs::path work = fs::temp_directory_path() / ("pellam2-record-files-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "saves");
    const auto old = pattern(200);  // longer than the record the game reads
    put(work / "saves" / "old game.pqs", old);
    put(work / "elsewhere.pqs", old);

    std::ostringstream record;
    {
        // Declared before the desktop, which holds a pointer to it, and so destroyed after it.
        Recorder recorder(&record);
        Desktop desktop({.dataFolder = PELLAM2_SOURCE_DIR "/tests/unit/no-data",
                         .savesFolder = (work / "saves").string(),
                         .settingsFile = (work / "settings.ini").string(),
                         .audio = false,
                         .recorder = &recorder});
        const std::string saves = desktop.savesPath() + "/";
        // The limit cuts the 200-byte file to 130 bytes for the game; the recording must still
        // carry all 200.
        EXPECT_EQ(desktop.readFile(saves + "old game.pqs", 130)->size(), 130u);
        EXPECT_TRUE(desktop.readFile(saves + "old game.pqs", 130));            // carried once
        EXPECT_TRUE(desktop.writeFileStart(saves + "new.pqs", pattern(130)));  // the session's own
        EXPECT_TRUE(desktop.readFile(saves + "new.pqs", 130));
        EXPECT_TRUE(desktop.readFile((work / "elsewhere.pqs").string(), 130));  // not in the saves folder
        EXPECT_FALSE(desktop.readFile(saves + "missing.pqs", 130));
        recorder.input("click Command2");
        recorder.finish();
    }
    const std::string text = record.str();
    // Five reads, one line: the repeat, the session's own file, the one outside the folder and the
    // missing one add nothing.
    EXPECT_EQ(test::occurrences(text, "write-file "), 1u) << text;
    EXPECT_EQ(text.rfind("write-file \"old game.pqs\" ", 0), 0u) << "before the input that loaded it:\n" << text;

    // Played back elsewhere, it puts the whole file in place.
    std::ostringstream replay;
    // The + 1 keeps the newline, so the dump command starts on a line of its own.
    const std::string firstLine = text.substr(0, text.find('\n') + 1);
    // This saves folder starts without the file, so only the write-file line can supply it.
    EXPECT_EQ(script::runScenarioText(firstLine + "dump file \"old game.pqs\"\n",
                                      {.savesFolder = (work / "replay").string()}, replay),
              0);
    EXPECT_NE(replay.str().find("bytes old game.pqs " + script::hexBytes(old)), std::string::npos) << replay.str();
    fs::remove_all(work);
}

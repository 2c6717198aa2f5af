// A fault that reaches the desktop's loop: the report on stderr carries the
// transcript's last lines, the player may save the game, and the program
// ends with its own status instead of aborting.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "game/game.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/drawing_libraries.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
void pushKey(SDL_Keycode sym) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        SDL_PushEvent(&e);
    }
}

void pushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
}

// Between the game and the desktop: the keys help (F7) goes wrong.
struct FaultOnHelp : engine::TraceHost {
    using TraceHost::TraceHost;
    void showMessage(const std::string& text, const std::string& title, engine::MessageIcon icon) override {
        if (title == "Help") throw std::runtime_error("probe fault under the keys help");
        TraceHost::showMessage(text, title, icon);
    }
};
}  // namespace

TEST(SdlFault, AFaultIsReportedWithTheTranscriptTailAndThePlayerMaySave) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (bool save : {false, true}) {
        ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
        startDrawingLibraries();
        const fs::path work = fs::temp_directory_path() / ("pellam2-fault-test-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "saves");
        int status = 0;
        std::string report;
        {
            Desktop desktop({.dataFolder = PELLAM2_SOURCE_DIR "/tests/unit/no-data",
                             .savesFolder = (work / "saves").string(),
                             .settingsFile = (work / "settings.ini").string(),
                             .cacheFolder = (work / "cache").string(),
                             .scale = 1,
                             .audio = false,
                             .seed = 1});
            ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
            test::Lines unused;
            FaultOnHelp faulty(desktop.host(), unused, desktop.savesPath());
            Game game(faulty);
            pushKey(SDLK_RETURN);  // a new game from the title
            pushKey(SDLK_RETURN);  // the story closed
            pushKey(SDLK_F7);      // the fault
            if (save) {
                pushKey(SDLK_y);
                pushText("after fault");
                pushKey(SDLK_RETURN);
            } else {
                pushKey(SDLK_n);
            }
            ::testing::internal::CaptureStderr();
            status = desktop.run(game);
            report = ::testing::internal::GetCapturedStderr();
        }
        SDL_Quit();
        EXPECT_EQ(status, Desktop::kFaultStatus) << save;
        EXPECT_NE(report.find("probe fault under the keys help"), std::string::npos) << report;
        EXPECT_NE(report.find("\n  show frmgame\n"), std::string::npos) << "the transcript's tail:\n" << report;
        std::error_code ec;
        EXPECT_EQ(fs::file_size(work / "saves" / "after fault.pqs", ec), save ? 130u : static_cast<std::uintmax_t>(-1))
            << save;
        fs::remove_all(work);
    }
}

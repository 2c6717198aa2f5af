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
#include "sdl_events.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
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
    for (bool save : {false, true}) {
        fs::path work;
        ASSERT_TRUE(test::startDummyDesktop("fault", work)) << SDL_GetError();
        int status = 0;
        std::string report;
        {
            Desktop desktop(test::quietDesktop(work));
            ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
            test::Lines unused;
            FaultOnHelp faulty(desktop.host(), unused, desktop.savesPath());
            Game game(faulty);
            test::press(SDLK_RETURN);  // a new game from the title
            test::press(SDLK_RETURN);  // the story closed
            test::press(SDLK_F7);      // the fault
            if (save) {
                test::press(SDLK_y);
                test::pushText("after fault");
                test::press(SDLK_RETURN);
            } else {
                test::press(SDLK_n);
            }
            ::testing::internal::CaptureStderr();
            status = desktop.run(game);
            report = ::testing::internal::GetCapturedStderr();
        }
        test::stopDummyDesktop();
        EXPECT_EQ(status, Desktop::kFaultStatus) << save;
        EXPECT_NE(report.find("probe fault under the keys help"), std::string::npos) << report;
        EXPECT_NE(report.find("\n  show frmgame\n"), std::string::npos) << "the transcript's tail:\n" << report;
        std::error_code ec;
        EXPECT_EQ(fs::file_size(work / "saves" / "after fault.pqs", ec), save ? 130u : static_cast<std::uintmax_t>(-1))
            << save;
        fs::remove_all(work);
    }
}

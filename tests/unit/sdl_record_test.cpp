// --record: a session played through the desktop host's own input path
// (synthetic SDL events under the dummy video driver) is written as a
// scenario; playing that scenario with the scenario runner gives the very
// transcript the desktop session produced.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "game/game.h"
#include "platform/script/runner.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/recorder.h"
#include "sdl_events.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
using test::pushClick;
using test::RecordBuffer;
using test::pushWindowEvent;
using test::recordedGameTime;
using test::pushKey;
using test::pushQuitFromTheOverworld;
using test::pushText;
using test::press;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A desktop session under the dummy video driver, with its transcript and
// its recording, in a work folder of its own.
struct RecordedRun {
    const std::string noData = PELLAM2_SOURCE_DIR "/tests/unit/no-data";
    fs::path work;
    std::ostringstream transcript;
    RecordBuffer recordBuffer;
    std::ostream record{&recordBuffer};

    explicit RecordedRun(const std::string& name) { EXPECT_TRUE(test::startDummyDesktop(name, work)); }
    ~RecordedRun() {
        test::stopDummyDesktop();
        fs::remove_all(work);
    }
    DesktopConfig config(std::uint64_t seed, Recorder& recorder) {
        DesktopConfig c = test::quietDesktop(work);
        c.seed = seed;
        c.recorder = &recorder;
        c.transcript = &transcript;
        return c;
    }
    // A session: a new game (its story read), `keys`, then the close box
    // and "no" to saving; the desktop's exit status.
    int newGameThenClose(std::uint64_t seed, const std::function<void()>& keys) {
        Recorder recorder(&record);
        Desktop desktop(config(seed, recorder));
        if (!desktop.openWindow()) {
            ADD_FAILURE() << SDL_GetError();
            return -1;
        }
        Game game(desktop.host());
        test::press(SDLK_RETURN);
        test::press(SDLK_RETURN);
        keys();
        test::pushQuit();
        test::press(SDLK_n);  // "Save before quiting?"
        return desktop.run(game);
    }
    // The recording played by the scenario runner: its status and transcript.
    std::pair<int, std::string> replay() {
        std::ostringstream out;
        const int status =
            script::runScenarioText(recordBuffer.str(), {.savesFolder = (work / "saves").string(), .dataFolder = noData}, out);
        return {status, out.str()};
    }
};
}  // namespace

TEST(SdlRecording, ARecordedSessionReplaysToTheSameTranscript) {
    RecordedRun run("pellam2-record-test");
    {
        Recorder recorder(&run.record);
        Desktop desktop(run.config(1234, recorder));
        ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
        Game game(desktop.host());
        // Without music the intro gives way to the title at once. Enter starts
        // a new game; Enter again closes the story.
        press(SDLK_RETURN);
        press(SDLK_RETURN);
        // The item panel, a press on the bare background, the Game menu by
        // mouse ("New Game"), the keys help by F7 closed with Enter.
        pushKey(true, SDLK_LSHIFT, KMOD_LSHIFT);
        // The rest comes a little after the desktop handled the Shift key, so
        // that the game's timers run meanwhile (the panel slides, the status
        // tick draws), however long the start took.
        SDL_TimerID later = 0;
        run.recordBuffer.onLine = [&](const std::string& line) {
            if (line != "key down SHIFT" || later) return;
            later = SDL_AddTimer(
            150,
            [](Uint32, void*) -> Uint32 {
                pushKey(false, SDLK_LSHIFT);
                // A press on the bare background, the Game menu by mouse ("New
                // Game"), the keys help by F7 closed with Enter.
                pushClick(2, 22);
                pushClick(10, 10);
                pushClick(40, 30);
                pushKey(true, SDLK_F7);
                press(SDLK_RETURN);
                pushKey(false, SDLK_F7);
                pushQuitFromTheOverworld();
                return 0;
            },
            nullptr);
        };
        EXPECT_EQ(desktop.run(game), 0);
        EXPECT_NE(later, 0) << SDL_GetError();
    }
    const std::string session = run.transcript.str();
    const std::string scenario = run.recordBuffer.str();
    EXPECT_TRUE(scenario.rfind("seed 1234\nstart\n", 0) == 0) << scenario;
    EXPECT_TRUE(contains(scenario, "key down SHIFT\nwait ")) << "the time the panel was open is recorded:\n" << scenario;
    for (const char* line : {"key down ENTER\n", "key down SHIFT\n", "key up SHIFT\n", "click background\n",
                             "menu \"New Game\"\n", "key down F7\n", "answer no\nkey down F5\n",
                             "answer yes\nclick Command1\n"})
        EXPECT_TRUE(contains(scenario, line)) << "missing " << line << "in\n" << scenario;
    for (const char* line : {"message \"\" \"One day in the NorthWest", "message \"Help\" \"Keys for using Pellam2!",
                             "ask-yes-no-cancel \"Save?\" \"Save before quiting?\" -> no",
                             "ask-yes-no \"Quit?\" \"Are you sure?\" -> yes", "\nquit\n"})
        EXPECT_TRUE(contains(session, line)) << "missing " << line << "in\n" << session;

    const auto [status, replay] = run.replay();
    EXPECT_EQ(status, 0) << replay;
    EXPECT_EQ(replay, session) << "scenario:\n" << scenario;
}

// While the window is in the background the game waits: no game time passes
// (so nothing is recorded as having passed either).
TEST(SdlRecording, GameTimeStandsStillWhileTheWindowIsInTheBackground) {
    fs::path work;
    ASSERT_TRUE(test::startDummyDesktop("pause", work));
    std::ostringstream transcript, record;
    const Uint64 began = SDL_GetTicks64();
    {
        Recorder recorder(&record);
        DesktopConfig config = test::quietDesktop(work);
        config.recorder = &recorder;
        config.transcript = &transcript;
        Desktop desktop(config);
        ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
        Game game(desktop.host());
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        // Back in front; a while later (no click that only brings the
        // window to the front) "Exit Pellam2!" and yes.
        SDL_TimerID later = SDL_AddTimer(
            600,
            [](Uint32, void*) -> Uint32 {
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                return 0;
            },
            nullptr);
        SDL_TimerID exit = SDL_AddTimer(
            600 + 2 * FocusClick::kFocusClickMs,
            [](Uint32, void*) -> Uint32 {
                pushClick(300, 256);
                press(SDLK_y);
                return 600;  // again, should a busy machine lose the first try: a failure, not a hang
            },
            nullptr);
        ASSERT_NE(later, 0) << SDL_GetError();
        ASSERT_NE(exit, 0) << SDL_GetError();
        EXPECT_EQ(desktop.run(game), 0);
        SDL_RemoveTimer(exit);
    }
    const Uint64 elapsed = SDL_GetTicks64() - began;
    test::stopDummyDesktop();
    EXPECT_GE(elapsed, 600u);
    EXPECT_LT(recordedGameTime(record.str()), 300) << record.str();
    EXPECT_TRUE(contains(transcript.str(), "ask-yes-no \"Quit?\" \"Are you sure?\" -> yes")) << transcript.str();
    fs::remove_all(work);
}

// The window's close box is recorded as `close` and replays as the same
// offer to save and the same end.
TEST(SdlRecording, TheCloseBoxIsRecordedAsClose) {
    RecordedRun run("pellam2-close-test");
    EXPECT_EQ(run.newGameThenClose(7, [] {}), 0);
    const std::string scenario = run.recordBuffer.str();
    EXPECT_TRUE(contains(scenario, "answer no\nclose\n")) << scenario;
    EXPECT_TRUE(contains(run.transcript.str(), "-> no\nquit\n")) << run.transcript.str();
    const auto [status, replay] = run.replay();
    EXPECT_EQ(status, 0) << replay;
    EXPECT_EQ(replay, run.transcript.str()) << "scenario:\n" << scenario;
}

namespace {
std::string withoutWaits(const std::string& scenario) {
    std::string kept;
    std::istringstream in(scenario);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("wait ", 0) != 0) kept += line + "\n";
    return kept;
}

}  // namespace

// A key the game saw go down but that came up while a dialog held the
// keyboard comes up for the game once the dialog is over, and the recording
// says so. Else a Ctrl let go in the console's box stayed held in the replay,
// whose next plain Z opened the console again with no answer queued; and a
// Shift let go under the keys help left the item panel open.
TEST(SdlRecording, KeysLetGoUnderADialogComeUpAfterIt) {
    struct Case {
        const char* name;
        void (*keys)();  // on the overworld
        const char* recorded;  // waits left out
        std::size_t consoles;
    };
    const Case cases[] = {
        {"console",
         [] {
             pushKey(true, SDLK_LCTRL, KMOD_LCTRL);
             pushKey(true, SDLK_z, KMOD_LCTRL);  // the console's box
             pushKey(false, SDLK_LCTRL);
             pushKey(false, SDLK_z);
             pushText("zorp");
             press(SDLK_RETURN);
             press(SDLK_z);  // Z alone
         },
         "answer text \"zorp\"\nkey down Z\nkey up CTRL\nkey up Z\nkey down Z\nkey up Z\n", 1},
        {"help",
         [] {
             pushKey(true, SDLK_LSHIFT, KMOD_LSHIFT);  // the item panel
             pushKey(true, SDLK_F7, KMOD_LSHIFT);      // the keys help
             pushKey(false, SDLK_LSHIFT);
             press(SDLK_RETURN);
             pushKey(false, SDLK_F7);
         },
         "key down SHIFT\nkey down F7\nkey up SHIFT\nkey up F7\n", 0},
    };
    for (const Case& c : cases) {
        RecordedRun run(std::string("pellam2-held-") + c.name);
        EXPECT_EQ(run.newGameThenClose(3, c.keys), 0);
        const std::string scenario = run.recordBuffer.str();
        EXPECT_TRUE(contains(withoutWaits(scenario), c.recorded)) << c.name << ":\n" << scenario;
        EXPECT_EQ(test::occurrences(run.transcript.str(), "ask-text \"Console\""), c.consoles) << c.name;
        const auto [status, replay] = run.replay();
        EXPECT_EQ(status, 0) << c.name << ":\n" << replay;
        EXPECT_EQ(replay, run.transcript.str()) << c.name << " scenario:\n" << scenario;
    }
}

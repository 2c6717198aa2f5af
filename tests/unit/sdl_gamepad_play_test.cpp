// The desktop played with a pad: SDL's virtual game controller worked from a
// thread of its own while the desktop runs under the dummy video driver.
// What the pad did is recorded as keys, clicks and answers, and replays
// through the scenario runner to the very transcript of the session.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "game/game.h"
#include "platform/script/runner.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/recorder.h"
#include "sdl_events.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
using namespace std::chrono_literals;

// A player's hands on a virtual pad. Each change waits until SDL has queued
// the event it makes, so that a press and its release never fall between
// two of SDL's looks at the pad; the events then reach the game in order,
// as a player's keys pushed ahead would.
class PadHands {
public:
    explicit PadHands(const Desktop& desktop) : desktop_(desktop) { SDL_AddEventWatch(&PadHands::watch, this); }
    ~PadHands() {
        if (thread_.joinable()) thread_.join();
        SDL_DelEventWatch(&PadHands::watch, this);
        if (stick_) SDL_JoystickClose(stick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    // `play` runs on the hands' own thread while the desktop runs; a step
    // that waits too long fails the test and lets the rest go by.
    void start(std::function<void(PadHands&)> play) {
        thread_ = std::thread([this, play] { play(*this); });
    }

    void plug() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        stick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
        if (!stick_) ADD_FAILURE() << SDL_GetError();
        awaitPads(1);
    }
    void unplug() {
        SDL_JoystickClose(std::exchange(stick_, nullptr));
        SDL_JoystickDetachVirtual(std::exchange(index_, -1));
        awaitPads(0);
    }
    void hold(SDL_GameControllerButton b, bool down) {
        if (!stick_) return;
        {
            std::lock_guard lock(mutex_);
            awaited_ = {down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP, static_cast<Uint8>(b)};
            seen_ = false;
        }
        SDL_JoystickSetVirtualButton(stick_, b, down ? 1 : 0);
        std::unique_lock lock(mutex_);
        if (!seen_changed_.wait_for(lock, 5s, [&] { return seen_; }))
            ADD_FAILURE() << "the pad's " << SDL_GameControllerGetStringForButton(b) << " never reached SDL's queue";
    }
    void press(SDL_GameControllerButton b) {
        hold(b, true);
        hold(b, false);
    }

private:
    static int watch(void* self, SDL_Event* e) {
        auto& hands = *static_cast<PadHands*>(self);
        if (e->type != SDL_CONTROLLERBUTTONDOWN && e->type != SDL_CONTROLLERBUTTONUP) return 1;
        std::lock_guard lock(hands.mutex_);
        if (e->type == hands.awaited_.first && e->cbutton.button == hands.awaited_.second) {
            hands.seen_ = true;
            hands.seen_changed_.notify_all();
        }
        return 1;
    }
    void awaitPads(int count) {
        for (int i = 0; i < 500 && desktop_.padsOpen() != count; ++i) std::this_thread::sleep_for(10ms);
        if (desktop_.padsOpen() != count) ADD_FAILURE() << "the desktop never had " << count << " pads open";
    }

    const Desktop& desktop_;
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable seen_changed_;
    std::pair<Uint32, Uint8> awaited_{0, 0};
    bool seen_ = false;
};

// A desktop session with its transcript and recording, in a work folder of its own.
struct PadRun {
    fs::path work;
    std::ostringstream transcript;
    test::RecordBuffer recordBuffer;
    std::ostream record{&recordBuffer};

    PadRun(const std::string& name, const std::string& settings = "") {
        EXPECT_TRUE(test::startDummyDesktop(name, work));
        // SDL hands a pad's events only to a window with the keyboard focus,
        // which the dummy driver never gives one.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (!settings.empty()) std::ofstream(work / "settings.ini") << settings;
    }
    ~PadRun() {
        test::stopDummyDesktop();
        fs::remove_all(work);
    }
    // The desktop runs while `play` works the pad; the exit status.
    int run(const std::function<void(PadHands&)>& play, const std::function<void()>& keysFirst = [] {}) {
        Recorder recorder(&record);
        DesktopConfig config = test::quietDesktop(work);
        config.recorder = &recorder;
        config.transcript = &transcript;
        Desktop desktop(config);
        if (!desktop.openWindow()) {
            ADD_FAILURE() << SDL_GetError();
            return -1;
        }
        Game game(desktop.host());
        keysFirst();
        std::atomic<bool> over = false;
        PadHands hands(desktop);
        hands.start([&](PadHands& pad) {
            play(pad);
            // A session the pad lost its way in is ended from the keyboard
            // rather than left hanging.
            for (int i = 0; i < 1000 && !over; ++i) {
                std::this_thread::sleep_for(10ms);
                if (i < 500 || i % 20 != 0) continue;
                if (i == 500) ADD_FAILURE() << "the session did not end";
                test::press(SDLK_ESCAPE);
                test::pushQuit();
                test::press(SDLK_n);
            }
        });
        const int status = desktop.run(game);
        over = true;
        return status;
    }
    // A new game started and its story closed from the keyboard, `play` on
    // the overworld, then the close box and "no" to saving.
    int onTheOverworld(const std::function<void(PadHands&)>& play) {
        return run(
            [&](PadHands& pad) {
                play(pad);
                test::pushQuit();
                test::press(SDLK_n);
            },
            [] {
                test::press(SDLK_RETURN);
                test::press(SDLK_RETURN);
            });
    }
    std::string settingsKept() const {
        std::ifstream file(work / "settings.ini");
        std::stringstream kept;
        kept << file.rdbuf();
        return kept.str();
    }
    std::string recording() const {
        std::string kept;
        std::istringstream in(recordBuffer.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("wait ", 0) != 0) kept += line + "\n";
        return kept;
    }
    void expectSameReplay() {
        std::ostringstream out;
        const int status = script::runScenarioText(
            recordBuffer.str(),
            {.savesFolder = (work / "saves").string(), .dataFolder = PELLAM2_SOURCE_DIR "/tests/unit/no-data"}, out);
        EXPECT_EQ(status, 0) << out.str();
        EXPECT_EQ(out.str(), transcript.str()) << "scenario:\n" << recordBuffer.str();
    }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr auto kA = SDL_CONTROLLER_BUTTON_A;
constexpr auto kStart = SDL_CONTROLLER_BUTTON_START;
constexpr auto kUp = SDL_CONTROLLER_BUTTON_DPAD_UP;
constexpr auto kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
constexpr auto kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
}  // namespace

// A whole session from the pad alone: a new game from the title, its story
// closed, a step, a swing, the Game menu through Start, "no" to saving and
// "yes" to quitting.
TEST(SdlGamepad, APadAlonePlaysANewGameAStepASwingAndAnswers) {
    PadRun run("pad-play");
    EXPECT_EQ(run.run([](PadHands& pad) {
        pad.plug();
        pad.press(kA);  // the title's default button: a new game
        pad.press(kA);  // its story read
        pad.press(kRight);
        pad.press(kA);
        for (auto b : {kStart, kDown, kDown, kDown, kDown, kA})  // the Game menu's "Exit to main menu"
            pad.press(b);
        pad.press(kRight);  // "Save before quiting?": No
        pad.press(kA);
        pad.press(kUp);  // the title's buttons: the default one, then round to the last
        pad.press(kUp);
        pad.press(kA);  // "Exit Pellam2!"
        pad.hold(kA, true);  // Yes: the game is over before A comes up
    }), 0);
    const std::string recorded = run.recording();
    EXPECT_TRUE(contains(recorded,
                         "start\nkey down ENTER\nkey up ENTER\nkey down RIGHT\nkey up RIGHT\n"
                         "key down SPACE\nkey up SPACE\nanswer no\nmenu \"Exit to main menu\"\n"
                         "answer yes\nclick Command1\n"))
        << recorded;
    EXPECT_EQ(test::occurrences(recorded, "key down RIGHT"), 1u) << "one step per push:\n" << recorded;
    const std::string session = run.transcript.str();
    for (const char* line : {"message \"\" \"One day in the NorthWest", "ask-yes-no-cancel \"Save?\" \"Save before quiting?\" -> no",
                             "ask-yes-no \"Quit?\" \"Are you sure?\" -> yes", "\nquit\n"})
        EXPECT_TRUE(contains(session, line)) << "missing " << line << " in\n" << session;
    run.expectSameReplay();
}

// A pad plugged in during play works at once; pulled out with the D-pad
// held, the hero stops (the game hears the arrow come up); plugged in again
// it plays on.
TEST(SdlGamepad, APadPluggedAndPulledDuringPlay) {
    PadRun run("pad-plug");
    EXPECT_EQ(run.onTheOverworld([](PadHands& pad) {
        pad.plug();
        pad.hold(kRight, true);
        pad.unplug();
        pad.plug();
        pad.press(kA);
        pad.unplug();
    }), 0);
    const std::string recorded = run.recording();
    EXPECT_TRUE(contains(recorded, "key down RIGHT\n")) << recorded;
    const auto up = recorded.find("key up RIGHT\n");
    EXPECT_NE(up, std::string::npos) << "the arrow stayed held when its pad went:\n" << recorded;
    EXPECT_LT(up, recorded.find("key down SPACE\nkey up SPACE\n")) << recorded;
    EXPECT_TRUE(contains(recorded, "answer no\nclose\n")) << recorded;
    run.expectSameReplay();
}

// Buttons bound in the settings file play their actions; a damaged entry
// gives its action the default alone, with one line on stderr.
TEST(SdlGamepad, ButtonsBoundInTheSettingsFile) {
    PadRun run("pad-bound", "[pad]\nswing=leftshoulder\nbomb=banana\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run.onTheOverworld([](PadHands& pad) {
        pad.plug();
        pad.press(kA);  // bound to nothing now
        pad.press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        pad.press(SDL_CONTROLLER_BUTTON_B);
    }), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(said, ": [pad] bomb: no button is called \"banana\"; the default is used\n")) << said;
    EXPECT_EQ(test::occurrences(said, "\n"), 1u) << said;
    const std::string recorded = run.recording();
    EXPECT_TRUE(contains(recorded, "key up ENTER\nkey down SPACE\nkey up SPACE\nkey down CTRL\nkey up CTRL\n"))
        << recorded;
    EXPECT_EQ(test::occurrences(recorded, "SPACE"), 2u) << recorded;
}

// The save dialog from the pad, which cannot type: the first press of A
// offers the first free name, the next saves under it. B cancels the load
// dialog.
TEST(SdlGamepad, ThePadSavesUnderAnOfferedNameAndCancelsALoad) {
    PadRun run("pad-save");
    std::ofstream(run.work / "saves" / "Game 1.pqs") << "taken";
    EXPECT_EQ(run.onTheOverworld([](PadHands& pad) {
        pad.plug();
        for (auto b : {kStart, kDown, kDown, kA})  // Game, Save Game
            pad.press(b);
        pad.press(kA);  // "Game 2.pqs"
        pad.press(kA);
        for (auto b : {kStart, kDown, kDown, kDown, kA})  // Game, Load Game
            pad.press(b);
        pad.press(SDL_CONTROLLER_BUTTON_B);
    }), 0);
    EXPECT_TRUE(fs::is_regular_file(run.work / "saves" / "Game 2.pqs")) << run.transcript.str();
    EXPECT_TRUE(contains(run.transcript.str(), "-> \"$SAVES/Game 2.pqs\"\nfile-write $SAVES/Game 2.pqs 130\n"))
        << run.transcript.str();
    EXPECT_TRUE(contains(run.transcript.str(), "open-file \"Pellam2!\" \"Pellam2! Saved Games (*.pqs) |*.pqs\" -> cancel"))
        << run.transcript.str();
    fs::remove(run.work / "saves" / "Game 2.pqs");  // the replay starts from the folder as it was
    run.expectSameReplay();
}

// The settings screen's Pad page: a row takes the pad's next button, a
// button another action has is refused, and the choice works at once and is
// kept in the settings file.
TEST(SdlGamepad, TheSettingsScreenBindsAPadButton) {
    PadRun run("pad-settings");
    constexpr auto kShoulder = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    EXPECT_EQ(run.onTheOverworld([](PadHands& pad) {
        pad.plug();
        test::press(SDLK_F9);
        test::press(SDLK_PAGEUP);  // round to the last page, the pad's
        test::press(SDLK_RETURN);  // swing
        pad.press(kShoulder);
        test::press(SDLK_DOWN);  // bomb: the shoulder is refused, B stays
        test::press(SDLK_RETURN);
        pad.press(kShoulder);
        test::press(SDLK_ESCAPE);  // the screen closes
        pad.press(kA);             // bound to nothing now
        pad.press(kShoulder);
        pad.press(SDL_CONTROLLER_BUTTON_B);
    }), 0);
    const std::string kept = run.settingsKept();
    EXPECT_TRUE(contains(kept, "[pad]\nbomb=b\nitems=y\nmenu=start\npower=x\nswing=leftshoulder\n")) << kept;
    const std::string recorded = run.recording();
    EXPECT_TRUE(contains(recorded, "key up ENTER\nkey down SPACE\nkey up SPACE\nkey down CTRL\nkey up CTRL\n"))
        << recorded;
    EXPECT_EQ(test::occurrences(recorded, "SPACE"), 2u) << recorded;
}

// With Y held the item panel slides open and the D-pad walks a highlight
// over its pictures, not the hero; A uses the one highlighted as its click
// does. The console's "give me every toy" fills the panel first.
TEST(SdlGamepad, ThePadChoosesAnItemInThePanel) {
    PadRun run("pad-items");
    constexpr auto kY = SDL_CONTROLLER_BUTTON_Y;
    constexpr auto kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    EXPECT_EQ(run.onTheOverworld([&](PadHands& pad) {
        pad.plug();
        test::pushKey(true, SDLK_LCTRL, KMOD_LCTRL);
        test::pushKey(true, SDLK_z, KMOD_LCTRL);
        test::pushKey(false, SDLK_LCTRL);
        test::pushKey(false, SDLK_z);
        test::pushText("give me every toy");
        test::press(SDLK_RETURN);
        std::this_thread::sleep_for(1500ms);  // the status tick shows the toys
        pad.hold(kY, true);
        std::this_thread::sleep_for(1500ms);  // the panel slides open
        // The first push shows the highlight on the top left picture, the
        // wiffle bat; down the first column to the cross, left at the edge
        // stays there, then right to the courage amulet.
        for (auto b : {kDown, kDown, kDown, kDown, kLeft, kRight})
            pad.press(b);
        pad.press(kA);
        pad.hold(kY, false);
        pad.press(kA);  // the amulet's words read
    }), 0);
    const std::string recorded = run.recording();
    EXPECT_TRUE(contains(recorded, "key down SHIFT\nclick courage\nkey up SHIFT\n")) << recorded;
    for (const char* arrow : {"key down DOWN", "key down LEFT", "key down RIGHT", "SPACE"})
        EXPECT_FALSE(contains(recorded, arrow)) << "the pad moved the hero or swung: " << arrow << "\n" << recorded;
    EXPECT_TRUE(contains(run.transcript.str(), "Courage! I summon you!")) << run.transcript.str();
    run.expectSameReplay();
}

// The shoulders turn the settings screen's pages (round from the first to
// the last, the pad's, and back); A there takes the next button for the
// row, B closes the screen.
TEST(SdlGamepad, TheShouldersTurnTheSettingsPages) {
    PadRun run("pad-pages");
    constexpr auto kBack = SDL_CONTROLLER_BUTTON_BACK;
    EXPECT_EQ(run.onTheOverworld([](PadHands& pad) {
        pad.plug();
        test::press(SDLK_F9);
        for (auto b : {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                       SDL_CONTROLLER_BUTTON_LEFTSHOULDER})
            pad.press(b);
        pad.press(kA);  // swing takes...
        pad.press(kBack);
        pad.press(SDL_CONTROLLER_BUTTON_B);
        pad.press(kBack);  // swings now
    }), 0);
    const std::string kept = run.settingsKept();
    EXPECT_TRUE(contains(kept, "[pad]\nbomb=b\nitems=y\nmenu=start\npower=x\nswing=back\n")) << kept;
    EXPECT_TRUE(contains(run.recording(), "key up ENTER\nkey down SPACE\nkey up SPACE\n")) << run.recording();
}

// The desktop's start: the window at the scale given or fitted, and music
// held back until the first frame is on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/desktop_app.h"
#include "sdl_events.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
// Two seconds of a quiet tone as a WAV, which the mixer plays as music too.
void writeTune(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const std::uint32_t rate = 22050, samples = rate * 2, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 800 : -800));
}

// A MIDI piece of one note held for two seconds (four beats at 120 a minute).
void writeMidiTune(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const unsigned char bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,      // one track, 96 ticks a beat
        'M', 'T', 'r', 'k', 0, 0, 0, 13,                        // its 13 bytes:
        0x00, 0x90, 60, 64,                                     // a middle C
        0x83, 0x00, 0x80, 60, 0,                                // let go after 384 ticks
        0x00, 0xff, 0x2f, 0x00};                                // the end
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

TEST(SdlAudio, MusicAskedForBeforeTheFirstFrameWaitsForIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    const fs::path work = fs::temp_directory_path() / ("pellam2-audio-test-" + std::to_string(getpid()));
    writeTune(work / "music" / "tune.wav");
    struct Case {
        const char* what;
        bool held;
        bool closedWhileHeld;
        bool playsAtOnce;
        bool playsAfterTheFrame;
    };
    const Case cases[] = {
        {"not held: the piece plays at once", false, false, true, true},
        {"held: the piece waits for the frame", true, false, false, true},
        {"held, then closed: the piece never plays", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeHost host;
        engine::Engine engine(host);
        test::TestScreen screen(engine);
        engine::MusicChannel& channel = screen.makeChannel("theme");
        Audio audio(work.string(), true);
        ASSERT_TRUE(audio.available()) << SDL_GetError();
        if (c.held) audio.holdBack();
        EXPECT_EQ(audio.open(channel, "music/tune.wav"), 0);
        EXPECT_EQ(audio.play(channel), 0);
        EXPECT_EQ(audio.playSound("music/tune.wav") >= 0, !c.held) << "a held-back sound is not played";
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playsAtOnce);
        if (c.closedWhileHeld) audio.close(channel);
        audio.letGo();
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playsAfterTheFrame);
    }
    SDL_Quit();
    fs::remove_all(work);
}

// A dummy desktop with sound, whose intro plays a two-second theme from
// work/data; false (nothing left started) where the machine cannot play it.
bool desktopWithTheIntrosTheme(const std::string& name, fs::path& work) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!test::startDummyDesktop(name, work)) {
        ADD_FAILURE() << SDL_GetError();
        return false;
    }
    if (findSoundFont().empty() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        test::stopDummyDesktop();
        fs::remove_all(work);
        return false;
    }
    writeMidiTune(work / "data/MIDI/1000vedo.mid");
    return true;
}

// The intro asks for its theme before its first frame: the piece waits for
// that frame to be on screen, then plays.
TEST(SdlStart, TheThemeAskedForBeforeTheFirstFramePlaysOnceTheFrameIsUp) {
    fs::path work;
    if (!desktopWithTheIntrosTheme("held-theme", work)) GTEST_SKIP() << "no soundfont or dummy sound device here";
    DesktopConfig config = test::quietDesktop(work);
    config.dataFolder = (work / "data").string();
    config.audio = true;
    std::ostringstream transcript;
    config.transcript = &transcript;
    // Closing the window stops the music: the window is closed once the
    // theme is heard, or after two seconds.
    struct Watch {
        const Desktop* desktop = nullptr;
        std::atomic<bool> heard{false};
        std::atomic<bool> heardBeforeTheFrame{false};
        int checks = 200;
    } watch;
    int frames = 0;
    {
        Desktop desktop(config);
        Game game(desktop.host());
        watch.desktop = &desktop;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
        const SDL_TimerID timer = SDL_AddTimer(
            1,
            [](Uint32, void* data) -> Uint32 {
                auto* w = static_cast<Watch*>(data);
                const bool playing = Mix_PlayingMusic() != 0;
                if (playing && w->desktop->framesShown() == 0) w->heardBeforeTheFrame = true;
                if (playing) w->heard = true;
                if (!w->heard && --w->checks > 0) return 10;
                test::pushQuit();
                return 0;
            },
            &watch);
        EXPECT_EQ(desktop.run(game), 0);
        SDL_RemoveTimer(timer);
        frames = desktop.framesShown();
    }
    test::stopDummyDesktop();
    fs::remove_all(work);
    EXPECT_FALSE(watch.heardBeforeTheFrame) << "the theme waits for the first frame";
    EXPECT_GE(frames, 1);
    EXPECT_TRUE(watch.heard) << "and plays once it is up\n" << transcript.str();
}

// The window opens at the scale given, or the largest the desktop fits (a
// remembered one gives way to that), and shows the title once.
TEST(SdlStart, TheWindowOpensAtTheScaleGivenOrFitted) {
    struct Case {
        const char* what;
        int scale;             // given on the command line; 0: none
        const char* settings;  // the settings' [desktop] lines; "": none
        int shown;             // the window's scale (the dummy desktop is 1024 x 768)
    };
    const Case cases[] = {
        {"the scale given", 1, "", 1},
        {"the scale given is kept even where it does not fit", 2, "scale=1", 2},
        {"no scale: fitted to the desktop", 0, "", 1},
        {"a scale remembered from a larger desktop gives way to what fits", 0, "scale=3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path work;
        ASSERT_TRUE(test::startDummyDesktop("start", work)) << SDL_GetError();
        if (*c.settings) std::ofstream(work / "settings.ini") << "[desktop]\n" << c.settings << "\n";
        std::ostringstream transcript;
        int frames = 0, scale = 0, width = 0;
        {
            DesktopConfig config = test::quietDesktop(work);
            config.scale = c.scale;
            config.transcript = &transcript;
            Desktop desktop(config);
            Game game(desktop.host());
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
            ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
            test::pushQuit();
            EXPECT_EQ(desktop.run(game), 0);
            frames = desktop.framesShown();
            scale = desktop.scale();
            width = desktop.frame() ? desktop.frame()->w : 0;
        }
        test::stopDummyDesktop();
        fs::remove_all(work);
        EXPECT_GE(frames, 1);
        EXPECT_EQ(scale, c.shown);
        EXPECT_EQ(width, 450 * c.shown) << "the title drawn at the window's scale";
        EXPECT_EQ(test::occurrences(transcript.str(), "show frmtitle"), 1u) << transcript.str();
    }
}

// F9 pressed while the intro plays its theme at scale 2: the intro's small
// window grows to hold the whole settings screen, and takes the size of the
// screen it shows again once the settings close.
TEST(SdlStart, TheSettingsOverTheIntroGrowTheWindowToHoldThem) {
    fs::path work;
    if (!desktopWithTheIntrosTheme("intro-settings", work)) GTEST_SKIP() << "no soundfont or dummy sound device here";
    DesktopConfig config = test::quietDesktop(work);
    config.dataFolder = (work / "data").string();
    config.audio = true;
    config.scale = 2;
    constexpr SDL_Point kIntro{204 * 2, 236 * 2}, kTitle{450 * 2, 330 * 2};
    SDL_Point atFirst{}, withSettings{}, after{};
    {
        Desktop desktop(config);
        Game game(desktop.host());
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
        // The window's pixels are read only while nothing resizes them: the
        // desktop waits for the next key.
        auto sizeNow = [&] { return SDL_Point{desktop.frame()->w, desktop.frame()->h}; };
        int framesBefore = 0;
        test::Script script;
        script.steps = {
            {10, [&] {
                 if (desktop.framesShown() < 1) return false;
                 atFirst = sizeNow();
                 framesBefore = desktop.framesShown();
                 test::press(SDLK_F9);
                 return true;
             }},
            {10, [&] {
                 if (!desktop.openDialog() || desktop.framesShown() < framesBefore + 2) return false;
                 withSettings = sizeNow();
                 test::press(SDLK_ESCAPE);
                 return true;
             }},
            {10, [&] {
                 if (desktop.openDialog()) return false;
                 SDL_Delay(100);  // the next frame, at the screen's size
                 test::pushQuit();
                 return true;
             }},
        };
        ASSERT_NE(SDL_AddTimer(10, &test::Script::tick, &script), 0);
        EXPECT_EQ(desktop.run(game), 0);
        after = desktop.frame() ? sizeNow() : SDL_Point{};
    }
    test::stopDummyDesktop();
    fs::remove_all(work);
    EXPECT_EQ(atFirst.x, kIntro.x);
    EXPECT_EQ(atFirst.y, kIntro.y);
    EXPECT_GT(withSettings.x, kIntro.x) << "the settings were cut to the intro's window";
    EXPECT_GT(withSettings.y, kIntro.y) << "the settings were cut to the intro's window";
    const bool screensOwn = (after.x == kIntro.x && after.y == kIntro.y) || (after.x == kTitle.x && after.y == kTitle.y);
    EXPECT_TRUE(screensOwn) << after.x << "x" << after.y;
}

// The desktop's settings: each one kept in the settings file and read back,
// a damaged entry falling back to its default alone, and the settings
// screen changing them (and the player's keys) at once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "game/game.h"
#include "platform/script/runner.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/desktop_choices.h"
#include "platform/sdl/dialog_look.h"
#include "platform/sdl/dialogs.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/key_bindings.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/settings.h"
#include "sdl_events.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
using test::press;
using test::pushKey;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of its own for a test that needs no SDL.
struct WorkFolder {
    fs::path path;
    explicit WorkFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("pellam2-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~WorkFolder() { fs::remove_all(path); }
};

std::size_t action(const std::string& key) {
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (key == kKeyActions[i].key) return i;
    ADD_FAILURE() << "no action " << key;
    return 0;
}
}  // namespace

TEST(SdlSettingsFile, EachChoiceRoundTripsThroughTheFile) {
    struct Case {
        const char* what;
        std::function<void(DesktopChoices&)> change;
    };
    const Case cases[] = {
        {"scale", [](DesktopChoices& c) { c.scale = 3; }},
        {"fullscreen", [](DesktopChoices& c) { c.fullscreen = true; }},
        {"musicVolume", [](DesktopChoices& c) { c.musicVolume = 0; }},
        {"effectsVolume", [](DesktopChoices& c) { c.effectsVolume = 45; }},
        {"mute", [](DesktopChoices& c) { c.mute = true; }},
        {"pauseOnFocusLoss", [](DesktopChoices& c) { c.pauseOnFocusLoss = false; }},
        {"dialogTextSize", [](DesktopChoices& c) { c.dialogTextSize = kLargestDialogText; }},
        {"speech", [](DesktopChoices& c) { c.speech = true; }},
    };
    WorkFolder work("settings-round-trip");
    const std::string file = (work.path / "settings.ini").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        DesktopChoices chosen;
        c.change(chosen);
        ASSERT_NE(chosen, DesktopChoices{});
        {
            Settings settings(file);
            writeChoices(settings, chosen);
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(readChoices(Settings(file)), chosen) << readAll(file);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // The keys too, with the game's other settings beside them untouched.
    fs::remove(file);
    KeyBindings keys;
    EXPECT_EQ(keys.bind(action("swing"), SDLK_x), "");
    EXPECT_EQ(keys.bind(action("F2"), SDLK_n), "");
    EXPECT_EQ(keys.bind(action("bomb"), SDLK_RCTRL), "");
    {
        Settings settings(file);
        settings.set("Pellam2/p", "p", "12");
        keys.write(settings);
    }
    const Settings again(file);
    const KeyBindings read = KeyBindings::read(again);
    for (std::size_t i = 0; i < kKeyActionCount; ++i) EXPECT_EQ(read.keyOf(i), keys.keyOf(i)) << kKeyActions[i].key;
    EXPECT_EQ(again.get("Pellam2/p", "p"), "12");
}

// Garbage, numbers out of range, keys given twice or unknown, keys that do
// not exist: each bad entry is its default, with its line on stderr, and
// the good ones beside it stand.
TEST(SdlSettingsFile, ABadEntryFallsBackToItsDefaultAlone) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(DesktopChoices&)> expected;  // from the defaults
        const char* told;                               // on stderr ("" nothing)
    };
    const Case cases[] = {
        {"garbage lines are skipped", "\x01\x02garbage\n=5\n[desktop]\nmusicVolume=40\n",
         [](DesktopChoices& c) { c.musicVolume = 40; }, "skipped 2 line(s)"},
        {"a volume out of range", "[desktop]\nmusicVolume=250\neffectsVolume=20\n",
         [](DesktopChoices& c) { c.effectsVolume = 20; }, "musicVolume: 250 is not within 0-100"},
        {"not a number", "[desktop]\neffectsVolume=loud\nmute=1\n", [](DesktopChoices& c) { c.mute = true; },
         "\"loud\" is not a number"},
        {"a number with more after it", "[desktop]\ndialogTextSize=150%\n", [](DesktopChoices&) {},
         "is not a number"},
        {"a flag that is no flag", "[desktop]\nspeech=2\nfullscreen=1\n",
         [](DesktopChoices& c) { c.fullscreen = true; }, "speech: 2 is not within 0-1"},
        {"a scale of 0 or past the largest", "[desktop]\nscale=0\n", [](DesktopChoices&) {}, "scale: 0"},
        {"a huge number", "[desktop]\nscale=99999999999999999999\n", [](DesktopChoices&) {}, "is not a number"},
        {"given twice", "[desktop]\npauseOnFocusLoss=0\npauseOnFocusLoss=0\nmute=1\n",
         [](DesktopChoices& c) { c.mute = true; }, "pauseOnFocusLoss: given twice"},
        {"an unknown key", "[desktop]\ncolour=blue\nspeech=1\n", [](DesktopChoices& c) { c.speech = true; },
         "colour: no such setting"},
        {"an empty file", "", [](DesktopChoices&) {}, ""},
    };
    WorkFolder work("settings-bad");
    const fs::path file = work.path / "settings.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file, std::ios::binary) << c.file;
        DesktopChoices expected;
        c.expected(expected);
        testing::internal::CaptureStderr();
        const DesktopChoices read = readChoices(Settings(file.string()));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, expected);
        if (*c.told)
            EXPECT_TRUE(contains(told, c.told)) << told;
        else
            EXPECT_EQ(told, "");
    }
}

// A damaged binding leaves that action alone on its default; the others keep
// theirs.
TEST(SdlSettingsFile, ADamagedBindingFallsBackForItsActionAlone) {
    struct Case {
        const char* what;
        const char* keys;  // the [keys] lines
        std::vector<std::pair<const char*, SDL_Keycode>> expected;
        const char* told;
    };
    const Case cases[] = {
        {"no such key", "swing=Bang\npower=X\n", {{"swing", SDLK_SPACE}, {"power", SDLK_x}}, "swing: no key is called"},
        {"a key of the desktop's", "bomb=F9\nitems=B\n", {{"bomb", SDLK_LCTRL}, {"items", SDLK_b}},
         "bomb: F9 opens the settings"},
        {"two actions on one key: the first keeps it", "swing=Q\npower=Q\n",
         {{"swing", SDLK_q}, {"power", SDLK_z}}, "power: Q is already taken by Swing the bat"},
        {"a key that is another action's own", "swing=Z\n", {{"swing", SDLK_SPACE}, {"power", SDLK_z}},
         "swing: Z is the key of Amulet power"},
        {"given twice", "up=W\nup=W\ndown=S\n", {{"up", SDLK_UP}, {"down", SDLK_s}}, "up: given twice"},
        {"an unknown action", "jump=J\nleft=A\n", {{"left", SDLK_a}}, "jump: no such action"},
        {"swapped keys are fine", "swing=Z\npower=Space\n", {{"swing", SDLK_z}, {"power", SDLK_SPACE}}, ""},
    };
    WorkFolder work("settings-keys");
    const fs::path file = work.path / "settings.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file) << "[keys]\n" << c.keys;
        testing::internal::CaptureStderr();
        const KeyBindings keys = KeyBindings::read(Settings(file.string()));
        const std::string told = testing::internal::GetCapturedStderr();
        for (const auto& [name, key] : c.expected) EXPECT_EQ(keyName(keys.keyOf(action(name))), keyName(key)) << name;
        EXPECT_EQ(keyName(keys.keyOf(action("F10"))), "F10") << "the others keep theirs";
        if (*c.told)
            EXPECT_TRUE(contains(told, c.told)) << told;
        else
            EXPECT_EQ(told, "");
    }
}

// A settings folder that cannot be written (here: a file stands where it
// would be) is told once, and the game goes on with what was chosen.
TEST(SdlSettingsFile, AFailedWriteIsToldOnce) {
    WorkFolder work("settings-unwritable");
    std::ofstream(work.path / "pellam2") << "not a folder";
    const std::string file = (work.path / "pellam2" / "settings.ini").string();
    testing::internal::CaptureStderr();
    Settings settings(file);
    settings.set("desktop", "mute", "1");
    writeChoices(settings, DesktopChoices{.musicVolume = 20});
    KeyBindings().write(settings);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::occurrences(told, "cannot write the settings"), 1u) << told;
    EXPECT_EQ(readChoices(settings).musicVolume, 20) << "kept for the rest of the session";
}

TEST(SdlKeyBindings, RebindingRefusesAKeyAlreadyTakenAndTheDesktopsOwn) {
    struct Case {
        const char* action;
        SDL_Keycode key;
        const char* refusal;  // "" bound
    };
    const Case cases[] = {
        {"swing", SDLK_x, ""},
        {"bomb", SDLK_x, "X is already taken by Swing the bat"},
        {"power", SDLK_LEFT, "Left is already taken by Move left"},
        {"items", SDLK_F9, "F9 opens the settings"},
        {"items", SDLK_F11, "F11 switches full screen"},
        {"items", SDLK_m, "M switches the sound off and on"},
        {"items", SDLK_F8, "F8 opens the message backlog"},
        {"F10", SDLK_ESCAPE, "Esc closes boxes and menus"},
        {"swing", SDLK_x, ""},  // its own key again
        {"F2", SDLK_SPACE, ""},  // the swing's old key is free now
    };
    KeyBindings keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " on " + keyName(c.key));
        const SDL_Keycode before = keys.keyOf(action(c.action));
        EXPECT_EQ(keys.bind(action(c.action), c.key), c.refusal);
        EXPECT_EQ(keys.keyOf(action(c.action)), *c.refusal ? before : c.key);
    }
    // What the game hears: the action's own key, nothing for an old key, the
    // rest as they are.
    EXPECT_EQ(keys.gameKey(SDLK_x), SDLK_SPACE);
    EXPECT_EQ(keys.gameKey(SDLK_SPACE), SDLK_F2);
    EXPECT_EQ(keys.gameKey(SDLK_F2), SDLK_UNKNOWN);
    EXPECT_EQ(keys.gameKey(SDLK_RCTRL), SDLK_RCTRL) << "the other Ctrl is still the bomb's";
    EXPECT_EQ(keys.gameKey(SDLK_y), SDLK_y);
    keys.resetToDefaults();
    EXPECT_TRUE(keys.allDefault());
    EXPECT_EQ(keys.gameKey(SDLK_SPACE), SDLK_SPACE);
}

namespace {
// A desktop session on the title screen under the dummy drivers, sound
// included where the machine has it; `keys` are pushed before it runs and
// `after` sees the desktop when the session is over.
struct SettingsRun {
    fs::path work;
    bool sound = false;
    int scale = 1;  // given on the command line
    explicit SettingsRun(const std::string& name) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_TRUE(test::startDummyDesktop(name, work));
        sound = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    ~SettingsRun() {
        test::stopDummyDesktop();
        fs::remove_all(work);
    }
    void play(const std::function<void()>& keys, const std::function<void(const Desktop&)>& after,
              std::ostream* record = nullptr, std::ostream* transcript = nullptr) {
        DesktopConfig config = test::quietDesktop(work);
        config.audio = sound;
        config.scale = scale;
        config.transcript = transcript;
        std::unique_ptr<Recorder> recorder;
        if (record) {
            recorder = std::make_unique<Recorder>(record);
            config.recorder = recorder.get();
        }
        Desktop desktop(config);
        ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
        Game game(desktop.host());
        keys();
        EXPECT_EQ(desktop.run(game), 0);
        after(desktop);
    }
};
}  // namespace

// F9 opens the settings on the title screen; what the player changes there
// (and with F11 and M) works at once and is in the file for the next start.
TEST(SdlSettingsScreen, ChangesTakeEffectAtOnceAndAreKept) {
    SettingsRun run("settings-screen");
    const DesktopChoices expected{.fullscreen = true,
                                  .musicVolume = 70,
                                  .effectsVolume = 90,
                                  .mute = false,
                                  .pauseOnFocusLoss = false,
                                  .dialogTextSize = 125,
                                  .speech = true};
    run.play(
        [] {
            press(SDLK_m);    // muted
            press(SDLK_F11);  // full screen
            press(SDLK_F9);
            press(SDLK_DOWN);
            press(SDLK_DOWN);  // music
            for (int i = 0; i < 3; ++i) press(SDLK_LEFT);
            press(SDLK_DOWN);  // effects
            press(SDLK_LEFT);
            press(SDLK_DOWN);  // mute: heard again
            press(SDLK_RETURN);
            press(SDLK_DOWN);  // pause in the background
            press(SDLK_RETURN);
            press(SDLK_DOWN);  // text size
            press(SDLK_RIGHT);
            press(SDLK_DOWN);  // speech
            press(SDLK_RETURN);
            press(SDLK_ESCAPE);
            test::pushQuit();
        },
        [&](const Desktop& desktop) {
            EXPECT_EQ(desktop.choices(), expected);
            EXPECT_TRUE(desktop.fullscreen());
            EXPECT_DOUBLE_EQ(look::dialogTextFont().points, look::kTextFont.points * 1.25);
            if (run.sound) {
                EXPECT_EQ(Mix_VolumeMusic(-1), 40 * 70 / 100);
                EXPECT_EQ(Mix_Volume(0, -1), 96 * 90 / 100);
            }
        });
    const std::string file = readAll(run.work / "settings.ini");
    EXPECT_TRUE(contains(file, "musicVolume=70\n")) << file;
    EXPECT_TRUE(contains(file, "speech=1\n")) << file;
    // The next start reads them all back; M mutes.
    run.play(
        [] {
            press(SDLK_m);
            test::pushQuit();
        },
        [&](const Desktop& desktop) {
            DesktopChoices muted = expected;
            muted.mute = true;
            EXPECT_EQ(desktop.choices(), muted);
            EXPECT_TRUE(desktop.fullscreen());
            if (run.sound) {
                EXPECT_EQ(Mix_VolumeMusic(-1), 0);
                EXPECT_EQ(Mix_Volume(0, -1), 0);
            }
        });
}

// With pausing switched off, game time goes on while the window is in the
// background.
TEST(SdlSettingsScreen, WithoutPausingGameTimeGoesOnInTheBackground) {
    SettingsRun run("settings-no-pause");
    std::ofstream(run.work / "settings.ini") << "[desktop]\npauseOnFocusLoss=0\n";
    std::ostringstream record;
    run.play(
        [] {
            test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            // Back in front; a while later (no click that only brings the
            // window to the front) "Exit Pellam2!" and yes.
            SDL_AddTimer(
                600,
                [](Uint32, void*) -> Uint32 {
                    test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                    return 0;
                },
                nullptr);
            SDL_AddTimer(
                600 + 2 * FocusClick::kFocusClickMs,
                [](Uint32, void*) -> Uint32 {
                    test::pushClick(300, 256);
                    press(SDLK_y);
                    return 0;
                },
                nullptr);
        },
        [](const Desktop&) {}, &record);
    // Paused, next to nothing would pass (a stalled step counts at most 250 ms).
    EXPECT_GE(test::recordedGameTime(record.str()), 300) << record.str();
}

// A key moved on the settings screen reaches the game as the action's own
// (so the recording replays the same), the old key does nothing, a taken key
// is refused, and the Game menu opens the settings too.
TEST(SdlSettingsScreen, AReboundKeyReachesTheGameAsTheActionsOwn) {
    SettingsRun run("settings-rebind");
    std::ostringstream record, transcript;
    run.play(
        [] {
            press(SDLK_F9);
            press(SDLK_PAGEDOWN);  // the keys
            for (int i = 0; i < 4; ++i) press(SDLK_DOWN);
            press(SDLK_RETURN);  // the swing...
            press(SDLK_x);       // ...on X
            press(SDLK_DOWN);
            press(SDLK_RETURN);  // the bomb on X: refused
            press(SDLK_x);
            press(SDLK_ESCAPE);
            press(SDLK_RETURN);  // a new game
            press(SDLK_RETURN);  // its story read
            press(SDLK_x);
            press(SDLK_SPACE);
            pushKey(true, SDLK_LALT, KMOD_LALT);  // Game menu, "Settings..."
            pushKey(true, SDLK_g, KMOD_LALT);
            pushKey(false, SDLK_g, KMOD_LALT);
            pushKey(false, SDLK_LALT);
            press(SDLK_t);
            for (int i = 0; i < 4; ++i) press(SDLK_DOWN);
            press(SDLK_RETURN);  // mute
            press(SDLK_ESCAPE);
            test::pushQuit();
            press(SDLK_n);  // "Save before quiting?"
        },
        [](const Desktop& desktop) {
            EXPECT_EQ(desktop.keyBindings().keyOf(action("swing")), SDLK_x);
            EXPECT_EQ(desktop.keyBindings().keyOf(action("bomb")), SDLK_LCTRL);
            EXPECT_TRUE(desktop.choices().mute) << "the Game menu opened the settings";
        },
        &record, &transcript);
    const std::string scenario = record.str();
    EXPECT_EQ(test::occurrences(scenario, "key down SPACE"), 1u) << scenario;
    EXPECT_FALSE(contains(scenario, "key down X")) << scenario;
    EXPECT_TRUE(contains(readAll(run.work / "settings.ini"), "swing=X\n"));
    std::ostringstream replay;
    const int status = script::runScenarioText(
        scenario, {.savesFolder = (run.work / "saves").string(), .dataFolder = PELLAM2_SOURCE_DIR "/tests/unit/no-data"},
        replay);
    EXPECT_EQ(status, 0) << replay.str();
    EXPECT_EQ(replay.str(), transcript.str()) << scenario;
}

namespace {
// Where the "Yes" of the title's "Are you sure?" sits on the title screen
// (450 x 330 at scale 1): the question painted there, its leftmost button found.
Uint32 rgbAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
}

SDL_Point yesOnTheTitle() {
    constexpr Uint32 kButtonFace = 0xf6e0a0;
    SDL_Surface* title = SDL_CreateRGBSurfaceWithFormat(0, 450, 330, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        Fonts fonts;
        Canvas canvas(title, fonts, 1);
        QuestionDialog("Are you sure?", "Quit?", false).paint(canvas);
    }
    // The lowest row of the buttons' face, then a little above it the first face from the left.
    const auto faceIn = [&](int y) {
        for (int x = 0; x < title->w; ++x)
            if (rgbAt(title, x, y) == kButtonFace) return x;
        return -1;
    };
    int bottom = title->h - 1;
    while (bottom > 6 && faceIn(bottom) < 0) --bottom;
    const int left = faceIn(bottom - 6);
    SDL_FreeSurface(title);
    return left < 0 ? SDL_Point{-1, -1} : SDL_Point{left + 8, bottom - 6};
}

void pushMouseTo(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// Input pushed a while after the session starts, once the frame it is aimed
// at is on screen (as a player clicks what is shown); never, once the
// session is over.
class Later {
public:
    Later(Uint32 ms, std::function<void()> push) : push_(std::move(push)) {
        timer_ = SDL_AddTimer(ms, &Later::fire, this);
    }
    ~Later() { SDL_RemoveTimer(timer_); }
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;

private:
    static Uint32 fire(Uint32, void* self) {
        static_cast<Later*>(self)->push_();
        return 0;
    }
    std::function<void()> push_;
    SDL_TimerID timer_ = 0;
};

// A click that misses leaves the game waiting: Esc and the close box end it.
void giveUp() {
    press(SDLK_ESCAPE);
    test::pushQuit();
}
}  // namespace

// Full screen draws the game at the largest scale that fits the display, in
// its middle on black, and a click lands on the control drawn under it, in
// a box too. Leaving full screen gives the window its own scale back, and the
// scale kept in the file stays the window's. A window at scale 2 (from the
// command line) on the dummy's 1024 x 768 display shows scale 1 full screen.
TEST(SdlFullScreen, FillsTheDisplayAtTheScaleThatFitsAndGivesTheWindowItsScaleBack) {
    SettingsRun run("full-screen");
    run.scale = 2;
    run.sound = false;  // without music the intro gives way to the title at once
    std::ofstream(run.work / "settings.ini") << "[desktop]\nscale=3\n";
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    const int fits = fittedScale(display.w, display.h, false);
    ASSERT_EQ(fits, 1);
    const SDL_Point title{450 * fits, 330 * fits};
    const SDL_Point at{(display.w - title.x) / 2, (display.h - title.y) / 2};
    const SDL_Point yes = yesOnTheTitle();
    ASSERT_GE(yes.x, 0) << "no button drawn";

    std::ostringstream transcript;
    {
        const Later clicks(600, [=] {
            test::pushClick(at.x + 300 * fits, at.y + 256 * fits);  // "Exit Pellam2!"
            pushMouseTo(at.x + yes.x * fits, at.y + yes.y * fits);
            test::pushClick(at.x + yes.x * fits, at.y + yes.y * fits);
        });
        const Later end(5000, giveUp);
        run.play(
            [] {
                pushKey(true, SDLK_LALT, KMOD_LALT);  // Alt+Enter: full screen
                pushKey(true, SDLK_RETURN, KMOD_LALT);
                pushKey(false, SDLK_RETURN, KMOD_LALT);
                pushKey(false, SDLK_LALT);
            },
            [&](const Desktop& desktop) {
                EXPECT_TRUE(desktop.fullscreen());
                EXPECT_EQ(desktop.scale(), fits);
                EXPECT_EQ(desktop.windowScale(), 2);
                const SDL_Surface* frame = desktop.frame();
                ASSERT_NE(frame, nullptr);
                ASSERT_EQ(frame->w, display.w);
                ASSERT_EQ(frame->h, display.h);
                EXPECT_EQ(rgbAt(frame, at.x - 1, at.y - 1), 0u) << "black around the game";
                EXPECT_EQ(rgbAt(frame, at.x + title.x, at.y + title.y), 0u) << "black around the game";
                EXPECT_NE(rgbAt(frame, at.x + 2, at.y + 2), 0u) << "the title's sky";
            },
            nullptr, &transcript);
    }
    EXPECT_TRUE(contains(transcript.str(), "ask-yes-no \"Quit?\" \"Are you sure?\" -> yes")) << transcript.str();

    // Started again full screen, as it was left; F11 makes it a window at its scale.
    std::ostringstream again;
    {
        const Later clicks(600, [] {
            test::pushClick(300 * 2, 256 * 2);
            press(SDLK_y);
        });
        const Later end(5000, giveUp);
        run.play([] { press(SDLK_F11); },
                 [](const Desktop& desktop) {
                     EXPECT_FALSE(desktop.fullscreen());
                     EXPECT_EQ(desktop.scale(), 2);
                     const SDL_Surface* frame = desktop.frame();
                     ASSERT_NE(frame, nullptr);
                     EXPECT_EQ(frame->w, 450 * 2);
                     EXPECT_EQ(frame->h, 330 * 2);
                 },
                 nullptr, &again);
    }
    EXPECT_TRUE(contains(again.str(), "ask-yes-no \"Quit?\" \"Are you sure?\" -> yes")) << again.str();
    EXPECT_EQ(Settings((run.work / "settings.ini").string()).get("desktop", "scale"), "3")
        << "the window's scale is kept, not the full screen's";
}

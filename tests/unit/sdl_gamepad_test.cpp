// The pad on its own: the bindings read from the settings file, and what the
// D-pad and the stick mean over time (times passed in, so nothing waits).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/sdl/gamepad.h"
#include "platform/sdl/settings.h"

using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
using A = PadAction;

// The name carries the process id, so test processes running side by side don't overwrite each
// other's file. The ofstream is a temporary that closes at the end of its statement, so the text
// is on disk before Settings opens the file.
Settings settingsWith(const std::string& text) {
    const fs::path file = fs::temp_directory_path() / ("pellam2-pad-settings-" + std::to_string(getpid()) + ".ini");
    std::ofstream(file) << text;
    Settings settings(file.string());
    // The file is gone before the object is returned, so what a test reads from it is what the
    // constructor took in.
    fs::remove(file);
    return settings;
}

// Flattens the bindings to one string in the order of rows(). Each pair is followed by a space,
// which is why the expected strings end in one. An unbound action prints "-", because SDL returns
// null for the invalid button and a null can't be appended to a string.
std::string bound(const PadBindings& b) {
    std::string out;
    for (const PadBindings::Row& r : PadBindings::rows()) {
        const SDL_GameControllerButton button = b.button(r.action);
        out += std::string(r.key) + "=" +
               (button == SDL_CONTROLLER_BUTTON_INVALID ? "-" : SDL_GameControllerGetStringForButton(button)) + " ";
    }
    return out;
}
}  // namespace

TEST(PadBindings, EachDamagedEntryFallsBackAloneWithOneLine) {
    struct Case {
        const char* file;
        const char* bound;
        std::vector<const char*> warnings;  // each a line of its own
    };
    // The whole section counts, not one entry at a time: swing=b with bomb=a is a valid swap,
    // while swing=b alone collides with bomb's default. Where two entries claim one button, as
    // with leftshoulder, swing keeps it and items falls back. A key given twice uses neither
    // value, so bomb returns to b. The same key under [keys] has no effect here.
    const Case cases[] = {
        {"", "swing=a bomb=b power=x items=y menu=start ", {}},
        {"[pad]\nswing=leftshoulder\nmenu=back\n", "swing=leftshoulder bomb=b power=x items=y menu=back ", {}},
        {"[pad]\nswing=b\nbomb=a\n", "swing=b bomb=a power=x items=y menu=start ", {}},
        // Onto another action's default: that action keeps its button.
        {"[pad]\nswing=b\n", "swing=a bomb=b power=x items=y menu=start ",
         {"[pad] swing: B is the button of Drop a bomb; the default is used"}},
        {"[pad]\nswing=banana\nbomb=rightshoulder\n", "swing=a bomb=rightshoulder power=x items=y menu=start ",
         {"[pad] swing: no button is called \"banana\"; the default is used"}},
        {"[pad]\npower=dpup\n", "swing=a bomb=b power=x items=y menu=start ",
         {"[pad] power: The D-pad moves Pellam; the default is used"}},
        {"[pad]\nswing=leftshoulder\nitems=leftshoulder\n", "swing=leftshoulder bomb=b power=x items=y menu=start ",
         {"[pad] items: Left shoulder is already taken by Swing the bat; the default is used"}},
        {"[pad]\nmenu=\nbomb=back\nbomb=guide\n", "swing=a bomb=b power=x items=y menu=start ",
         {"[pad] menu: no button is called \"\"", "[pad] bomb: given twice"}},
        {"[keys]\nswing=x\n[pad]\njump=a\n", "swing=a bomb=b power=x items=y menu=start ",
         {"[pad] jump: no such action, ignored"}},
    };
    for (const Case& c : cases) {
        std::ostringstream warnings;
        const PadBindings b = PadBindings::read(settingsWith(c.file), warnings);
        EXPECT_EQ(bound(b), c.bound) << c.file;
        const std::string said = warnings.str();
        // Counting newlines catches a surplus warning, which the substring search below would let
        // through.
        EXPECT_EQ(static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n')), c.warnings.size())
            << c.file << said;
        for (const char* w : c.warnings) EXPECT_NE(said.find(w), std::string::npos) << c.file << said;
    }
}

// What the settings screen does: a refusal that says whose the button is,
// and the choice kept in the file and read back.
TEST(PadBindings, BindRefusesTakenAndDpadButtonsAndIsKept) {
    // Starts from the defaults, so Power is on X and Swing on A. bind() answers with an empty
    // string on success and otherwise with the reason for the refusal.
    PadBindings b;
    EXPECT_EQ(b.bind(A::Power, SDL_CONTROLLER_BUTTON_A), "A is already taken by Swing the bat");
    EXPECT_EQ(b.bind(A::Power, SDL_CONTROLLER_BUTTON_DPAD_LEFT), "The D-pad moves Pellam");
    EXPECT_EQ(b.bind(A::Power, SDL_CONTROLLER_BUTTON_INVALID), "No such button");
    EXPECT_EQ(b.bind(A::Power, SDL_CONTROLLER_BUTTON_X), "") << "its own button again";
    EXPECT_EQ(b.bind(A::Power, SDL_CONTROLLER_BUTTON_PADDLE1), "");
    EXPECT_EQ(padButtonLabel(b.button(A::Power)), "Paddle1");
    // Starts with no entries, so the paddle1 read back below can only come from write().
    Settings kept = settingsWith("");
    b.write(kept);
    std::ostringstream warnings;
    EXPECT_EQ(bound(PadBindings::read(kept, warnings)), "swing=a bomb=b power=paddle1 items=y menu=start ");
    EXPECT_EQ(warnings.str(), "");
    b.resetToDefaults();
    EXPECT_EQ(bound(b), "swing=a bomb=b power=x items=y menu=start ");
}

namespace {
// A virtual pad, opened by a Gamepad that is fed hand-made events.
class PadOverTime : public ::testing::Test {
protected:
    // The driver is chosen before start(), since SDL reads the variable when its video part comes
    // up; the dummy driver needs no display.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(pad.start()) << SDL_GetError();
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        id = SDL_JoystickGetDeviceInstanceID(index);
        // Attaching the pad queues its device-added event. Handing the queue to the Gamepad is
        // what opens the pad, and the tests' own events count only once it is open.
        SDL_Event e;
        while (SDL_PollEvent(&e)) pad.event(e, 0);
        ASSERT_EQ(pad.padsOpen(), 1);
    }
    void TearDown() override {
        SDL_JoystickDetachVirtual(index);
        SDL_Quit();
    }
    // SDL reports one axis per event, so a stick position goes out as X and then Y, and the pad
    // passes through a state in between. From (30000, 0) to (17000, -30000) it first sees (17000,
    // 0), still right, and only then up. The results of both events are joined in that order.
    std::vector<PadInput> stick(int x, int y, Uint64 now) {
        std::vector<PadInput> out;
        for (auto [axis, value] : {std::pair{SDL_CONTROLLER_AXIS_LEFTX, x}, {SDL_CONTROLLER_AXIS_LEFTY, y}}) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.which = id;
            e.caxis.axis = static_cast<Uint8>(axis);
            e.caxis.value = static_cast<Sint16>(value);
            for (const PadInput& p : pad.event(e, now)) out.push_back(p);
        }
        return out;
    }
    std::vector<PadInput> button(SDL_GameControllerButton b, bool down, Uint64 now) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = id;
        e.cbutton.button = static_cast<Uint8>(b);
        return pad.event(e, now);
    }

    Gamepad pad;
    // The device index is what attaching and detaching use; events name the pad by its instance id
    // instead.
    int index = -1;
    SDL_JoystickID id = -1;
};

using Inputs = std::vector<PadInput>;
// The third member, left out here, stays false for a real press or release and is true for a
// repeat.
const PadInput kRightDown{A::Right, true}, kRightUp{A::Right, false};
}  // namespace

// Two thresholds are at work: a push starts at kPushed but ends only inside kDeadZone, so a stick
// wobbling between them neither steps again nor lets go.
TEST_F(PadOverTime, TheStickStepsOncePastItsDeadZoneThenRepeatsAsAHeldArrow) {
    EXPECT_EQ(stick(Gamepad::kPushed - 1, 0, 0), Inputs{}) << "a lean short of a push";
    EXPECT_EQ(stick(20000, 3000, 10), Inputs{kRightDown});
    EXPECT_EQ(stick(Gamepad::kDeadZone + 1, 0, 20), Inputs{}) << "easing off, still out of the dead zone";
    // The push came at 10 and the clock now reads 20, so 10 ms of the delay are used up. Easing
    // off at 20 did not restart it.
    EXPECT_EQ(pad.msUntilRepeat(20), static_cast<int>(Gamepad::kRepeatDelayMs) - 10);
    EXPECT_EQ(pad.due(10 + Gamepad::kRepeatDelayMs - 1), Inputs{});
    const Uint64 first = 10 + Gamepad::kRepeatDelayMs;
    EXPECT_EQ(pad.due(first), (Inputs{{A::Right, true, true}}));
    EXPECT_EQ(pad.due(first + Gamepad::kRepeatEveryMs - 1), Inputs{});
    // A process stalled for a second catches up with one repeat.
    EXPECT_EQ(pad.due(first + 1000), (Inputs{{A::Right, true, true}}));
    EXPECT_EQ(stick(Gamepad::kDeadZone - 1, 0, 2000), Inputs{kRightUp});
    // With no direction held there is nothing to wait for, which is reported as -1.
    EXPECT_EQ(pad.msUntilRepeat(2000), -1);
    EXPECT_EQ(pad.due(5000), Inputs{});
    // Each new push is a step of its own.
    EXPECT_EQ(stick(30000, 0, 5000), Inputs{kRightDown});
    // Swung round to up, harder than it still leans right.
    EXPECT_EQ(stick(17000, -30000, 5100), (Inputs{kRightUp, {A::Up, true}}));
    EXPECT_EQ(stick(-15000, -16000, 5200), Inputs{}) << "up still leans harder";
    EXPECT_EQ(stick(0, 0, 5300), (Inputs{{A::Up, false}}));
}

TEST_F(PadOverTime, TheLatestPushHoldsAndAPulledPadLetsGoOfAll) {
    EXPECT_EQ(stick(30000, 0, 0), Inputs{kRightDown});
    // The old direction is released before the new one is pressed, so two directions are never
    // down together. The repeat delay then starts afresh from 100.
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, 100), (Inputs{kRightUp, {A::Left, true}}));
    EXPECT_EQ(pad.msUntilRepeat(100), static_cast<int>(Gamepad::kRepeatDelayMs));
    // The stick still pushed takes its step again.
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, 200), (Inputs{{A::Left, false}, kRightDown}));
    // A stays down from here until the pad is removed, so its release is still owed at that point.
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A, true, 300), (Inputs{{A::Swing, true}}));
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A, true, 310), Inputs{}) << "no second press without a release";
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_START, true, 320), (Inputs{{A::Menu, true}}));
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_START, false, 330), (Inputs{{A::Menu, false}}));
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true, 340), Inputs{}) << "a button bound to nothing";

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = id;
    // Only what is still held gets a release: Swing and the stick's right. Menu was already let go
    // at 330 and isn't released twice.
    EXPECT_EQ(pad.event(removed, 400), (Inputs{{A::Swing, false}, kRightUp}));
    EXPECT_EQ(pad.padsOpen(), 0);
    EXPECT_EQ(pad.msUntilRepeat(400), -1);
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A, false, 500), Inputs{}) << "a pad no longer open";
}

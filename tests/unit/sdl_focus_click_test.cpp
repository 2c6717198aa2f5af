// A click that only brings the window to the front reaches nothing: the
// press that comes while the window is in the background, or at once after
// it got the focus. Every other click goes to the game as before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/focus_click.h"
#include "platform/sdl/recorder.h"
#include "sdl_events.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

TEST(SdlFocusClick, OnlyThePressThatBroughtTheWindowToTheFrontIsSwallowed) {
    enum Step { Lost, Gained, Click };
    struct Event {
        Step step;
        Uint32 at;  // ms
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<bool> swallowed;  // per click, press and release alike
    };
    const Uint32 soon = FocusClick::kFocusClickMs, late = FocusClick::kFocusClickMs + 1;
    const Case cases[] = {
        {"an ordinary click", {{Click, 5000}}, {false}},
        {"the first focus, then a click later", {{Gained, 1000}, {Click, 1000 + late}}, {false}},
        {"brought to the front by the click", {{Lost, 1000}, {Gained, 3000}, {Click, 3000}}, {true}},
        {"the window manager took its time", {{Lost, 1000}, {Gained, 3000}, {Click, 3000 + soon}}, {true}},
        {"back by the keyboard, a click later", {{Lost, 1000}, {Gained, 3000}, {Click, 3000 + late}}, {false}},
        {"only the one click", {{Lost, 1000}, {Gained, 3000}, {Click, 3000}, {Click, 3010}}, {true, false}},
        {"clicked while in the background (no window manager)", {{Lost, 1000}, {Click, 3000}, {Click, 3500}},
         {true, false}},
    };
    for (const Case& c : cases) {
        FocusClick focus;
        std::vector<bool> swallowed;
        for (const Event& e : c.events) {
            if (e.step == Click) {
                SDL_MouseButtonEvent b{};
                b.button = SDL_BUTTON_LEFT;
                b.timestamp = e.at;
                const bool press = focus.swallowPress(b);
                b.timestamp = e.at + 80;
                EXPECT_EQ(focus.swallowRelease(b), press) << c.what << ": the release goes with its press";
                swallowed.push_back(press);
            } else {
                SDL_WindowEvent w{};
                w.event = e.step == Lost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
                w.timestamp = e.at;
                focus.windowEvent(w);
            }
        }
        EXPECT_EQ(swallowed, c.swallowed) << c.what;
    }
}

// On the overworld a press on the bare background presses the status
// panel's background: the click that brought the window back does not, the
// next one does.
TEST(SdlFocusClickWindow, TheClickThatFocusesTheWindowDoesNotPressTheBackground) {
    fs::path work;
    ASSERT_TRUE(test::startDummyDesktop("focus-click", work)) << SDL_GetError();
    std::string record;
    {
        test::NewGameOnTheDesktop run(test::quietDesktop(work));
        ASSERT_TRUE(run.windowOpen) << SDL_GetError();
        constexpr int kBareX = 2, kBareY = 22;
        test::Script script;
        script.steps.push_back({100, [&] {
                                    if (!run.storyRead()) return false;
                                    test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                                    return true;
                                }});
        script.steps.push_back({200, [&] {
                                    // The window manager hands the focus over, then the click.
                                    test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                                    test::pushClick(kBareX, kBareY);
                                    return true;
                                }});
        script.steps.push_back({300, [&] {
                                    test::press(SDLK_F12);  // a key the game ignores, to mark the place
                                    test::pushClick(kBareX, kBareY);
                                    return true;
                                }});
        script.steps.push_back({200, [] {
                                    test::pushQuitFromTheOverworld();
                                    return true;
                                }});
        ASSERT_NE(SDL_AddTimer(script.steps[0].afterMs, &test::Script::tick, &script), 0) << SDL_GetError();
        EXPECT_EQ(run.desktop.run(run.game), 0);
        record = run.recording.str();
    }
    test::stopDummyDesktop();
    fs::remove_all(work);
    const std::size_t mark = record.find("key down 123");  // F12
    ASSERT_NE(mark, std::string::npos) << record;
    EXPECT_EQ(record.find("click background"), record.find("click background", mark))
        << "the focus click pressed the background:\n" << record;
    EXPECT_EQ(test::occurrences(record, "click background"), 1u) << "the ordinary click presses it:\n" << record;
}

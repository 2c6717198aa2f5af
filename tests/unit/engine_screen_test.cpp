/*
 * Drives the engine's screens through loading, hiding and unloading, and checks where keys, clicks
 * and timer ticks end up. Most tests share a fixture with two screens on one engine, whose host
 * writes a transcript of what it was asked to do; the tests compare that transcript and the
 * counters in the screens. The later tests cover caption clean-up, random numbers, time passing
 * inside modal calls, and screens that fail while being built.
 */
#include <gtest/gtest.h>

#include "engine/keys.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;

namespace {
// The order matters: the engine needs the host and the screens need the engine, and destruction
// runs backwards, so the screens go before the engine they were built on.
struct ScreenFixture : ::testing::Test {
    test::RecordingHost rec;
    Engine engine{rec.host};
    test::TestScreen a{engine, "frmA"};
    test::TestScreen b{engine, "frmB"};
};
}  // namespace

TEST_F(ScreenFixture, ShowLoadsOnceHideKeepsUnloadForgets) {
    engine.show(a);
    engine.show(a);
    EXPECT_EQ(a.loads, 1);
    engine.hide(a);
    EXPECT_TRUE(a.loaded());
    EXPECT_FALSE(a.visible());
    engine.show(a);
    EXPECT_EQ(a.loads, 1);
    engine.unload(a);
    engine.show(a);
    EXPECT_EQ(a.loads, 2);
    // The second show loads nothing but is still passed on to the host, hence two equal lines at
    // the start.
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"show frmA", "show frmA", "hide frmA", "show frmA", "unload frmA",
                                                     "show frmA"}));
}

TEST_F(ScreenFixture, UnloadStopsTimersClearsCellsAndKeepsVariables) {
    std::int16_t counter = 0;
    a.declare("Counter", counter);
    // The 100 ms interval and the enabled flag given here are the timer's design, which a later
    // load restores.
    Timer& t = a.makeTimer(100, true);
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    TemplateId wall = a.templates.add("wall", "frmA/wall");
    engine.show(a);
    a.grid.place(3, wall);
    counter = 7;
    engine.unload(a);
    // Long enough for ten ticks, had the timer survived the unload.
    engine.advance(1000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(a.grid.picture(3), nullptr);
    EXPECT_EQ(counter, 7);
    engine.show(a);  // the design setting starts the timer again
    engine.advance(100);
    EXPECT_EQ(ticks, 1);
}

TEST_F(ScreenFixture, ControlsAndMenusReturnToTheirDesignOnTheNextLoad) {
    // What is set before the first show acts as the design. The reference stays usable across
    // unload and reload, since the control is reset in place.
    Control& label = a.add({.name = "lbl", .caption = "design"});
    a.menus = {{.name = "mnu", .caption = "&Menu", .visible = true}};
    engine.show(a);
    label.caption = "changed";
    label.visible = false;
    a.menus[0].visible = false;
    a.window.width = 1234;
    engine.unload(a);
    engine.show(a);
    EXPECT_EQ(label.caption, "design");
    EXPECT_TRUE(label.visible);
    EXPECT_TRUE(a.menus[0].visible);
    // Checks only that the changed width is gone, not which width replaces it.
    EXPECT_NE(a.window.width, 1234);
}

TEST_F(ScreenFixture, ALoadStepThatUnloadsItsScreenLeavesItHidden) {
    // Runs inside show(a), so the screen vanishes while its own show is still under way. When the
    // outer show resumes it must not make a active again, or b would lose the keyboard.
    a.loadStep = [&] {
        engine.unload(a);
        engine.show(b);
    };
    engine.show(a);
    EXPECT_FALSE(a.loaded());
    EXPECT_EQ(engine.active(), &b);
    // The host hears of frmA before the load step runs, so its show line precedes the unload.
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"show frmA", "unload frmA", "show frmB"}));
}

TEST_F(ScreenFixture, TheKeyboardTargetMovesWithShowHideAndUnload) {
    engine.show(a);
    engine.show(b);
    EXPECT_EQ(engine.active(), &b);
    EXPECT_EQ(a.focusLost, 1);
    engine.hide(b);
    EXPECT_EQ(engine.active(), &a);
    // Gained once when it was shown and once more when b was hidden.
    EXPECT_EQ(a.focusGained, 2);
    engine.unload(a);
    // The target does not fall to b, because b is hidden.
    EXPECT_EQ(engine.active(), nullptr);
    engine.keyDown(key::Up, 0);  // nobody to receive it: nothing happens
}

TEST_F(ScreenFixture, ShortcutsReachMenuItemsEvenHiddenOnesAndSkipTheKeyHandler) {
    int console = 0, newGame = 0;
    a.menus = {{.name = "mnuGame",
                .caption = "&Game",
                .items = {{.name = "new", .caption = "&New Game", .shortcut = "F2", .onClick = [&] { ++newGame; }},
                          {.name = "console",
                           .caption = "&Console",
                           .shortcut = "Ctrl+Z",
                           .visible = false,
                           .onClick = [&] { ++console; }}}}};
    engine.show(a);
    // Key codes of the function keys are consecutive, so this is F2.
    engine.keyDown(key::F1 + 1, 0);
    engine.keyDown(key::Z, key::CtrlMask);
    // Without Ctrl the key matches no shortcut and goes to the screen's key handler, the only one
    // of the three presses to get there.
    engine.keyDown(key::Z, 0);
    EXPECT_EQ(newGame, 1);
    EXPECT_EQ(console, 1);
    EXPECT_EQ(a.keysDown, (std::vector<int>{key::Z}));
    // The item is named by its caption without the access mark, and being hidden does not stop it
    // from running.
    EXPECT_TRUE(engine.chooseMenu("Console"));
    EXPECT_EQ(console, 2);
    EXPECT_FALSE(engine.chooseMenu("Game"));  // a menu title is not an item
}

TEST_F(ScreenFixture, EnterPressesTheDefaultButtonEscTheCancelButton) {
    int ok = 0, cancel = 0;
    a.add({.name = "cmdOK", .kind = ControlKind::Button, .isDefault = true, .onClick = [&] { ++ok; }});
    a.add({.name = "cmdCancel", .kind = ControlKind::Button, .isCancel = true, .onClick = [&] { ++cancel; }});
    engine.show(a);
    engine.keyDown(key::Enter, 0);
    engine.keyDown(key::Esc, 0);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
    // Keys taken by a default or cancel button never reach the key handler.
    EXPECT_TRUE(a.keysDown.empty());
}

TEST_F(ScreenFixture, ClicksReachOnlyVisibleControlsOfTheActiveScreen) {
    int clicks = 0;
    Control& pic = a.add({.name = "pic", .kind = ControlKind::Image, .onClick = [&] { ++clicks; }});
    engine.show(a);
    EXPECT_TRUE(engine.click("pic"));
    pic.visible = false;
    EXPECT_FALSE(engine.click("pic"));
    EXPECT_FALSE(engine.click("nothing"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenFixture, TwoClicksOnOneControlInQuickSuccessionAreADoubleClick) {
    int doubles = 0;
    a.add({.name = "pic", .kind = ControlKind::Image, .onDoubleClick = [&] { ++doubles; }});
    a.add({.name = "other", .kind = ControlKind::Image});
    engine.show(a);
    engine.click("pic");
    EXPECT_EQ(doubles, 0);  // one click is only a click
    // The limit is inclusive: a second click after exactly kDoubleClickMs still makes a pair, one
    // millisecond more does not.
    engine.advance(Engine::kDoubleClickMs);
    engine.click("pic");
    EXPECT_EQ(doubles, 1);
    engine.click("pic");  // a third click starts a new pair
    EXPECT_EQ(doubles, 1);
    engine.advance(Engine::kDoubleClickMs + 1);
    engine.click("pic");  // too slow
    // The slow click before this one opens a new pair, so without a click elsewhere the next one
    // on pic would complete it.
    engine.click("other");
    engine.click("pic");  // another control came between
    EXPECT_EQ(doubles, 1);
}

TEST_F(ScreenFixture, PopupMenusOfferVisibleItemsAndRunTheChoice) {
    std::string chosen;
    a.menus = {{.name = "mnubuy",
                .caption = "Buy",
                .visible = false,
                .items = {{.name = "a", .caption = "&Map - ($ 10)", .onClick = [&] { chosen = "map"; }},
                          {.name = "b", .caption = "&Hidden", .visible = false},
                          {.name = "c", .caption = "&Snow Dust - ($ 35)", .onClick = [&] { chosen = "dust"; }}}}};
    engine.show(a);
    // Answers are used in the order queued: the first popup picks an item, the second is
    // dismissed. The hidden item is not offered, so Snow Dust is index 1 for the host but index 2
    // in the menu, and the engine has to map it back.
    rec.fake.queueMenu("Snow Dust - ($ 35)");
    rec.fake.queueMenu(std::nullopt);
    engine.popup(a, "mnubuy", {0, 0});
    EXPECT_EQ(chosen, "dust");
    chosen.clear();
    engine.popup(a, "mnubuy", {0, 0});
    EXPECT_EQ(chosen, "");
    auto lines = rec.lines();
    EXPECT_EQ(lines.at(1), "popup mnubuy \"Map - ($ 10)\" \"Snow Dust - ($ 35)\" -> \"Snow Dust - ($ 35)\"");
    EXPECT_EQ(lines.at(2), "popup mnubuy \"Map - ($ 10)\" \"Snow Dust - ($ 35)\" -> none");
}

TEST(PlainCaption, DropsAccessMarksAndTrailingDots) {
    struct Case {
        const char* caption;
        const char* plain;
    } cases[] = {{"&New Game", "New Game"},
                 {"&Exit to main menu...", "Exit to main menu"},
                 {"Game &Progress", "Game Progress"},
                 {"Fish && Chips", "Fish & Chips"},
                 {"...", ""}};
    // A doubled mark stands for one literal '&', and a caption made only of dots comes out empty.
    for (const Case& c : cases) EXPECT_EQ(plainCaption(c.caption), c.plain) << c.caption;
}

TEST(Random, ForcedFractionsComeFirstAndReseedingReplays) {
    Random r(42);
    r.force(0.25);
    // The forced fraction is scaled like a drawn one: 0.25 of 100 gives 25.
    EXPECT_EQ(r.whole(100), 25);
    double first = r.fraction();
    // Equal values here also show that the forced fraction used up no draw: first was the
    // generator's first number after seeding with 42.
    r.reseed(42);
    EXPECT_EQ(r.fraction(), first);
    r.reseedFromClock();
    Random again(42);
    again.fraction();
    again.reseedFromClock();
    // Both generators have the same history, seed 42 and one draw, so reseeding from the clock
    // must give both the same next number.
    EXPECT_EQ(r.fraction(), again.fraction());
    for (int i = 0; i < 1000; ++i) {
        double f = r.fraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
}

namespace {
// A host whose dialogs let time pass, as a careless nested loop might.
struct TickingHost : test::FakeHost {
    // Set after construction, because the engine needs its host first; the dialogs below must not
    // run before that.
    Engine* engine = nullptr;
    void showMessage(const std::string&, const std::string&, MessageIcon) override { engine->advance(5000); }
    void pause(int) override { engine->advance(5000); }
};
}  // namespace

TEST(ModalCalls, NoTimerFiresUnderADialogOrAPauseAndNoneCatchesUp) {
    TickingHost host;
    Engine engine(host);
    host.engine = &engine;
    test::TestScreen screen(engine);
    Timer& t = screen.makeTimer(100, true);
    int ticks = 0;
    // The box lets 5000 ms pass inside the tick. If timers ran there, this handler would be
    // entered again from within itself.
    t.onTick = [&] {
        ++ticks;
        engine.message("under a box");
    };
    engine.show(screen);
    engine.advance(100);
    EXPECT_EQ(ticks, 1);
    engine.pause(500);
    EXPECT_EQ(ticks, 1);
    // The time spent in the box and the pause does not count towards the interval: a full 100 ms
    // is still needed, so 99 gives nothing and one more ticks.
    engine.advance(99);
    EXPECT_EQ(ticks, 1);
    engine.advance(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(engine.inModalCall());
}

namespace {
// A screen that keeps a handle to a control it never declared.
struct MisspeltScreen : test::TestScreen {
    Control& shape;
    // The comma expression adds Shape1 first, so the lookup of Shape9 fails on a screen that does
    // have a control.
    explicit MisspeltScreen(Engine& e)
        : TestScreen(e, "frmMisspelt"), shape((add({.name = "Shape1"}), require("Shape9"))) {}
};
}  // namespace

TEST(Handles, AnUndeclaredNameFailsWhenTheScreenIsBuilt) {
    test::RecordingHost rec;
    Engine engine{rec.host};
    try {
        MisspeltScreen screen(engine);
        FAIL() << "built a screen with a handle to nothing";
    } catch (const std::logic_error& e) {
        // The message has to name both the screen and the missing control, so that the misspelling
        // can be found from the text alone.
        EXPECT_NE(std::string(e.what()).find("frmMisspelt"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"Shape9\""), std::string::npos) << e.what();
    }
    // The base screen was complete when the lookup threw, so its destructor ran during unwinding
    // and the engine no longer finds it.
    EXPECT_EQ(engine.find("frmMisspelt"), nullptr);  // the half-built screen is not left behind
}

// What every screen may rely on: its design is what it declared when built,
// an unloaded screen runs nothing, and a handler may replace or unload itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "shell/progress_screen.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;

// The captions set before the first show are lost after an unload and reload. Had the design been
// taken at the first load, they would have become the design and come back instead of "OK" and
// "Progress".
TEST(Design, IsTakenWhenTheScreensAreBuiltNotAtTheFirstLoad) {
    test::RecordingHost rec;
    Game game{rec.host};
    Screen& prog = game.frmprog();
    Control& ok = prog.require("Command1");
    ok.caption = "set before the first show";
    prog.window.caption = "set before the first show";
    game.engine().show(prog);
    game.engine().unload(prog);
    game.engine().show(prog);
    EXPECT_EQ(ok.caption, "OK");
    EXPECT_EQ(prog.window.caption, "Progress");
}

// The second takeDesign comes after the caption was changed to "later". It must be ignored, or the
// reload would restore "later".
TEST(Design, TakingItAgainChangesNothing) {
    test::RecordingHost rec;
    Engine engine{rec.host};
    test::TestScreen screen{engine};
    Control& label = screen.add({.name = "lbl", .caption = "design"});
    engine.takeDesigns();
    label.caption = "later";
    screen.takeDesign();
    engine.show(screen);
    engine.unload(screen);
    engine.show(screen);
    EXPECT_EQ(label.caption, "design");
}

namespace {
// Whether the handler that is running still exists: its captured witness
// says so from its destructor.
bool gWitnessAlive = false;
// Held through a shared_ptr in a handler's captures, so copies of the handler share one witness
// and the flag drops when the last copy is destroyed.
struct Witness {
    Witness() { gWitnessAlive = true; }
    ~Witness() { gWitnessAlive = false; }
};

// The ways an event reaches a handler of a screen.
enum class Trigger { TimerTick, Done, Status, Click, MenuBar, Popup };
// Tests loop over this list, so a new trigger needs an entry here, a name in nameOf and a case in
// both slot and fire.
const Trigger kTriggers[] = {Trigger::TimerTick, Trigger::Done,    Trigger::Status,
                             Trigger::Click,     Trigger::MenuBar, Trigger::Popup};
const char* nameOf(Trigger t) {
    // Indexed by the enum value, so the names must stay in the order of Trigger.
    static const char* const names[] = {"timer tick", "Done", "status", "click", "menu bar", "popup menu"};
    return names[static_cast<int>(t)];
}

// One loaded screen with two timers and two channels. The theme channel and ticker raise the
// events under test, while other and jingle stay idle unless a handler starts them, so their
// counters reveal anything that ran when it should not. The members are built in order: the screen
// needs the engine, and the references point into the screen.
struct Contract : ::testing::Test {
    test::RecordingHost rec{{"MIDI/Tune.MID"}};
    Engine engine{rec.host};
    test::TestScreen screen{engine};
    Timer& ticker = screen.makeTimer(100, false);
    Timer& other = screen.makeTimer(50, false);
    MusicChannel& theme = screen.makeChannel("theme");
    MusicChannel& jingle = screen.makeChannel("jingle");
    int otherTicks = 0, jingleDone = 0, jingleStatus = 0;

    Contract() {
        screen.add({.name = "btn", .kind = ControlKind::Button});
        screen.menus = {{.name = "mnuGame", .caption = "&Game", .items = {{.name = "go", .caption = "&Go"}}},
                        {.name = "mnuPop", .caption = "Pop", .visible = false, .items = {{.name = "pick", .caption = "&Pick"}}}};
        // Comes after the button and menus are added, so that they belong to the design a reload
        // brings back.
        engine.takeDesigns();
        theme.fileName = jingle.fileName = "MIDI/tune.mid";
        other.onTick = [this] { ++otherTicks; };
        jingle.onDone = [this] { ++jingleDone; };
        jingle.onStatus = [this] { ++jingleStatus; };
        engine.show(screen);
    }

    // Returns the stored handler by reference, so a test can install one and a running handler can
    // overwrite itself through the same call.
    std::function<void()>& slot(Trigger t) {
        switch (t) {
            case Trigger::TimerTick: return ticker.onTick;
            case Trigger::Done: return theme.onDone;
            case Trigger::Status: return theme.onStatus;
            case Trigger::Click: return screen.require("btn").onClick;
            case Trigger::MenuBar: return screen.menus[0].items[0].onClick;
            case Trigger::Popup: return screen.menus[1].items[0].onClick;
        }
        // Reached only with a value outside the enum; the switch returns for each named trigger.
        throw std::logic_error("no such trigger");
    }

    // Raises the event through the engine or channel rather than calling the slot, so the code
    // that invokes handlers is what gets tested. Each case first sets up what its event needs: a
    // started timer, or a channel that is open and playing.
    void fire(Trigger t) {
        switch (t) {
            case Trigger::TimerTick:
                ticker.start();
                // Exactly one interval of ticker, so it fires once.
                engine.advance(100);
                break;
            case Trigger::Done:
                theme.open();
                theme.play();
                theme.reachedEnd();
                break;
            case Trigger::Status:
                theme.open();
                theme.play();
                // The first status report is due one second after play.
                engine.advance(1000);
                break;
            case Trigger::Click: engine.click("btn"); break;
            case Trigger::MenuBar: engine.chooseMenu("Go"); break;
            case Trigger::Popup:
                // The answer has to be queued before popup, which takes it during the call.
                rec.fake.queueMenu("Pick");
                engine.popup(screen, "mnuPop", {0, 0});
                break;
        }
    }

    // The lines written since the last call, each ended by a line break.
    std::string transcript() {
        std::string s;
        for (const std::string& line : rec.lines()) s += line + "\n";
        return s;
    }
};
}  // namespace

// Whatever invokes a handler must run a copy of it. The handler clears its own slot, which
// destroys the stored function; with no copy, its captures would be gone while it still runs.
// Afterwards the copy must be released too, so the witness ends dead.
TEST_F(Contract, AHandlerThatReplacesItselfRunsToItsEnd) {
    for (Trigger t : kTriggers) {
        bool aliveAfterwards = false;
        int runs = 0;
        std::function<void()>& handler = slot(t);
        // The shared_ptr keeps the function copyable without creating a second Witness, whose
        // destructor would clear the flag too early.
        handler = [this, t, &aliveAfterwards, &runs, w = std::make_shared<Witness>()] {
            ++runs;
            slot(t) = nullptr;  // drops the only other owner of the witness
            aliveAfterwards = gWitnessAlive;
        };
        fire(t);
        EXPECT_EQ(runs, 1) << nameOf(t);
        EXPECT_TRUE(aliveAfterwards) << nameOf(t) << ": the running handler was destroyed under it";
        EXPECT_FALSE(gWitnessAlive) << nameOf(t) << ": the copy is let go afterwards";
        // Leaves the shared objects idle for the next trigger: the status round ends with theme
        // still playing, the timer round with ticker still running.
        theme.close();
        ticker.stop();
    }
}

// After the unload the handler goes on running and tries to start two timers and a channel. All of
// these calls must be refused, however the handler was reached.
TEST_F(Contract, AHandlerThatUnloadsItsScreenThenStartsThingsStartsNothing) {
    for (Trigger t : kTriggers) {
        // Loads the screen again, since the handler of the previous round unloaded it.
        engine.show(screen);
        slot(t) = [this] {
            engine.unload(screen);
            other.start();
            ticker.start();
            jingle.open();
            jingle.play();
        };
        // Drops the lines of the show and of earlier rounds.
        transcript();
        fire(t);
        const std::string after = transcript();
        EXPECT_FALSE(screen.loaded()) << nameOf(t);
        // Looks only at what follows the unload, because music lines before it are legitimate:
        // fire itself opens and plays theme for Done and Status.
        const std::string tail = after.substr(after.find("unload frmtest"));
        EXPECT_EQ(tail.find("music jingle"), std::string::npos) << nameOf(t) << " started music:\n" << after;
        EXPECT_FALSE(other.enabled() || ticker.enabled()) << nameOf(t);
        EXPECT_FALSE(jingle.isPlaying()) << nameOf(t);
        EXPECT_NE(jingle.error(), 0) << nameOf(t);
        // Long enough for many 50 ms ticks and several status reports, had anything been started.
        engine.advance(5000);
        jingle.reachedEnd();
        EXPECT_EQ(otherTicks, 0) << nameOf(t);
        EXPECT_EQ(jingleDone + jingleStatus, 0) << nameOf(t);
        EXPECT_EQ(engine.clock().untilNextDue(), -1) << nameOf(t) << ": a timer of an unloaded screen is due";
        slot(t) = nullptr;
    }
}

// The timer is enabled by design and is started explicitly, yet must stay silent because its
// screen was never loaded. The refused open writes no line and leaves the channel unopened, so
// play reports kMusicNotOpen.
TEST_F(Contract, NothingOfAScreenNeverLoadedStartsTicksOrPlays) {
    test::TestScreen idle{engine, "frmidle"};
    Timer& t = idle.makeTimer(100, true);
    MusicChannel& ch = idle.makeChannel("idle");
    int ticks = 0, done = 0;
    t.onTick = [&] { ++ticks; };
    ch.onDone = [&] { ++done; };
    ch.fileName = "MIDI/tune.mid";
    transcript();
    t.start();
    ch.open();
    ch.play();
    ch.reachedEnd();
    engine.advance(1000);
    EXPECT_EQ(ticks + done, 0);
    EXPECT_EQ(transcript(), "");
    EXPECT_EQ(ch.error(), kMusicNotOpen);
}

// Opening a playing channel first ends the old tune and raises Done, then looks at what the
// handler left behind. If the handler reopened the channel or unloaded the screen, the outer open
// must not open it again. The replay case shows this: its transcript has a single open line, the
// one from the handler.
TEST_F(Contract, OpenRaisesDoneOnlyOnAPlayingChannelAndBeforeItOpens) {
    struct Case {
        const char* name;
        // State the setup brings the channel to before the open under test.
        bool opened, playing;
        const char* doneHandler;  // what the Done handler does
        const char* transcript;   // after the setup
    };
    const Case cases[] = {
        {"closed", false, false, "", "music theme open MIDI/tune.mid\n"},
        {"open, not playing", true, false, "", "music theme open MIDI/tune.mid\n"},
        {"playing", true, true, "", "music-done theme\nmusic theme open MIDI/tune.mid\n"},
        {"playing, Done plays again", true, true, "replay",
         "music-done theme\nmusic theme close\nmusic theme open MIDI/tune.mid\nmusic theme play\n"},
        {"playing, Done unloads", true, true, "unload", "music-done theme\nunload frmtest\n"},
    };
    for (const Case& c : cases) {
        engine.show(screen);
        // Undoes the previous case, which may have left theme open or playing. The handler was
        // cleared at the end of that case, so this close counts no Done.
        theme.close();
        int done = 0;
        const std::string what = c.doneHandler;
        theme.onDone = [&, what] {
            ++done;
            if (what == "replay") {
                // The channel has already stopped playing when Done runs, so this close does not
                // raise Done again and the count stays at one.
                theme.close();
                theme.open();
                theme.play();
            }
            if (what == "unload") engine.unload(screen);
        };
        if (c.opened) theme.open();
        if (c.playing) theme.play();
        transcript();
        theme.open();
        EXPECT_EQ(done, c.playing ? 1 : 0) << c.name;
        EXPECT_EQ(transcript(), c.transcript) << c.name;
        // Opening does not start the tune, so only the handler that calls play leaves the channel
        // playing.
        EXPECT_EQ(theme.isPlaying(), what == "replay") << c.name;
        theme.onDone = nullptr;
    }
}

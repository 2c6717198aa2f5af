/*
 * Drives a GameClock by hand and checks when its timers fire. Each test binds Timer objects to a
 * clock, sets onTick, arms them with start or resetToDesign, and moves time with advance, which
 * runs the ticks that fall due on the way. No real time passes, so the counts are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"

using pellam::engine::GameClock;
using pellam::engine::Timer;

// Due times are 16, 32 and so on up to 160, and a tick due exactly where the advance ends still
// runs, which gives ten.
TEST(GameClock, IntervalsBelowSixteenMillisecondsRunAtSixteen) {
    GameClock clock;
    Timer t(clock, 1, false);
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    t.start();
    clock.advance(160);
    EXPECT_EQ(ticks, 10);
}

// The start order c, b, a must not matter: b is re-armed at 50 for 100 and still runs between a
// and c. Inside a handler now() is the due time, not the end of the advance, hence b@50.
TEST(GameClock, FiresInDueOrderWithTiesInCreationOrder) {
    GameClock clock;
    std::vector<std::string> fired;
    Timer a(clock, 100, false), b(clock, 50, false), c(clock, 100, false);
    a.onTick = [&] { fired.push_back("a@" + std::to_string(clock.now())); };
    b.onTick = [&] { fired.push_back("b@" + std::to_string(clock.now())); };
    c.onTick = [&] { fired.push_back("c@" + std::to_string(clock.now())); };
    c.start();
    b.start();
    a.start();
    clock.advance(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"b@50", "a@100", "b@100", "c@100"}));
}

TEST(GameClock, StoppedTimersDoNotFireAndRestartCountsFromNow) {
    GameClock clock;
    Timer t(clock, 100, false);
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    t.start();
    clock.advance(90);
    t.stop();
    clock.advance(500);
    EXPECT_EQ(ticks, 0);
    t.start();
    clock.advance(99);
    EXPECT_EQ(ticks, 0);
    clock.advance(1);
    EXPECT_EQ(ticks, 1);
}

TEST(GameClock, ChangingTheIntervalRestartsTheCount) {
    GameClock clock;
    Timer t(clock, 100, true);
    // Arms the timer, because its last constructor argument makes it enabled by design.
    t.resetToDesign();
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    clock.advance(60);
    // Setting the same value also restarts the count: due moves from 100 to 160, so 120 is silent
    // and 160 ticks.
    t.setInterval(100);
    clock.advance(60);
    EXPECT_EQ(ticks, 0);
    clock.advance(40);
    EXPECT_EQ(ticks, 1);
}

TEST(GameClock, ATickThatStopsAnotherTimerDueAtTheSameTimeWins) {
    GameClock clock;
    Timer first(clock, 50, false), second(clock, 50, false);
    int secondTicks = 0;
    first.onTick = [&] { second.stop(); };
    second.onTick = [&] { ++secondTicks; };
    first.start();
    second.start();
    clock.advance(200);
    EXPECT_EQ(secondTicks, 0);
}

TEST(GameClock, ReportsTimeUntilTheNextTimerIsDue) {
    GameClock clock;
    Timer t(clock, 250, false);
    // -1 means that no timer is running.
    EXPECT_EQ(clock.untilNextDue(), -1);
    t.start();
    clock.advance(100);
    EXPECT_EQ(clock.untilNextDue(), 150);
}

// A host whose screen stood still may sleep past the 16 ms ticks to the next
// slower timer; the ticks it skipped then all run when the clock catches up.
TEST(GameClock, TheFloorTimersCanBeSkippedWhenAskingWhatIsDue) {
    GameClock clock;
    Timer fast(clock, 1, false), slow(clock, 100, false);
    int fastTicks = 0;
    fast.onTick = [&] { ++fastTicks; };
    fast.start();
    EXPECT_EQ(clock.untilNextDue(true), -1);
    slow.start();
    EXPECT_EQ(clock.untilNextDue(), 16);
    EXPECT_EQ(clock.untilNextDue(true), 100);
    clock.advance(100);
    // 100 / 16 leaves six whole intervals, the last ending at 96.
    EXPECT_EQ(fastTicks, 6);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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

// A timer whose screen is gone (its `live` flag down while it still runs)
// is passed over: it neither fires nor holds up the timers due after it.
TEST(GameClock, ATimerOfAnUnloadedScreenHoldsUpNoOther) {
    GameClock clock;
    bool live = true;
    Timer gone(clock, 50, false, &live), other(clock, 100, false);
    std::vector<std::string> fired;
    gone.onTick = [&] { fired.push_back("gone@" + std::to_string(clock.now())); };
    other.onTick = [&] { fired.push_back("other@" + std::to_string(clock.now())); };
    gone.start();
    other.start();
    live = false;
    EXPECT_EQ(clock.untilNextDue(), 100);
    clock.advance(200);
    EXPECT_EQ(fired, (std::vector<std::string>{"other@100", "other@200"}));
    live = true;  // due long ago: it fires at once, then keeps its interval
    clock.advance(50);
    EXPECT_EQ(fired, (std::vector<std::string>{"other@100", "other@200", "gone@200", "gone@250"}));
    EXPECT_EQ(clock.untilNextDue(), 50);
}

namespace {
// The clock's rule written the plain way: of the running timers due by the
// target, the earliest fires, ties in creation order.
struct PlainClock {
    struct T {
        int interval;
        bool enabled = false;
        std::int64_t due = 0;
    };
    std::vector<T> timers;
    std::int64_t now = 0;
    static int step(int interval) { return interval < 16 ? 16 : interval; }
    void setEnabled(int i, bool on) {
        if (on && !timers[i].enabled) timers[i].due = now + step(timers[i].interval);
        timers[i].enabled = on;
    }
    void setInterval(int i, int ms) {
        timers[i].interval = ms;
        if (timers[i].enabled) timers[i].due = now + step(ms);
    }
    template <class OnTick>
    void advance(std::int64_t ms, OnTick onTick) {
        const std::int64_t target = now + ms;
        for (;;) {
            int best = -1;
            for (int i = 0; i < static_cast<int>(timers.size()); ++i) {
                const T& t = timers[i];
                if (!t.enabled || t.interval <= 0 || t.due > target) continue;
                if (best < 0 || t.due < timers[best].due) best = i;
            }
            if (best < 0) break;
            now = std::max(now, timers[best].due);
            timers[best].due = now + step(timers[best].interval);
            onTick(best);
        }
        now = target;
    }
};

// What a tick does to the timers, drawn from a fixed sequence: the same for
// both clocks as long as they fire in the same order.
struct Moves {
    unsigned state = 12345;
    int draw(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    }
};
constexpr int kIntervals[] = {0, 1, 16, 17, 50, 100, 250};
}  // namespace

// Handlers that start, stop and retime timers (themselves among them) keep
// the firing order of the plain rule, ties included.
TEST(GameClock, FiresInTheOrderOfThePlainRuleWhateverTheHandlersDo) {
    const int designs[] = {1, 16, 50, 100, 100, 250, 0};
    GameClock clock;
    std::vector<std::unique_ptr<Timer>> timers;
    PlainClock plain;
    for (int ms : designs) {
        timers.push_back(std::make_unique<Timer>(clock, ms, false));
        plain.timers.push_back({ms});
    }
    Moves realMoves, plainMoves;
    auto act = [](Moves& m, auto setEnabled, auto setInterval) {
        const int target = m.draw(7);
        switch (m.draw(5)) {
            case 0:
            case 1: setEnabled(target, true); break;
            case 2: setEnabled(target, false); break;
            case 3: setInterval(target, kIntervals[m.draw(7)]); break;
            default: break;
        }
    };
    std::vector<std::string> real, planned;
    for (int i = 0; i < 7; ++i)
        timers[i]->onTick = [&, i] {
            real.push_back(std::to_string(i) + "@" + std::to_string(clock.now()));
            act(realMoves, [&](int t, bool on) { timers[t]->setEnabled(on); },
                [&](int t, int ms) { timers[t]->setInterval(ms); });
        };
    for (int i = 0; i < 6; ++i) {
        timers[i]->start();
        plain.setEnabled(i, true);
    }
    Moves realRounds, plainRounds;  // between the ticks, as a player's keys would
    for (int round = 0; round < 400; ++round) {
        act(realRounds, [&](int t, bool on) { timers[t]->setEnabled(on); },
            [&](int t, int ms) { timers[t]->setInterval(ms); });
        act(plainRounds, [&](int t, bool on) { plain.setEnabled(t, on); },
            [&](int t, int interval) { plain.setInterval(t, interval); });
        const int ms = (round * 37) % 130;
        clock.advance(ms);
        plain.advance(ms, [&](int i) {
            planned.push_back(std::to_string(i) + "@" + std::to_string(plain.now));
            act(plainMoves, [&](int t, bool on) { plain.setEnabled(t, on); },
                [&](int t, int interval) { plain.setInterval(t, interval); });
        });
        ASSERT_EQ(real, planned) << "round " << round;
        ASSERT_EQ(clock.untilNextDue() < 0, std::none_of(plain.timers.begin(), plain.timers.end(), [](const auto& t) {
                      return t.enabled && t.interval > 0;
                  }));
    }
    EXPECT_GT(real.size(), 1000u);
}

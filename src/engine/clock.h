#pragma once
// The game clock. The host only says how much time has passed; the clock
// fires every timer that falls due, in due order, ties in creation order.
// Nothing advances it during a modal dialog or a pause, so no timer fires
// under a dialog and none catches up afterwards.
#include <cstdint>
#include <functional>
#include <vector>

namespace pellam::engine {

class GameClock;

// The timers' resolution: a timer asked for a shorter interval ticks every this many ms.
inline constexpr int kTimerFloorMs = 16;

class Timer {
public:
    // `live`, when given, is the owner's "loaded" flag: while it is false the
    // timer neither ticks nor starts.
    Timer(GameClock& clock, int intervalMs, bool enabledAtLoad, const bool* live = nullptr);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }

    int interval() const { return interval_; }
    // Changing the interval of a running timer restarts its count.
    void setInterval(int ms);

    // The design-time state a screen's load step gives back.
    void resetToDesign();

    std::function<void()> onTick;

private:
    friend class GameClock;
    int effectiveInterval() const { return interval_ < kTimerFloorMs ? kTimerFloorMs : interval_; }
    bool live() const { return !live_ || *live_; }
    void schedule();
    // In the clock's queue exactly while enabled with an interval above 0.
    bool queued() const { return enabled_ && interval_ > 0; }

    GameClock& clock_;
    int interval_;
    int designInterval_;
    bool enabled_ = false;
    bool enabledAtLoad_;
    const bool* live_;
    std::int64_t due_ = 0;
    std::uint64_t order_ = 0;
};

class GameClock {
public:
    std::int64_t now() const { return now_; }
    // Moves time forward by ms, firing every timer due on the way.
    void advance(std::int64_t ms);
    // Time until the next timer falls due, or -1 when none is running. With
    // `skipFloor`, timers that run at the floor interval are passed over: a
    // host whose last ticks changed nothing on screen may let them catch up
    // in one go at the next slower timer (the game sees the same ticks).
    std::int64_t untilNextDue(bool skipFloor = false) const;

private:
    friend class Timer;
    void add(Timer* t) { t->order_ = nextOrder_++; }
    // A timer leaves the queue before its due time, interval or state
    // changes, and comes back after, in its place.
    void unqueue(Timer* t);
    void queue(Timer* t);
    // By due time, ties in creation order.
    static bool firesBefore(const Timer* a, const Timer* b);
    // The queue's first live timer due by `limit`, or its end.
    std::vector<Timer*>::iterator nextDue(std::int64_t limit);

    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    // The timers that may fire, in the order they would: by due time, ties
    // in creation order. A timer of a screen that is not loaded stays in it
    // and is passed over.
    std::vector<Timer*> queue_;
};

}  // namespace pellam::engine

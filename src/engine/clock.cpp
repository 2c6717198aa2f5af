/*
 * Each timer registers with its clock when built and leaves when destroyed, so the clock must
 * outlive its timers. Starting a timer sets a due time; advancing the clock then repeats one
 * cycle: pick the earliest due timer, move now_ there, set its next due time, run its handler.
 * Because the pick is made afresh each time, a handler may start, stop or destroy timers.
 */
#include "engine/clock.h"

#include <algorithm>

namespace pellam::engine {

Timer::Timer(GameClock& clock, int intervalMs, bool enabledAtLoad, const bool* live)
    : clock_(clock), interval_(intervalMs), designInterval_(intervalMs), enabledAtLoad_(enabledAtLoad), live_(live) {
    clock_.add(this);
}

Timer::~Timer() { clock_.remove(this); }

void Timer::schedule() { due_ = clock_.now() + effectiveInterval(); }

void Timer::setEnabled(bool on) {
    if (on && !live()) return;  // an unloaded screen starts nothing
    if (on && !enabled_) schedule();
    enabled_ = on;
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    if (enabled_) schedule();
}

void Timer::resetToDesign() {
    interval_ = designInterval_;
    // Switched off first, so that setEnabled sees a fresh start and counts a full interval.
    enabled_ = false;
    setEnabled(enabledAtLoad_);
}

void GameClock::add(Timer* t) {
    t->order_ = nextOrder_++;
    timers_.push_back(t);
}

void GameClock::remove(Timer* t) { std::erase(timers_, t); }

Timer* GameClock::nextDue(std::int64_t limit) const {
    Timer* best = nullptr;
    for (Timer* t : timers_) {
        if (!t->running() || t->due_ > limit) continue;
        if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->order_ < best->order_)) best = t;
    }
    return best;
}

void GameClock::advance(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    while (Timer* t = nextDue(target)) {
        // A timer whose screen was unloaded can hold a due time already past; max keeps time from
        // running backwards.
        now_ = std::max(now_, t->due_);
        // Set before the handler runs, so a setInterval inside it wins. At interval 500,
        // advance(1200) from 0 ticks at 500 and 1000, leaving 1500 due.
        t->due_ = now_ + t->effectiveInterval();
        // A copy runs, so a handler may replace or drop itself.
        if (auto tick = t->onTick) tick();
    }
    now_ = target;
}

std::int64_t GameClock::untilNextDue(bool skipFloor) const {
    std::int64_t best = -1;
    for (const Timer* t : timers_) {
        if (!t->running() || (skipFloor && t->effectiveInterval() == kTimerFloorMs)) continue;
        std::int64_t d = std::max<std::int64_t>(t->due_ - now_, 0);
        if (best < 0 || d < best) best = d;
    }
    return best;
}

}  // namespace pellam::engine

/*
 * Keeps the timers in one queue sorted by due time and fires them as the clock is moved forward. A
 * timer changes its state or interval only between unqueue and queue, because both decide from the
 * current values whether it belongs there. While advancing, the clock steps to each due time in
 * turn, so a tick sees the moment it was due.
 */
#include "engine/clock.h"

#include <algorithm>

namespace pellam::engine {

Timer::Timer(GameClock& clock, int intervalMs, bool enabledAtLoad, const bool* live)
    : clock_(clock), interval_(intervalMs), designInterval_(intervalMs), enabledAtLoad_(enabledAtLoad), live_(live) {
    clock_.add(this);
}

Timer::~Timer() { clock_.unqueue(this); }

void Timer::schedule() { due_ = clock_.now() + effectiveInterval(); }

// Starting a timer that already runs returns early and leaves its count alone; only a real change
// sets a new due time.
void Timer::setEnabled(bool on) {
    if (on && !live()) return;  // an unloaded screen starts nothing
    if (on == enabled_) return;
    clock_.unqueue(this);
    if (on) schedule();
    enabled_ = on;
    clock_.queue(this);
}

void Timer::setInterval(int ms) {
    clock_.unqueue(this);
    interval_ = ms;
    if (enabled_) schedule();
    clock_.queue(this);
}

void Timer::resetToDesign() {
    clock_.unqueue(this);
    interval_ = designInterval_;
    // Cleared first, so setEnabled does not return early and a timer that was running gets a full
    // fresh interval.
    enabled_ = false;
    setEnabled(enabledAtLoad_);
}

bool GameClock::firesBefore(const Timer* a, const Timer* b) {
    return a->due_ < b->due_ || (a->due_ == b->due_ && a->order_ < b->order_);
}

void GameClock::unqueue(Timer* t) {
    if (t->queued()) queue_.erase(std::find(queue_.begin(), queue_.end(), t));
}

void GameClock::queue(Timer* t) {
    if (t->queued()) queue_.insert(std::upper_bound(queue_.begin(), queue_.end(), t, firesBefore), t);
}

std::vector<Timer*>::iterator GameClock::nextDue(std::int64_t limit) {
    for (auto at = queue_.begin(); at != queue_.end(); ++at) {
        if ((*at)->due_ > limit) return queue_.end();
        if ((*at)->live()) return at;
    }
    return queue_.end();
}

// With a 100 ms timer due at 100, advance(250) from 0 ticks at 100 and 200 and ends at 250.
void GameClock::advance(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    for (auto at = nextDue(target); at != queue_.end(); at = nextDue(target)) {
        Timer* t = *at;
        // A timer passed over while its screen was unloaded may be long overdue; time never runs
        // backwards for it, and it ticks once instead of catching up.
        now_ = std::max(now_, t->due_);
        // Its next due time moves it back among the later timers.
        t->due_ = now_ + t->effectiveInterval();
        std::rotate(at, at + 1, std::upper_bound(at + 1, queue_.end(), t, firesBefore));
        // A copy runs, so a handler may replace or drop itself.
        if (auto tick = t->onTick) tick();
    }
    now_ = target;
}

std::int64_t GameClock::untilNextDue(bool skipFloor) const {
    for (const Timer* t : queue_) {
        if (!t->live() || (skipFloor && t->effectiveInterval() == kTimerFloorMs)) continue;
        return std::max<std::int64_t>(t->due_ - now_, 0);
    }
    return -1;
}

}  // namespace pellam::engine

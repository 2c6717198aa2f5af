/*
 * Turns one 64-bit state into repeatable fractions: a draw hands out a queued forced value if
 * there is one and leaves the state untouched, otherwise it advances the state.
 */
#include "engine/random.h"

namespace pellam::engine {

void Random::reseed(std::uint64_t seed) { state_ = seed; }

void Random::reseedFromClock() { reseed(nextBits()); }

// splitmix64: small, fast and the same on every machine.
std::uint64_t Random::nextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::fraction() {
    if (!forced_.empty()) {
        double f = forced_.front();
        forced_.pop_front();
        return f;
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the result
    // stays below 1.
    return static_cast<double>(nextBits() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace pellam::engine

#pragma once
// The game's one source of chance. Uniform fractions 0 <= r < 1 come from a
// queue of forced values first (scenario tests), then from a seeded generator.
#include <cstdint>
#include <deque>

namespace pellam::engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    // "Re-seeding from the clock": the new seed is drawn from the generator
    // itself, so a recorded seed replays a whole session.
    void reseedFromClock();

    double fraction();
    // Integer part of a fraction times n: a whole number from 0 to n-1.
    int whole(int n) { return static_cast<int>(fraction() * n); }

    void force(double fraction) { forced_.push_back(fraction); }

private:
    std::uint64_t nextBits();
    std::uint64_t state_ = 0;
    std::deque<double> forced_;
};

}  // namespace pellam::engine

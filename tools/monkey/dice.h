#pragma once
// The monkey's own random numbers: a seeded 64-bit generator with the few
// draws it needs, the same on every machine (no standard distributions,
// whose results differ between libraries).
#include <cstdint>
#include <string>
#include <vector>

namespace pellam::monkey {

class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed ^ 0x9e3779b97f4a7c15ULL) {}

    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0..n-1 (0 when n is 0).
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
    // lo..hi inclusive.
    long long between(long long lo, long long hi) {
        return lo + static_cast<long long>(below(static_cast<std::size_t>(hi - lo) + 1));
    }
    // True with the chance percent / 100.
    bool percent(int chance) { return below(100) < static_cast<std::size_t>(chance); }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[below(items.size())];
    }

private:
    std::uint64_t state_;
};

}  // namespace pellam::monkey

#pragma once
// The game's numbers are 16-bit signed integers. Arithmetic on them goes
// through these helpers, which saturate at -32768 and 32767: a full purse
// stays full and a deep debt stays negative, where a bare `+` on int16_t
// would wrap round to the other end.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace pellam::engine {

inline constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
inline constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();

// v clamped into -32768..32767.
constexpr std::int16_t sat16(std::int64_t v) {
    return static_cast<std::int16_t>(v < kInt16Min ? kInt16Min : v > kInt16Max ? kInt16Max : v);
}

namespace detail {
// A step beyond any 16-bit distance saturates the same way; clamping it first
// keeps the sum itself from overflowing.
constexpr std::int64_t clampStep(std::int64_t delta) {
    constexpr std::int64_t kSpan = 1 << 17;
    return delta < -kSpan ? -kSpan : delta > kSpan ? kSpan : delta;
}
}  // namespace detail

// value += delta, saturating; returns the new value.
constexpr std::int16_t add16(std::int16_t& value, std::int64_t delta) {
    value = sat16(value + detail::clampStep(delta));
    return value;
}

// value -= delta, saturating; returns the new value.
constexpr std::int16_t sub16(std::int16_t& value, std::int64_t delta) {
    value = sat16(value - detail::clampStep(delta));
    return value;
}

// A whole decimal number in the 16-bit range ("-12", "+7", " 42 "), or
// nullopt for anything else: empty, not a number, trailing text, or a value
// that does not fit.
inline std::optional<std::int16_t> parse16(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    std::int16_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// v to the nearest whole number, a half going to the even neighbour (2.5 is
// 2, 3.5 is 4), stopping at the 16-bit limits.
inline std::int16_t roundHalfEven16(double v) {
    if (v >= static_cast<double>(kInt16Max)) return static_cast<std::int16_t>(kInt16Max);
    if (v <= static_cast<double>(kInt16Min)) return static_cast<std::int16_t>(kInt16Min);
    const double low = std::floor(v);
    const double diff = v - low;
    const bool up = diff > 0.5 || (diff == 0.5 && std::fmod(low, 2.0) != 0.0);
    return sat16(static_cast<std::int64_t>(up ? low + 1 : low));
}

}  // namespace pellam::engine

/*
 * Checks arithmetic that saturates at the 16-bit limits instead of wrapping. sat16 clamps a 64-bit
 * value, while add16 and sub16 update their first argument in place and also return the result.
 * parse16 differs: text that is out of range is rejected, not clamped.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "engine/int16.h"

using namespace pellam::engine;

TEST(Int16, ClampsIntoRange) {
    struct Case {
        std::int64_t in;
        std::int16_t out;
    };
    const Case cases[] = {
        {0, 0},           {32767, 32767},   {32768, 32767},   {-32768, -32768}, {-32769, -32768},
        {100000, 32767},  {-100000, -32768}, {LLONG_MAX, 32767}, {LLONG_MIN, -32768}, {-5, -5},
    };
    for (const Case& c : cases) EXPECT_EQ(sat16(c.in), c.out) << c.in;
}

// The LLONG rows matter most: -32768 plus LLONG_MIN does not fit even in 64 bits, so adding first
// and clamping afterwards would overflow.
TEST(Int16, AddingAndTakingAwaySaturate) {
    struct Case {
        std::int16_t start;
        std::int64_t delta;
        std::int16_t sum, difference;
    };
    const Case cases[] = {
        {10, 5, 15, 5},
        {32760, 25, 32767, 32735},      // a full purse stays full
        {32767, 1, 32767, 32766},
        {-32768, 1, -32767, -32768},    // a debt never wraps round to riches
        {-32760, -25, -32768, -32735},
        {0, 40000, 32767, -32768},
        {32767, INT_MAX, 32767, -32768},
        {-32768, LLONG_MIN, -32768, 32767},
        {-32768, LLONG_MAX, 32767, -32768},
    };
    for (const Case& c : cases) {
        // Two copies, because both functions write to their argument.
        std::int16_t a = c.start, b = c.start;
        EXPECT_EQ(add16(a, c.delta), c.sum) << c.start << " + " << c.delta;
        EXPECT_EQ(a, c.sum);
        EXPECT_EQ(sub16(b, c.delta), c.difference) << c.start << " - " << c.delta;
        EXPECT_EQ(b, c.difference);
    }
}

// Surrounding white space and one leading sign are allowed, anything else around the digits is
// not. "32768" gives no value here, whereas sat16 turns 32768 into 32767. The twenty-digit case
// exceeds even 64 bits and must fail cleanly.
TEST(Int16, ParsesOnlyWholeNumbersThatFit) {
    struct Case {
        const char* text;
        std::optional<std::int16_t> value;
    };
    const Case cases[] = {
        {"2", 2},         {"-12", -12},        {"+7", 7},           {" 42\r\n", 42},
        {"32767", 32767}, {"-32768", -32768},  {"32768", std::nullopt}, {"-32769", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
        {"abc", std::nullopt}, {"12abc", std::nullopt}, {"1 2", std::nullopt}, {"+-3", std::nullopt},
        {"++3", std::nullopt}, {"3.5", std::nullopt}, {"0x10", std::nullopt}, {"-", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse16(c.text), c.value) << '"' << c.text << '"';
}

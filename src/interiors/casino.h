#pragma once
// The slot machine's arithmetic: what it takes as a stake, how a win is
// spoken, and how a purse of whole ruples takes a fractional amount.
#include <cstdint>
#include <optional>
#include <string>

namespace pellam::interiors {

// A plain decimal number ("10", "2.5", " 7 "); nothing for any other text.
std::optional<double> parseStake(const std::string& typed);
// The nearest whole number, a half going to the even neighbour, held in the 16-bit range.
std::int16_t roundToMoney(double v);
// The exact amount in as few digits as it needs ("50", "7.5").
std::string winText(double v);

}  // namespace pellam::interiors

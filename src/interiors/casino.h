#pragma once
// The slot machine's arithmetic: what it takes as a stake and how a win is
// spoken (a purse of whole ruples takes a fractional amount through
// engine::roundHalfEven16).
#include <cstdint>
#include <optional>
#include <string>

namespace pellam::interiors {

// A plain decimal number ("10", "2.5", " 7 "); nothing for any other text.
std::optional<double> parseStake(const std::string& typed);
// The exact amount in as few digits as it needs ("50", "7.5").
std::string winText(double v);

}  // namespace pellam::interiors

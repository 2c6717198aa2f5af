#pragma once
// What an SVG may hold before the image library's rasteriser sees it. That
// rasteriser trusts its input: a number past what a float holds (a gradient
// at y1="1e308"), or one the transforms blow up to, crashes it, and a path of
// tens of thousands of points takes minutes. The game's own art stays far
// inside these limits (a few hundred numbers, none above 2000); a picture
// past them counts as missing.
#include <cstddef>
#include <string_view>

namespace pellam::platform {

inline constexpr std::size_t kMostSvgNumbers = 10000;
// Every number that is not 0 lies within these, in size.
inline constexpr double kLargestSvgNumber = 1e5;
inline constexpr double kSmallestSvgNumber = 1e-3;
// The most all the transforms together may stretch a picture by (the
// product of what each scale, matrix or skew stretches by).
inline constexpr double kMostSvgStretch = 1e4;

// Whether the SVG text keeps to the limits above, every transform function
// has the arguments it reads (the rasteriser reads past missing ones), and
// every gradient has no stop of its own or at least two (it reads past one).
// Colours (#rrggbb) are not numbers; every other run of digits is, wherever
// it stands.
bool svgWithinLimits(std::string_view text);

}  // namespace pellam::platform

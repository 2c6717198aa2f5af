#pragma once
// Positions and sizes of the screens are kept in twips, as the game's screens
// were designed: 15 twips make one pixel at the normal (1x) scale.
#include <cstdint>

namespace pellam::engine {

inline constexpr int kTwipsPerPixel = 15;

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

inline constexpr int px(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace pellam::engine

#include "state/health_bar.h"

#include <cmath>
#include <string>

namespace pellam::state {

using namespace engine;

namespace {
constexpr Color kButtonFace{192, 192, 192};
}

Color healthBarColor(double fraction) {
    const int percent = static_cast<int>(std::floor(100 * fraction + 0.5));
    if (percent <= 20) return {255, 0, 0};
    if (percent <= 50) return {255, 0, 255};
    return {0, 0, 255};
}

void DrawHealthBar(Control& box, double fraction, const GameState& state, Host& host) {
    const Color bar = healthBarColor(fraction);
    DrawSurface& s = box.surface;
    s.unitTwips = 1;
    s.clear(kButtonFace);
    const std::string text =
        (state.HP < 0 ? std::string("0") : std::to_string(state.HP)) + " / " + std::to_string(state.MaxHP);
    const Point size = host.measureText(box.font, text);
    const int w = box.rect.w, h = box.rect.h;
    const Point at{static_cast<int>(std::lround(w / 2.0 - size.x / 2.0)),
                   static_cast<int>(std::lround(h / 2.0 - size.y / 2.0))};
    s.fill({at.x, at.y, size.x, size.y}, kButtonFace);
    s.text(at, text, bar, box.font);
    if (fraction > 0)
        s.fill({0, 0, static_cast<int>(w * fraction), h}, bar, DrawMode::NotXor);
    else
        s.fill({0, 0, w, h}, kButtonFace, DrawMode::NotXor);
}

}  // namespace pellam::state

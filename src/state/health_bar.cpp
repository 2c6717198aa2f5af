/*
 * Draws the health bar as four operations kept in the box's surface: a clear, a backing for the
 * text, the text and the bar. The kept list also serves as the record of what is on show, so a
 * call first compares it with what it would draw and returns early on a match. Changing the number
 * or order of the operations therefore means changing showsAlready as well.
 */
#include "state/health_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pellam::state {

using namespace engine;

namespace {
constexpr Color kButtonFace{192, 192, 192};
}

Color healthBarColor(double fraction) {
    // Rounds to a whole percent before the limits apply: 0.204 gives 20 and red, 0.206 gives 21
    // and magenta.
    const int percent = static_cast<int>(std::floor(100 * fraction + 0.5));
    if (percent <= 20) return {255, 0, 0};
    if (percent <= 50) return {255, 0, 255};
    return {0, 0, 255};
}

double healthFraction(const GameState& state) {
    return state.MaxHP > 0 ? static_cast<double>(state.HP) / state.MaxHP : 0.0;
}

namespace {
// The last step of the drawing: the bar, or the whole box when it is empty.
DrawOp barStep(double fraction, Color bar, int w, int h) {
    // The width is cut down to a whole pixel, so 0.337 of a box 100 wide is 33. HP above MaxHP is
    // capped at the full width.
    if (fraction > 0)
        return {.kind = DrawOp::Kind::Fill,
                .color = bar,
                .mode = DrawMode::NotXor,
                .rect = {0, 0, static_cast<int>(w * std::min(fraction, 1.0)), h}};
    return {.kind = DrawOp::Kind::Fill, .color = kButtonFace, .mode = DrawMode::NotXor, .rect = {0, 0, w, h}};
}

// Whether the surface holds exactly this drawing already (its clear, the
// text's backing, the text, the bar).
bool showsAlready(const DrawSurface& s, const std::string& text, Color colour, const Font& font, const DrawOp& last) {
    if (s.unitTwips != 1 || s.ops.size() != 4) return false;
    const DrawOp& t = s.ops[2];
    const DrawOp& b = s.ops[3];
    return t.kind == DrawOp::Kind::Text && t.text == text && t.color == colour && t.font == font &&
           b.kind == DrawOp::Kind::Fill && b.mode == last.mode && b.color == last.color && b.rect == last.rect;
}
}  // namespace

void DrawHealthBar(Control& box, double fraction, const GameState& state, Host& host) {
    // Infinity becomes 0 too. This must come before the colour is chosen, as converting such a
    // value to int is undefined.
    if (!std::isfinite(fraction)) fraction = 0;
    const Color bar = healthBarColor(fraction);
    const std::string text =
        (state.HP < 0 ? std::string("0") : std::to_string(state.HP)) + " / " + std::to_string(state.MaxHP);
    const int w = box.rect.w, h = box.rect.h;
    const DrawOp last = barStep(fraction, bar, w, h);
    DrawSurface& s = box.surface;
    if (showsAlready(s, text, bar, box.font, last)) return;
    s.unitTwips = 1;
    s.clear(kButtonFace);
    const Point size = host.measureText(box.font, text);
    // Half pixels round away from zero: a text 41 wide in a box 100 wide starts at 29.5, so at 30.
    const Point at{static_cast<int>(std::lround(w / 2.0 - size.x / 2.0)),
                   static_cast<int>(std::lround(h / 2.0 - size.y / 2.0))};
    s.fill({at.x, at.y, size.x, size.y}, kButtonFace);
    s.text(at, text, bar, box.font);
    s.ops.push_back(last);
}

void ShowBombCount(Control& label, const GameState& state) { label.caption = std::to_string(state.BombCount); }

}  // namespace pellam::state

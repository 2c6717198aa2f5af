#pragma once
// Software drawing on a 32-bit picture in device pixels: fills, frames,
// rounded panels, not-xor fills, pictures and text. Everything the window
// shows is drawn here and then handed to the screen in one step, so a
// screenshot without a display draws exactly what the window would.
#include <SDL.h>

#include <string>

#include "engine/controls.h"
#include "engine/geometry.h"

namespace pellam::sdl {

class Fonts;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
inline Rgba rgb(engine::Color c) { return {c.r, c.g, c.b, 255}; }
inline SDL_Color sdlColor(Rgba c) { return {c.r, c.g, c.b, c.a}; }

class Canvas {
public:
    Canvas(SDL_Surface* target, Fonts& fonts, int scale)
        : s_(target), fonts_(fonts), scale_(scale), limit_{0, 0, target ? target->w : 0, target ? target->h : 0} {
        if (target) SDL_SetClipRect(target, nullptr);
    }

    SDL_Surface* surface() const { return s_; }
    Fonts& fonts() const { return fonts_; }
    int scale() const { return scale_; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }

    // Drawing stays inside r (nullptr: the whole limit).
    void setClip(const SDL_Rect* r);
    // Nothing is drawn outside r, whatever the clip: a frame drawn again
    // only where it changed.
    void limitTo(SDL_Rect r);

    // Device pixels. Colours with alpha below 255 are blended.
    void fill(SDL_Rect r, Rgba c);
    void frame(SDL_Rect r, Rgba c, int thickness = 1);
    void roundFill(SDL_Rect r, int radius, Rgba c);
    void verticalGradient(SDL_Rect r, Rgba top, Rgba bottom);
    // Every pixel becomes the complement of (pen XOR pixel).
    void notXorFill(SDL_Rect r, engine::Color pen);
    void blit(SDL_Surface* picture, int x, int y);
    void blitPart(SDL_Surface* picture, SDL_Rect from, int x, int y);
    // A classic raised or sunken edge, two pixels deep at 1x.
    void bevel(SDL_Rect r, bool raised);

    // One line of text with its top-left corner at (x, y); returns its width.
    int text(const engine::Font& font, const std::string& line, Rgba color, int x, int y);
    SDL_Point measure(const engine::Font& font, const std::string& line) const;
    // A caption as drawn: "&" marks dropped and the access letter underlined.
    void caption(const engine::Font& font, const std::string& caption, Rgba color, int x, int y);
    SDL_Point measureCaption(const engine::Font& font, const std::string& caption) const;
    int lineHeight(const engine::Font& font) const;

    // Logical (1x) pixels to device pixels.
    int d(int logical) const { return logical * scale_; }
    SDL_Rect d(SDL_Rect r) const { return {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}; }

private:
    SDL_Surface* s_;
    Fonts& fonts_;
    int scale_;
    SDL_Rect limit_;
};

// Twips to device pixels at a scale, so that neighbouring rectangles tile.
inline int twipsToDevice(int twips, int scale) {
    long long v = static_cast<long long>(twips) * scale;
    return static_cast<int>(v >= 0 ? v / engine::kTwipsPerPixel : -((-v + engine::kTwipsPerPixel - 1) / engine::kTwipsPerPixel));
}
inline SDL_Rect twipsToDevice(engine::Rect r, int scale, SDL_Point origin = {0, 0}) {
    const int x0 = twipsToDevice(r.x, scale), y0 = twipsToDevice(r.y, scale);
    const int x1 = twipsToDevice(r.x + r.w, scale), y1 = twipsToDevice(r.y + r.h, scale);
    return {origin.x + x0, origin.y + y0, x1 - x0, y1 - y0};
}

// Splits text into lines at line breaks (CR LF, LF or CR) and, when maxWidth
// is positive, at blanks so that no line is wider than maxWidth device pixels.
std::vector<std::string> wrapText(const Canvas& canvas, const engine::Font& font, const std::string& text,
                                  int maxWidth);

}  // namespace pellam::sdl

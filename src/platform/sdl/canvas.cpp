/*
 * Draws shapes, pictures and text into a 32-bit surface. fill() carries the frames, gradients and
 * bevels, while roundFill() and notXorFill() write pixels themselves; these three go through
 * clipTo() first, because direct writes bypass SDL's own clipping. limitTo() sets the outer bound
 * of all drawing, and setClip() can only narrow it. Text is rendered by the font store and then
 * blitted, and wrapText() uses the canvas just to measure.
 */
#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/fonts.h"

namespace pellam::sdl {

namespace {
// Pixels are 0xAARRGGBB, so the surface must have that layout: opaque red becomes 0xffff0000.
inline Uint32 pack(Rgba c) { return (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b}; }

// Mixes per component and leaves the pixel opaque: 200 over 100 at alpha 128 gives (200 * 128 +
// 100 * 127) / 255 = 150.
inline Uint32 blend(Uint32 dst, Rgba c, int alpha) {
    const int r = (dst >> 16) & 255, g = (dst >> 8) & 255, b = dst & 255;
    const int ia = 255 - alpha;
    return 0xff000000u | (Uint32((c.r * alpha + r * ia) / 255) << 16) | (Uint32((c.g * alpha + g * ia) / 255) << 8) |
           Uint32((c.b * alpha + b * ia) / 255);
}

// r clipped to the surface's clip rectangle; false when nothing is left.
bool clipTo(SDL_Surface* s, SDL_Rect& r) {
    SDL_Rect clip;
    // SDL keeps this rectangle inside the surface, so the clipped result also stays within the
    // pixel rows.
    SDL_GetClipRect(s, &clip);
    SDL_Rect out;
    if (!SDL_IntersectRect(&r, &clip, &out)) return false;
    r = out;
    return true;
}

// The pitch counts bytes, so it is applied before the cast to 32-bit pixels.
Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }
}  // namespace

void Canvas::setClip(const SDL_Rect* r) {
    SDL_Rect clip = limit_;
    // An area wholly outside the limit becomes an empty clip, so that nothing is drawn, rather
    // than falling back to the full limit.
    if (r && !SDL_IntersectRect(r, &limit_, &clip)) clip = {limit_.x, limit_.y, 0, 0};
    SDL_SetClipRect(s_, &clip);
}

void Canvas::limitTo(SDL_Rect r) {
    limit_ = r;
    // Drops any narrower clip set under the old limit.
    setClip(nullptr);
}

void Canvas::fill(SDL_Rect r, Rgba c) {
    if (c.a == 0 || !clipTo(s_, r)) return;
    SDL_LockSurface(s_);
    if (c.a == 255) {
        // Not SDL_FillRect: its large fills bypass the cache, and what is
        // drawn next over the same pixels then reads them back from memory.
        const Uint32 pixel = pack(c);
        for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(row(s_, y) + r.x, r.w, pixel);
        SDL_UnlockSurface(s_);
        return;
    }
    for (int y = r.y; y < r.y + r.h; ++y) {
        Uint32* p = row(s_, y);
        for (int x = r.x; x < r.x + r.w; ++x) p[x] = blend(p[x], c, c.a);
    }
    SDL_UnlockSurface(s_);
}

void Canvas::frame(SDL_Rect r, Rgba c, int t) {
    fill({r.x, r.y, r.w, t}, c);
    fill({r.x, r.y + r.h - t, r.w, t}, c);
    // The sides leave out the corners, which a translucent colour would otherwise blend twice.
    fill({r.x, r.y + t, t, r.h - 2 * t}, c);
    fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void Canvas::roundFill(SDL_Rect r, int radius, Rgba c) {
    // At most half the shorter side, so the corners can't overlap: a 20 by 10 box with radius 8
    // gets 5.
    radius = std::min({radius, r.w / 2, r.h / 2});
    if (radius <= 0) {
        fill(r, c);
        return;
    }
    // Only the clipped area is painted, but the curve is reckoned from r, so a partly hidden box
    // keeps its true corners.
    SDL_Rect area = r;
    if (!clipTo(s_, area)) return;
    SDL_LockSurface(s_);
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* p = row(s_, y);
        // Distance into the rounded corner band, if any.
        const double cy = y + 0.5 < r.y + radius ? r.y + radius - (y + 0.5)
                          : y + 0.5 > r.y + r.h - radius ? (y + 0.5) - (r.y + r.h - radius)
                                                          : 0.0;
        // As with cy for the row, cx is how far the pixel's centre lies inside a corner band, and
        // 0 between the bands.
        for (int x = area.x; x < area.x + area.w; ++x) {
            const double cx = x + 0.5 < r.x + radius ? r.x + radius - (x + 0.5)
                              : x + 0.5 > r.x + r.w - radius ? (x + 0.5) - (r.x + r.w - radius)
                                                              : 0.0;
            int alpha = c.a;
            if (cx > 0 && cy > 0) {
                const double dist = std::sqrt(cx * cx + cy * cy);
                // Softens the edge over one pixel: with radius 5, a centre 5.2 away is covered
                // 0.3, turning alpha 255 into 76.
                const double cover = std::clamp(radius + 0.5 - dist, 0.0, 1.0);
                alpha = static_cast<int>(alpha * cover);
            }
            if (alpha >= 255)
                p[x] = pack(c);
            else if (alpha > 0)
                p[x] = blend(p[x], c, alpha);
        }
    }
    SDL_UnlockSurface(s_);
}

void Canvas::verticalGradient(SDL_Rect r, Rgba top, Rgba bottom) {
    for (int i = 0; i < r.h; ++i) {
        // A single row takes the top colour, which avoids dividing by zero. Over five rows, 0 to
        // 100 runs 0, 25, 50, 75, 100.
        const double t = r.h > 1 ? static_cast<double>(i) / (r.h - 1) : 0.0;
        auto mix = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
        fill({r.x, r.y + i, r.w, 1}, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)});
    }
}

// Filling the same area twice with the same pen restores it, as ~(p ^ ~(p ^ x)) is x. A black pen
// inverts the picture and a white one leaves it as it was.
void Canvas::notXorFill(SDL_Rect r, engine::Color pen) {
    if (!clipTo(s_, r)) return;
    const Uint32 p = (Uint32{pen.r} << 16) | (Uint32{pen.g} << 8) | Uint32{pen.b};
    SDL_LockSurface(s_);
    for (int y = r.y; y < r.y + r.h; ++y) {
        Uint32* px = row(s_, y);
        for (int x = r.x; x < r.x + r.w; ++x) px[x] = 0xff000000u | (~(p ^ px[x]) & 0x00ffffffu);
    }
    SDL_UnlockSurface(s_);
}

void Canvas::blit(SDL_Surface* picture, int x, int y) {
    if (!picture) return;
    // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so it gets
    // a local one.
    SDL_Rect to{x, y, picture->w, picture->h};
    SDL_BlitSurface(picture, nullptr, s_, &to);
}

void Canvas::blitPart(SDL_Surface* picture, SDL_Rect from, int x, int y) {
    if (!picture) return;
    SDL_Rect to{x, y, from.w, from.h};
    SDL_BlitSurface(picture, &from, s_, &to);
}

// Two nested rings, each scale_ pixels thick. Within each ring the bottom and right edges are
// painted last and so own the corners they share with the top and left.
void Canvas::bevel(SDL_Rect r, bool raised) {
    const Rgba white{255, 255, 255}, light{223, 223, 223}, shadow{128, 128, 128}, dark{0, 0, 0};
    const int t = scale_;
    const Rgba outerTL = raised ? white : shadow, outerBR = raised ? dark : white;
    const Rgba innerTL = raised ? light : dark, innerBR = raised ? shadow : light;
    fill({r.x, r.y, r.w, t}, outerTL);
    fill({r.x, r.y, t, r.h}, outerTL);
    fill({r.x, r.y + r.h - t, r.w, t}, outerBR);
    fill({r.x + r.w - t, r.y, t, r.h}, outerBR);
    fill({r.x + t, r.y + t, r.w - 2 * t, t}, innerTL);
    fill({r.x + t, r.y + t, t, r.h - 2 * t}, innerTL);
    fill({r.x + t, r.y + r.h - 2 * t, r.w - 2 * t, t}, innerBR);
    fill({r.x + r.w - 2 * t, r.y + t, t, r.h - 2 * t}, innerBR);
}

int Canvas::text(const engine::Font& font, const std::string& line, Rgba color, int x, int y) {
    SDL_Surface* t = fonts_.render(font, scale_, line, sdlColor(color));
    if (!t) return 0;
    blit(t, x, y);
    // The width drawn, so a caller can place what follows; 0 when nothing was rendered.
    return t->w;
}

SDL_Point Canvas::measure(const engine::Font& font, const std::string& line) const {
    return fonts_.measure(font, scale_, line);
}

void Canvas::caption(const engine::Font& font, const std::string& caption, Rgba color, int x, int y) {
    int access = -1;
    const std::string shown = engine::shownCaption(caption, &access);
    text(font, shown, color, x, y);
    // A negative index means that no letter is to be underlined.
    if (access < 0) return;
    // The underline starts after the width of the text before the letter and is as wide as the
    // letter alone.
    const int ax = measure(font, shown.substr(0, static_cast<std::size_t>(access))).x;
    const int aw = measure(font, shown.substr(static_cast<std::size_t>(access), 1)).x;
    fill({x + ax, y + lineHeight(font) - d(2), aw, d(1)}, color);
}

SDL_Point Canvas::measureCaption(const engine::Font& font, const std::string& caption) const {
    return measure(font, engine::shownCaption(caption));
}

int Canvas::lineHeight(const engine::Font& font) const { return fonts_.lineHeight(font, scale_); }

// Splits the text at its line breaks, then fills each line word by word. The result has at least
// one line, and blank lines are kept.
std::vector<std::string> wrapText(const Canvas& canvas, const engine::Font& font, const std::string& text,
                                  int maxWidth) {
    std::vector<std::string> paragraphs;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            paragraphs.push_back(current);
            current.clear();
            // A CR LF pair is one break, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // Runs even after a final break, so "a\n" gives "a" and an empty line.
    paragraphs.push_back(current);
    if (maxWidth <= 0) return paragraphs;

    std::vector<std::string> lines;
    for (const std::string& para : paragraphs) {
        if (canvas.measure(font, para).x <= maxWidth) {
            lines.push_back(para);
            continue;
        }
        std::string line;
        std::size_t i = 0;
        while (i < para.size()) {
            std::size_t j = para.find(' ', i);
            // The word keeps the space that follows it, so runs of spaces inside a line survive.
            std::string word = para.substr(i, j == std::string::npos ? std::string::npos : j - i + 1);
            i = j == std::string::npos ? para.size() : j + 1;
            std::string candidate = line + word;
            // Spaces at the end don't count towards the width; otherwise a word that just fits
            // would move to the next line.
            std::string trimmed = candidate;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            if (!line.empty() && canvas.measure(font, trimmed).x > maxWidth) {
                while (!line.empty() && line.back() == ' ') line.pop_back();
                lines.push_back(line);
                // The word that didn't fit opens the next line.
                line = word;
            } else {
                line = candidate;
            }
            // A single word wider than the box is cut into pieces.
            while (canvas.measure(font, line).x > maxWidth && line.size() > 1) {
                // The cut never falls below 1, so each pass shortens the line and the loop ends
                // even if one character is wider than the box.
                std::size_t cut = line.size() - 1;
                while (cut > 1 && canvas.measure(font, line.substr(0, cut)).x > maxWidth) --cut;
                lines.push_back(line.substr(0, cut));
                line = line.substr(cut);
            }
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace pellam::sdl

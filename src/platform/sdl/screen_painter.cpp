/*
 * Turns a screen description into pixels on a Canvas, one control after another, so a later
 * control covers an earlier one. paint() sets the clip, lays the backdrop and hands visible
 * controls to paintControl(), which picks the painter for the kind. Pictures and sprites come from
 * the shared ArtCache at the size the canvas scale asks for. paintSurface() can also be called
 * directly; it sets no clip of its own and works within the one the canvas already has.
 */
#include "platform/sdl/screen_painter.h"

#include <algorithm>

#include "platform/sdl/dialog_look.h"

namespace pellam::sdl {

using namespace engine;

namespace {
const Rgba kBorder{0, 0, 0};

SDL_Rect intersect(SDL_Rect a, SDL_Rect b) {
    SDL_Rect out{0, 0, 0, 0};
    SDL_IntersectRect(&a, &b, &out);
    return out;
}

}  // namespace

// Each control is drawn under a narrowed clip, and the clip is widened again before the next one,
// so no control can paint outside its own rectangle. The clip is lifted at the end, leaving none
// behind for whoever draws on the canvas next.
void ScreenPainter::paint(Canvas& canvas, const Screen& screen, SDL_Point origin, SDL_Rect clip,
                          const ControlStates& states) {
    canvas.setClip(&clip);
    canvas.fill(clip, rgb(screen.window.back));
    for (const Control& c : screen.controls) {
        if (!c.visible) continue;
        SDL_Rect r = twipsToDevice(c.rect, canvas.scale(), origin);
        SDL_Rect inside = intersect(r, clip);
        // The grid's cells carry their own rectangles, so the grid control's rectangle neither
        // skips nor clips them. Any other control with no pixel inside the clip is passed over
        // before its painter runs.
        if (c.kind != ControlKind::Grid && (inside.w <= 0 || inside.h <= 0)) continue;
        canvas.setClip(c.kind == ControlKind::Grid ? &clip : &inside);
        paintControl(canvas, screen, c, origin, states);
        canvas.setClip(&clip);
    }
    canvas.setClip(nullptr);
}

void ScreenPainter::paintControl(Canvas& canvas, const Screen& screen, const Control& c, SDL_Point origin,
                                 const ControlStates& states) {
    const SDL_Rect r = twipsToDevice(c.rect, canvas.scale(), origin);
    switch (c.kind) {
        case ControlKind::Shape:
            if (c.filled) canvas.fill(r, rgb(c.back));
            break;
        case ControlKind::Grid:
            paintGrid(canvas, screen, origin);
            break;
        case ControlKind::Label:
            paintLabel(canvas, c, r);
            break;
        case ControlKind::Button:
            paintButton(canvas, c, r, states);
            break;
        case ControlKind::Image: {
            // The picture is asked for at the size left inside the border: at scale 2 a bordered
            // box 100 pixels wide gets a picture 96 wide, drawn 2 pixels in.
            const int b = c.border ? canvas.scale() : 0;
            if (c.picture) canvas.blit(art_.picture(*c.picture, r.w - 2 * b, r.h - 2 * b), r.x + b, r.y + b);
            if (c.border) canvas.frame(r, kBorder, b);
            // Comes last so that the highlight lies over the border and the picture's edge; it is
            // twice as thick as the border.
            if (states.pick == c.name) canvas.frame(r, look::kFocus, 2 * canvas.scale());
            break;
        }
        case ControlKind::Surface:
            paintSurface(canvas, c.surface, r, c.back);
            if (c.border) canvas.frame(r, kBorder, canvas.scale());
            break;
        case ControlKind::TextBox:
            paintTextBox(canvas, c, r);
            break;
    }
}

// Cells go down in index order, so where two overlap the higher index ends on top. A cell without
// a picture or marked invisible leaves what is already there.
void ScreenPainter::paintGrid(Canvas& canvas, const Screen& screen, SDL_Point origin) {
    if (!screen.hasGrid) return;
    for (int cell = 0; cell < Grid::kCells; ++cell) {
        const Picture& p = screen.grid.picture(cell);
        if (!p || !screen.grid.visible(cell)) continue;
        SDL_Rect r = twipsToDevice(screen.grid.cellRect(cell), canvas.scale(), origin);
        canvas.blit(art_.picture(*p, r.w, r.h), r.x, r.y);
    }
}

void ScreenPainter::paintLabel(Canvas& canvas, const Control& c, SDL_Rect r) {
    if (!c.transparent) canvas.fill(r, rgb(c.back));
    const std::string text = engine::shownCaption(c.caption);
    // An autosized label passes 0 instead of its width, so its box does not set the line length.
    // Nothing here stops lines at the bottom of the box; the clip set in paint() cuts them.
    const auto lines = wrapText(canvas, c.font, text, c.autoSize ? 0 : r.w);
    const int lh = canvas.lineHeight(c.font);
    int y = r.y;
    for (const std::string& line : lines) {
        const int w = canvas.measure(c.font, line).x;
        int x = r.x;
        // In a box 100 wide, a line of 60 starts 20 pixels in. A line of 120 starts 10 pixels to
        // the left of the box and loses both ends to the clip.
        if (c.align == Align::Center) x = r.x + (r.w - w) / 2;
        if (c.align == Align::Right) x = r.x + r.w - w;
        canvas.text(c.font, line, rgb(c.fore), x, y);
        y += lh;
    }
}

void ScreenPainter::paintButton(Canvas& canvas, const Control& c, SDL_Rect r, const ControlStates& states) {
    const int s = canvas.scale();
    // Both must name this button: when the pointer slides off while the button is held, it springs
    // back up, and it sinks again when the pointer returns.
    const bool pressed = states.pressed == c.name && states.hover == c.name;
    const bool hover = states.hover == c.name;
    Rgba face = rgb(c.back);
    // The sums are made as int and capped before they are narrowed: 250 + 18 gives 255, where a
    // plain byte would wrap round to 12.
    if (hover && !pressed)
        face = {static_cast<std::uint8_t>(std::min(255, face.r + 18)), static_cast<std::uint8_t>(std::min(255, face.g + 18)),
                static_cast<std::uint8_t>(std::min(255, face.b + 18)), 255};
    canvas.fill(r, face);
    SDL_Rect edge = r;
    // The default button's black frame takes the outermost pixels, so the bevel moves in by the
    // same thickness rather than being drawn over it.
    if (c.isDefault) {
        canvas.frame(r, {0, 0, 0}, s);
        edge = {r.x + s, r.y + s, r.w - 2 * s, r.h - 2 * s};
    }
    canvas.bevel(edge, !pressed);
    const SDL_Point size = canvas.measureCaption(c.font, c.caption);
    const int shift = pressed ? s : 0;
    canvas.caption(c.font, c.caption, rgb(c.fore), r.x + (r.w - size.x) / 2 + shift, r.y + (r.h - size.y) / 2 + shift);
    if (states.focus == c.name) {
        // A dotted focus ring inside the edge.
        const SDL_Rect f{r.x + 4 * s, r.y + 4 * s, r.w - 8 * s, r.h - 8 * s};
        // Squares of s pixels every 2 * s leave gaps as wide as the dots: at scale 2 they start at
        // 0, 4, 8 and so on. A button too small for the inset gives a negative length, and the
        // loop does not run.
        for (int i = 0; i < f.w; i += 2 * s) {
            canvas.fill({f.x + i, f.y, s, s}, {0, 0, 0});
            canvas.fill({f.x + i, f.y + f.h - s, s, s}, {0, 0, 0});
        }
        for (int i = 0; i < f.h; i += 2 * s) {
            canvas.fill({f.x, f.y + i, s, s}, {0, 0, 0});
            canvas.fill({f.x + f.w - s, f.y + i, s, s}, {0, 0, 0});
        }
    }
}

void ScreenPainter::paintTextBox(Canvas& canvas, const Control& c, SDL_Rect r) {
    const int s = canvas.scale();
    canvas.fill(r, rgb(c.back));
    if (c.border) canvas.bevel(r, false);
    const int bar = c.scrollBars ? 16 * s : 0;
    if (bar) {
        SDL_Rect track{r.x + r.w - 2 * s - bar, r.y + 2 * s, bar, r.h - 4 * s};
        canvas.fill(track, {224, 224, 224});
        canvas.bevel({track.x, track.y, bar, bar}, true);
        canvas.bevel({track.x, track.y + track.h - bar, bar, bar}, true);
    }
    const int pad = 3 * s;
    // The bar's width comes off as well, so that text does not run beneath it: at scale 2 a box
    // 400 wide with a bar wraps at 400 - 12 - 32 = 356.
    const auto lines = wrapText(canvas, c.font, c.caption, r.w - 2 * pad - bar);
    const int lh = canvas.lineHeight(c.font);
    int y = r.y + pad;
    for (const std::string& line : lines) {
        // Lines starting below the box are not drawn at all; one that starts inside and runs over
        // the edge is left to the clip.
        if (y > r.y + r.h) break;
        canvas.text(c.font, line, rgb(c.fore), r.x + pad, y);
        y += lh;
    }
}

void ScreenPainter::paintSurface(Canvas& canvas, const DrawSurface& surface, SDL_Rect box, Color back) {
    // The back colour counts only while nothing is recorded. Once there are operations, the
    // background is whatever they draw, beginning with any Clear among them.
    if (surface.ops.empty()) {
        canvas.fill(box, rgb(back));
        return;
    }
    const int s = canvas.scale();
    // A unit of zero or less would collapse or mirror the whole drawing, so it counts as one twip.
    const int unit = std::max(1, surface.unitTwips);
    auto toDevice = [&](int v) { return twipsToDevice(v * unit, s); };
    for (const DrawOp& op : surface.ops) {
        switch (op.kind) {
            case DrawOp::Kind::Clear:
                canvas.fill(box, rgb(op.color));
                break;
            case DrawOp::Kind::Fill: {
                SDL_Rect r{box.x + toDevice(op.rect.x), box.y + toDevice(op.rect.y), 0, 0};
                // Width and height are differences of converted edges, not converted lengths. A
                // rectangle at 10 of width 5 ends exactly where one starting at 15 begins, so
                // rounding leaves no gap or overlap between neighbours.
                r.w = box.x + toDevice(op.rect.x + op.rect.w) - r.x;
                r.h = box.y + toDevice(op.rect.y + op.rect.h) - r.y;
                // notXorFill() takes the recorded colour as it is, while the plain fill goes
                // through rgb().
                if (op.mode == DrawMode::NotXor)
                    canvas.notXorFill(r, op.color);
                else
                    canvas.fill(r, rgb(op.color));
                break;
            }
            case DrawOp::Kind::Sprite: {
                // The artwork's own size is the sprite's size; the source
                // rectangle picks a frame of a strip.
                auto natural = art_.naturalSize(op.art);
                // Artwork without a known size drops only this operation; the ones after it are
                // still drawn.
                if (!natural) break;
                const int nw = natural->first * s, nh = natural->second * s;
                SDL_Rect from{toDevice(op.rect.x), toDevice(op.rect.y), 0, 0};
                from.w = toDevice(op.rect.x + op.rect.w) - from.x;
                from.h = toDevice(op.rect.y + op.rect.h) - from.y;
                // Only the part inside the clip is asked for: a sprite off
                // the frame is never rasterised, one at its edge maybe in part.
                const SDL_Point at{box.x + toDevice(op.at.x), box.y + toDevice(op.at.y)};
                const SDL_Rect to{at.x, at.y, from.w, from.h};
                SDL_Rect clip{}, seen{};
                SDL_GetClipRect(canvas.surface(), &clip);
                if (!SDL_IntersectRect(&to, &clip, &seen)) break;
                // Moves the visible part from canvas to strip coordinates. With a frame at 64, 32
                // wide, placed at 100 and a clip starting at 110, seen starts at 110 and is 22
                // wide, so part starts at 64 + 10 = 74.
                const SDL_Rect part{from.x + seen.x - at.x, from.y + seen.y - at.y, seen.w, seen.h};
                const ArtPiece piece = art_.artShowing(op.art, nw, nh, part);
                if (!piece.surface) break;
                // The piece may cover only some of the strip, so its origin is taken off: a part
                // at 74 in a piece that begins at 70 is read from 4.
                canvas.blitPart(piece.surface, {part.x - piece.origin.x, part.y - piece.origin.y, part.w, part.h},
                                seen.x, seen.y);
                break;
            }
            case DrawOp::Kind::Text:
                canvas.text(op.font, op.text, rgb(op.color), box.x + toDevice(op.at.x), box.y + toDevice(op.at.y));
                break;
        }
    }
}

}  // namespace pellam::sdl

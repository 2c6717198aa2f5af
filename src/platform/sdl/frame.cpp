/*
 * Composes a frame on the canvas and works out which areas of it differ from the one before.
 * composeFrame paints back to front: the base screen, the overlay in its window, the menu bar,
 * then the tooltip. The fingerprint functions reduce what those layers show to hashes.
 * framePartsOf splits the same content into one layout hash plus a list of parts, each with a look
 * and a rectangle, and changedAreas compares two such lists by position. Something newly drawn
 * must therefore also be hashed here, or its changes stay unseen.
 */
#include "platform/sdl/frame.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace pellam::sdl {

using namespace engine;

namespace {
const Font kTipFont{.name = "MS Sans Serif", .points = 8.25};
const Font kCaptionFont{.name = "MS Sans Serif", .points = 8.25, .bold = true};
const Rgba kCaptionTop{0, 0, 128};
const Rgba kCaptionBottom{16, 64, 168};
const Rgba kFrameColor{40, 40, 60};

// Folds values into a running hash in which order matters: the same values added in another order
// give a different result. Addresses and std::hash values go in, so results are only comparable
// within one run.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    void add(const std::string& s) { add(std::hash<std::string>{}(s)); }
    void add(const void* p) { add(reinterpret_cast<std::uintptr_t>(p)); }
    // Going through uint32_t first keeps a negative number in its own half: (0, -1) becomes
    // 0x00000000FFFFFFFF instead of spreading its sign over the upper 32 bits.
    void add(int a, int b) {
        add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b));
    }
    void add(Rect r) {
        add(r.x, r.y);
        add(r.w, r.h);
    }
    void add(Color c) { add(static_cast<std::uint64_t>(c.r) << 16 | static_cast<std::uint64_t>(c.g) << 8 | c.b); }
    void add(const Font& f) {
        add(f.name);
        add(std::hash<double>{}(f.points));
        add(static_cast<std::uint64_t>(f.bold) | static_cast<std::uint64_t>(f.italic) << 1 |
            static_cast<std::uint64_t>(f.underline) << 2);
    }
    // The artwork too: a picture made after another was freed may reuse its address.
    void add(const Picture& p) {
        add(p.get());
        if (p) add(p->art);
    }
    // The leading 1 bits shift left as flags are appended, so {true, false, true} is added as 5.
    void flags(std::initializer_list<bool> bits) {
        std::uint64_t v = 0;
        for (bool b : bits) v = v << 1 | static_cast<std::uint64_t>(b);
        add(v);
    }
};

void hashMenus(Hasher& h, const std::vector<MenuItem>& items) {
    for (const MenuItem& m : items) {
        h.add(m.caption);
        h.flags({m.visible, m.enabled});
        hashMenus(h, m.items);
    }
}

void hashSurface(Hasher& h, const DrawSurface& surface) {
    // The drawing's content: a status tick that draws the same bar again
    // changes nothing on the screen.
    h.add(static_cast<std::uint64_t>(surface.unitTwips));
    for (const DrawOp& op : surface.ops) {
        h.add(static_cast<std::uint64_t>(op.kind) << 8 | static_cast<std::uint64_t>(op.mode));
        h.add(op.color);
        h.add(op.rect);
        h.add(op.at.x, op.at.y);
        if (!op.art.empty()) h.add(op.art);
        if (!op.text.empty()) {
            h.add(op.text);
            h.add(op.font);
        }
    }
}

void hashControl(Hasher& h, const Control& c) {
    h.add(static_cast<std::uint64_t>(c.visible));
    // A hidden control adds nothing but its flag, so changes made to it while hidden do not cause
    // a redraw.
    if (!c.visible) return;
    h.add(static_cast<std::uint64_t>(c.kind) << 8 | static_cast<std::uint64_t>(c.align));
    h.add(c.rect);
    h.add(c.caption);
    h.add(c.picture);
    h.add(c.fore);
    h.add(c.back);
    h.add(c.font);
    h.flags({c.transparent, c.filled, c.border, c.autoSize, c.isDefault, c.scrollBars});
    if (c.kind == ControlKind::Surface) hashSurface(h, c.surface);
}

void hashScreen(Hasher& h, const Screen& s) {
    // The address sets apart two screens that happen to look alike.
    h.add(&s);
    h.add(s.window.width, s.window.height);
    h.add(s.window.caption);
    h.add(s.window.back);
    h.flags({s.window.titleBar});
    for (const Control& c : s.controls) hashControl(h, c);
    if (s.hasGrid) {
        h.add(s.grid.origin().x, s.grid.origin().y);
        for (int c = 0; c < Grid::kCells; ++c) {
            h.add(s.grid.picture(c));
            h.flags({s.grid.visible(c)});
        }
    }
    hashMenus(h, s.menus);
}
}  // namespace

SDL_Point frameSize(const Scene& scene, int scale) { return {scene.layout.width * scale, scene.layout.height * scale}; }

SDL_Point clientOrigin(const Scene& scene, int scale) { return {0, scene.layout.menuBar * scale}; }

SDL_Point overlayOrigin(const Scene& scene, int scale) {
    return {scene.overlayAt.x * scale, scene.overlayAt.y * scale};
}

// The overlay's content without its menu bar. The caption strip is not included either; it lies
// directly above this rectangle.
SDL_Rect overlayClient(const Scene& scene, int scale) {
    const SDL_Point o = overlayOrigin(scene, scale);
    const ScreenLayout& l = scene.overlayLayout;
    return {o.x, o.y, l.width * scale, (l.height - l.menuBar) * scale};
}

namespace {
// The small screen sits in a frame of its own over the big one, under its
// caption strip when it has a title bar.
void paintOverlayWindow(Canvas& c, const Scene& scene, ScreenPainter& painter, const ControlStates& states) {
    const int s = c.scale();
    const SDL_Rect box = overlayClient(scene, s);
    const int strip = scene.overlayCaption * s;
    const SDL_Rect whole{box.x, box.y - strip, box.w, box.h + strip};
    // The shadow goes down first, since the frame, the caption and the content then cover all but
    // its offset edge at the right and bottom.
    c.fill({whole.x + 3 * s, whole.y + 3 * s, whole.w, whole.h}, {0, 0, 0, 80});
    c.frame({whole.x - 2 * s, whole.y - 2 * s, whole.w + 4 * s, whole.h + 4 * s}, kFrameColor, 2 * s);
    if (strip > 0) {
        c.verticalGradient({whole.x, whole.y, whole.w, strip}, kCaptionTop, kCaptionBottom);
        const std::string& caption = scene.overlay->window.caption;
        c.text(kCaptionFont, caption, {255, 255, 255}, whole.x + 4 * s, whole.y + (strip - c.lineHeight(kCaptionFont)) / 2);
    }
    painter.paint(c, *scene.overlay, {box.x, box.y}, box, states);
}
}  // namespace

void composeFrame(Canvas& c, const Scene& scene, ScreenPainter& painter, MenuBar& menuBar, const ControlStates& states,
                  const Tooltip& tooltip) {
    const int s = c.scale();
    if (!scene.base) {
        c.fill({0, 0, c.width(), c.height()}, {0, 0, 0});
        return;
    }
    const SDL_Point origin = clientOrigin(scene, s);
    const SDL_Rect client{0, origin.y, c.width(), c.height() - origin.y};
    // While an overlay is up the base screen is painted with empty states, so hover, pressed and
    // focus show only on the overlay.
    painter.paint(c, *scene.base, origin, client, scene.overlay ? ControlStates{} : states);
    if (scene.overlay) paintOverlayWindow(c, scene, painter, states);
    if (scene.layout.menuBar > 0) menuBar.paint(c, *scene.base, c.width());
    if (tooltip.shown()) {
        const SDL_Point size = c.measure(kTipFont, tooltip.text);
        SDL_Rect box{tooltip.at.x, tooltip.at.y, size.x + 8 * s, size.y + 4 * s};
        // A tip past the right edge is pushed left. One past the bottom moves above its anchor: at
        // scale 1 in a frame 480 high, a box 15 high at y 470 goes to 470 - 15 - 22 = 433. Both
        // stop at 0.
        if (box.x + box.w > c.width()) box.x = std::max(0, c.width() - box.w);
        if (box.y + box.h > c.height()) box.y = std::max(0, tooltip.at.y - box.h - 22 * s);
        c.fill(box, {255, 255, 225});
        c.frame(box, {0, 0, 0}, s);
        c.text(kTipFont, tooltip.text, {0, 0, 0}, box.x + 4 * s, box.y + 2 * s);
    }
}

std::uint64_t sceneFingerprint(const Scene& scene) {
    Hasher h;
    if (scene.base) hashScreen(h, *scene.base);
    if (scene.overlay) hashScreen(h, *scene.overlay);
    return h.h;
}

namespace {
// These values go into the layout hash in framePartsOf, so a change of hover, focus, tooltip or
// scale there leads to a redraw of the whole frame.
void hashExtras(Hasher& h, const FrameExtras& extras) {
    h.add(static_cast<std::uint64_t>(extras.menus));
    h.add(extras.states.hover);
    h.add(extras.states.pressed);
    h.add(extras.states.focus);
    h.add(extras.states.pick);
    h.add(extras.tooltip.text);
    h.add(extras.tooltip.at.x, extras.tooltip.at.y);
    h.add(extras.scale, extras.paused ? 1 : 0);
}

// A screen's look but for its controls' own: its window, its menus, and how many controls it has.
void hashScreenLayout(Hasher& h, const Screen& s) {
    h.add(&s);
    h.add(s.window.width, s.window.height);
    h.add(s.window.caption);
    h.add(s.window.back);
    h.flags({s.window.titleBar, s.hasGrid});
    // The number of controls is included because parts are matched by index.
    h.add(static_cast<std::uint64_t>(s.controls.size()));
    hashMenus(h, s.menus);
}

std::uint64_t hashOf(const std::function<void(Hasher&)>& add) {
    Hasher h;
    add(h);
    return h.h;
}

// The parts of a drawing surface in `box`: the surface itself (its frame,
// its operations' count), then each operation where it draws.
void addSurfaceParts(FrameParts& out, const Control& c, SDL_Rect box, int scale) {
    const DrawSurface& surface = c.surface;
    out.parts.push_back({hashOf([&](Hasher& h) {
                             h.add(c.rect);
                             h.add(c.back);
                             h.flags({c.border, surface.ops.empty()});
                             h.add(static_cast<std::uint64_t>(surface.unitTwips));
                             h.add(static_cast<std::uint64_t>(surface.ops.size()));
                         }),
                         box});
    // A unit of zero or less would collapse or mirror every rectangle, so it counts as 1 here.
    const int unit = std::max(1, surface.unitTwips);
    auto device = [&](int v) { return twipsToDevice(v * unit, scale); };
    for (const DrawOp& op : surface.ops) {
        SDL_Rect at = box;  // a clear, or text whose width is not measured here
        if (op.kind == DrawOp::Kind::Fill)
            at = {box.x + device(op.rect.x), box.y + device(op.rect.y), device(op.rect.x + op.rect.w) - device(op.rect.x),
                  device(op.rect.y + op.rect.h) - device(op.rect.y)};
        else if (op.kind == DrawOp::Kind::Sprite)
            at = {box.x + device(op.at.x), box.y + device(op.at.y), device(op.rect.x + op.rect.w) - device(op.rect.x),
                  device(op.rect.y + op.rect.h) - device(op.rect.y)};
        // Clipped to the control, so an operation reaching outside marks no area beyond it. One
        // that lies wholly outside leaves an empty rectangle, which changedAreas drops.
        SDL_Rect inside{};
        SDL_IntersectRect(&at, &box, &inside);
        // Wrapping the single operation in a surface lets hashSurface do the work, with the unit
        // included, so both kinds of fingerprint cover the same fields.
        DrawSurface one;
        one.unitTwips = surface.unitTwips;
        one.ops = {op};
        out.parts.push_back({hashOf([&](Hasher& h) { hashSurface(h, one); }), inside});
    }
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Widened before multiplying, so that large rectangles do not overflow int.
std::int64_t area(const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; }
}  // namespace

std::uint64_t frameFingerprint(const Scene& scene, const FrameExtras& extras) {
    Hasher h;
    h.add(sceneFingerprint(scene));
    hashExtras(h, extras);
    return h.h;
}

// Splits a frame into parts that changedAreas can compare one by one. The order follows the
// controls, then the operations or cells within them, and must be the same for every frame.
FrameParts framePartsOf(const Scene& scene, const FrameExtras& extras) {
    FrameParts out;
    Hasher layout;
    hashExtras(layout, extras);
    layout.add(scene.layout.width, scene.layout.height);
    layout.add(static_cast<std::uint64_t>(scene.layout.menuBar));
    // With an overlay, or no base screen, the whole scene goes into the layout hash and the part
    // list stays empty. Any change then shows up as a layout change, which means a full redraw.
    if (!scene.base || scene.overlay) {
        layout.add(sceneFingerprint(scene));
        out.layout = layout.h;
        return out;
    }
    const Screen& s = *scene.base;
    hashScreenLayout(layout, s);
    out.layout = layout.h;
    const int scale = extras.scale;
    const SDL_Point origin = clientOrigin(scene, scale);
    const SDL_Rect client{0, origin.y, scene.layout.width * scale, (scene.layout.height - scene.layout.menuBar) * scale};
    for (const Control& c : s.controls) {
        SDL_Rect at = twipsToDevice(c.rect, scale, origin);
        SDL_Rect inside{};
        SDL_IntersectRect(&at, &client, &inside);
        if (!c.visible) {
            // An empty placeholder keeps later parts at their index. A simple control that hides
            // thus redraws only its old place, while a surface with 5 operations goes from 6 parts
            // to 1, and the changed count forces a full redraw.
            out.parts.push_back({0, {0, 0, 0, 0}});
        } else if (c.kind == ControlKind::Surface) {
            addSurfaceParts(out, c, inside, scale);
        } else if (c.kind == ControlKind::Grid) {
            // Drawn cell by cell, clipped to the client area.
            for (int cell = 0; cell < Grid::kCells; ++cell) {
                SDL_Rect r = twipsToDevice(s.grid.cellRect(cell), scale, origin), shown{};
                SDL_IntersectRect(&r, &client, &shown);
                out.parts.push_back({hashOf([&](Hasher& h) {
                                         h.add(s.grid.picture(cell));
                                         h.flags({s.grid.visible(cell)});
                                     }),
                                     shown});
            }
        } else {
            out.parts.push_back({hashOf([&](Hasher& h) { hashControl(h, c); }), inside});
        }
    }
    return out;
}

// Returns the rectangles to redraw: none when nothing changed, the whole frame when the two part
// lists cannot be matched.
std::vector<SDL_Rect> changedAreas(const FrameParts& before, const FrameParts& after, SDL_Point size) {
    const SDL_Rect whole{0, 0, size.x, size.y};
    if (before.layout != after.layout || before.parts.size() != after.parts.size()) return {whole};
    std::vector<SDL_Rect> areas;
    auto add = [&](SDL_Rect r) {
        // Placeholders and parts clipped away have no extent and need no drawing.
        if (r.w <= 0 || r.h <= 0) return;
        // Overlapping areas become one, which may then overlap others.
        for (auto it = areas.begin(); it != areas.end();) {
            if (overlaps(*it, r)) {
                r = unite(*it, r);
                it = areas.erase(it);
                // The grown rectangle may now touch areas already passed, so the scan starts over.
                // When it ends, the stored areas are free of overlaps.
                it = areas.begin();
            } else {
                ++it;
            }
        }
        areas.push_back(r);
    };
    for (std::size_t i = 0; i < after.parts.size(); ++i) {
        const FrameParts::Part& was = before.parts[i];
        const FrameParts::Part& is = after.parts[i];
        if (was.look == is.look && SDL_RectEquals(&was.at, &is.at)) continue;
        // Both places are needed: the old one to uncover what lay beneath, the new one to show the
        // part.
        add(was.at);
        add(is.at);
    }
    // Past a few areas, or most of the frame, drawing it whole costs no more.
    constexpr std::size_t kMostAreas = 16;
    std::int64_t changed = 0;
    for (const SDL_Rect& r : areas) changed += area(r);
    // As the areas do not overlap, their sum counts no pixel twice. The limit is three quarters:
    // in a 640 by 480 frame of 307200 pixels, more than 230400 changed means a full redraw.
    if (areas.size() > kMostAreas || changed * 4 > area(whole) * 3) return {whole};
    return areas;
}

}  // namespace pellam::sdl

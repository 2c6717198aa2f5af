/*
 * Turns screen descriptions measured in twips into pixel sizes and positions, and finds the
 * control under a point. sceneOf picks the base screen and a possible overlay from the visible
 * screens, sizing them through layoutOf and overlayLayoutOf. No state is kept, so a result holds
 * only as long as the screens it was worked out from stay the same.
 */
#include "platform/sdl/layout.h"

#include <algorithm>
#include <cmath>

namespace pellam::sdl {

using namespace engine;

bool hasMenuBar(const Screen& screen) {
    return std::any_of(screen.menus.begin(), screen.menus.end(), [](const MenuItem& m) { return m.visible; });
}

SDL_Point insideOf(const WindowLook& window) {
    // At 15 twips to the pixel, a titled window of 9600 by 7200 is 640 by 480 outside and 634 by
    // 455 inside. The lower limits at the end keep a tiny or zero-sized window from giving a
    // useless or negative size.
    const double w = window.width / static_cast<double>(kTwipsPerPixel);
    const double h = window.height / static_cast<double>(kTwipsPerPixel);
    SDL_Point inside{static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    if (window.titleBar) {
        inside.x -= kFrameWidth;
        inside.y -= kFrameHeight;
    }
    return {std::max(inside.x, 40), std::max(inside.y, 30)};
}

ScreenLayout layoutOf(const Screen& screen) {
    ScreenLayout l;
    const SDL_Point inside = insideOf(screen.window);
    l.width = inside.x;
    l.height = inside.y;
    l.menuBar = hasMenuBar(screen) ? kMenuBarHeight : 0;
    return l;
}

ScreenLayout overlayLayoutOf(const Screen& screen) {
    ScreenLayout l = layoutOf(screen);
    int top = screen.window.height, bottom = 0;
    bool any = false;
    for (const Control& c : screen.controls) {
        if (!c.visible) continue;
        any = true;
        top = std::min(top, c.rect.y);
        bottom = std::max(bottom, c.rect.y + c.rect.h);
    }
    if (!any) return l;
    // The space above the topmost control is repeated below the lowest one. Controls from 300 to
    // 1500 twips need 1800, which at 15 twips to the pixel is 120 pixels; the division rounds up
    // so that a part of a pixel is not cut off.
    const int needed = bottom + std::max(top, 0);
    l.height = std::max(l.height, l.menuBar + (needed + kTwipsPerPixel - 1) / kTwipsPerPixel);
    return l;
}

Scene sceneOf(const Engine& engine) {
    Scene scene;
    const auto& shown = engine.visibleScreens();
    if (shown.empty()) return scene;
    Screen* top = shown.back();
    scene.base = top;
    scene.layout = layoutOf(*top);
    // A small screen over a bigger one: keep the bigger one underneath.
    for (auto it = shown.rbegin() + 1; it != shown.rend(); ++it) {
        ScreenLayout under = layoutOf(**it);
        // The screen beneath must be at least as large both ways and larger in one; a screen of
        // equal size simply replaces it. The break below means that just the screen directly under
        // the top one is considered.
        if (under.width >= scene.layout.width && under.height >= scene.layout.height &&
            (under.width > scene.layout.width || under.height > scene.layout.height)) {
            scene.overlay = top;
            scene.base = *it;
            scene.layout = under;
            const ScreenLayout small = scene.overlayLayout = overlayLayoutOf(*top);
            scene.overlayCaption = top->window.titleBar ? kOverlayCaptionHeight : 0;
            // Caption and inside are centred together below the base's menu bar. With a base of
            // 640 by 480, a 20 pixel bar, a small screen of 300 by 200 without a menu and a
            // caption of 18, tall is 218 and the inside starts at (170, 159).
            const int tall = scene.overlayCaption + small.height - small.menuBar;
            scene.overlayAt = {(under.width - small.width) / 2,
                               under.menuBar + (under.height - under.menuBar - tall) / 2 + scene.overlayCaption};
        }
        break;
    }
    return scene;
}

const Control* controlAt(const Screen& screen, Point p) {
    const int w = screen.window.width, h = screen.window.height;
    // Later controls lie on top, so the search runs backwards.
    for (auto it = screen.controls.rbegin(); it != screen.controls.rend(); ++it) {
        const Control& c = *it;
        if (!c.visible || c.kind == ControlKind::Shape) continue;
        // The frame is taken off because the window size is the outer one: a drawing that fills
        // just the client area already counts as covering the screen. One with an onClick still
        // takes the press.
        if (c.kind == ControlKind::Surface && c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.w >= w - px(kFrameWidth) &&
            c.rect.y + c.rect.h >= h - px(kFrameHeight) && !c.onClick)
            continue;
        if (c.rect.contains(p)) return &c;
    }
    return nullptr;
}

}  // namespace pellam::sdl

#include "platform/sdl/desktop_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "game/game.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/panel_dialog.h"

namespace pellam::sdl {

namespace {
// For the frame reports: bench/run.sh sets the first frame against the moment it started the program.
long long wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The scale at which the biggest windows fit the display's usable part.
int fittedScaleOn(int display) {
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    return fittedScale(usable.w, usable.h);
}

// The game waits in the background: the frozen screen, dimmed, says so.
void paintPaused(Canvas& canvas) {
    canvas.fill({0, 0, canvas.width(), canvas.height()}, {0, 0, 0, 110});
    const engine::Font font{.name = "MS Sans Serif", .points = 14, .bold = true};
    const std::string text = "Paused";
    const SDL_Point size = canvas.measure(font, text);
    canvas.text(font, text, {255, 255, 255, 255}, (canvas.width() - size.x) / 2, (canvas.height() - size.y) / 2);
}
// The desktop's word in the corner of the frame, in the face of the screens'
// buttons: the first frame opens no font for it alone.
void paintCaption(Canvas& canvas, const std::string& text) {
    const engine::Font font{.name = "MS Sans Serif", .points = 8.25};
    const SDL_Point size = canvas.measure(font, text);
    const int pad = canvas.d(4);
    const SDL_Rect box{canvas.width() - size.x - 3 * pad, canvas.height() - size.y - 3 * pad, size.x + 2 * pad,
                       size.y + pad};
    canvas.roundFill(box, canvas.d(4), {20, 16, 40, 150});
    canvas.text(font, text, {255, 255, 255, 255}, box.x + pad, box.y + pad / 2);
}
}  // namespace

int fittedScale(int desktopWidth, int desktopHeight, bool framed) {
    int scale = kMaxScale;
    for (const engine::WindowLook& w : Game::biggestWindows()) {
        const SDL_Point inside = insideOf(w);
        // The frame and caption around the inside keep their size at every scale.
        const SDL_Point frame = framed && w.titleBar ? SDL_Point{kFrameWidth, kFrameHeight} : SDL_Point{0, 0};
        scale = std::min({scale, (desktopWidth - frame.x) / inside.x, (desktopHeight - frame.y) / inside.y});
    }
    return std::max(scale, 1);
}

DesktopWindow::DesktopWindow(Fonts& fonts, ScreenPainter& painter, MenuBar& menus)
    : fonts_(fonts), painter_(painter), menus_(menus) {}

DesktopWindow::~DesktopWindow() {
    if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::open(int scale, bool keepScale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const int fits = fittedScaleOn(0);
    scale_ = scale <= 0 ? fits : keepScale ? std::min(scale, kMaxScale) : std::min({scale, kMaxScale, fits});
    window_ = SDL_CreateWindow("Pellam2!", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450 * scale_, 330 * scale_,
                               SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    // A GL context costs 200-300 ms to start on a software GL, and buys
    // nothing for a frame composed on the CPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // bench/run.sh counts the frames shown.
    reportFrames_ = std::getenv("PELLAM2_REPORT_FRAMES") != nullptr;
    SDL_StopTextInput();
    return true;
}

bool DesktopWindow::rescale(int scale) {
    scale = std::clamp(scale, 1, kMaxScale);
    if (scale > scale_ && scale > fittedScaleOn(std::max(SDL_GetWindowDisplayIndex(window_), 0))) return false;
    if (scale == scale_) return false;
    scale_ = scale;
    lastBase_ = nullptr;  // centre the window again at its new size
    dirty_ = true;
    return true;
}

bool DesktopWindow::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return on == fullscreen_;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    if (on) {
        // The whole display, the desktop's panels and the window's frame gone.
        SDL_Rect display{0, 0, 1280, 720};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
        fullscreenScale_ = fittedScale(display.w, display.h, false);
    }
    fullscreen_ = on;
    if (!on) offset_ = {0, 0};  // a click before the next frame lands in the window's own
    lastBase_ = nullptr;  // back in a window: sized and centred again
    dirty_ = true;
    return true;
}

SDL_Point DesktopWindow::offsetIn(const SDL_Surface* pixels, SDL_Point size) const {
    if (!fullscreen_) return {0, 0};
    return {std::max(0, (pixels->w - size.x) / 2), std::max(0, (pixels->h - size.y) / 2)};
}

SDL_Event DesktopWindow::toFrame(const SDL_Event& e) const {
    SDL_Event out = e;
    if (e.type == SDL_MOUSEMOTION) {
        out.motion.x -= offset_.x;
        out.motion.y -= offset_.y;
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        out.button.x -= offset_.x;
        out.button.y -= offset_.y;
    }
    return out;
}

Canvas DesktopWindow::metrics() { return Canvas(SDL_GetWindowSurface(window_), fonts_, scale()); }

bool DesktopWindow::render(const FrameContent& content, bool force) {
    const Scene& sc = content.scene;
    if (!window_ || !sc.base) return false;
    const FrameExtras extras{.menus = menus_.fingerprint(),
                             .states = content.states,
                             .tooltip = content.tooltip,
                             .scale = scale(),
                             .paused = content.paused};
    // Only a change to what the frame shows draws it again: a key that moves
    // nothing, or the status tick redrawing the same bar, costs no frame.
    const std::uint64_t fp = frameFingerprint(sc, extras);
    bool changed = force || dirty_ || fp != lastFingerprint_;
    quiet_ = !changed && unshown_ == Unshown::Nothing;
    if (quiet_) return false;
    const SDL_Point size = sizeFor(content);
    fitTo(sc, size);
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels) return false;
    // New pixels (the window was sized again) hold nothing yet.
    changed = changed || pixels != lastPixels_;
    if (changed) {
        const bool whole = force || dirty_ || content.modal || pixels != lastPixels_ || size.x != lastSize_.x ||
                           size.y != lastSize_.y || fullscreen_;
        offset_ = offsetIn(pixels, size);
        if (fullscreen_) {
            // The frame is drawn into its part of the full screen's pixels.
            SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0, 0, 0));
            auto* start = static_cast<Uint8*>(pixels->pixels) + offset_.y * pixels->pitch +
                          offset_.x * pixels->format->BytesPerPixel;
            SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(start, std::min(size.x, pixels->w - offset_.x),
                                                                   std::min(size.y, pixels->h - offset_.y), 32,
                                                                   pixels->pitch, pixels->format->format);
            if (view) {
                compose(view, content, extras, true);
                SDL_FreeSurface(view);
            }
        } else {
            compose(pixels, content, extras, whole);
        }
        lastFingerprint_ = fp;
        lastPixels_ = pixels;
        lastSize_ = size;
        dirty_ = false;
    }
    present();
    ++framesShown_;
    if (reportFrames_) report(content);
    return true;
}

void DesktopWindow::report(const FrameContent& content) const {
    std::cerr << "frame " << framesShown_ << ' ' << SDL_GetTicks64() << ' ' << wallClockMs() << ' '
              << content.scene.base->name() << (content.modal ? " modal" : "") << std::endl;
}

void DesktopWindow::compose(SDL_Surface* pixels, const FrameContent& content, const FrameExtras& extras, bool whole) {
    const Scene& sc = content.scene;
    const SDL_Rect all{0, 0, pixels->w, pixels->h};
    FrameParts parts = framePartsOf(sc, extras);
    // A dialog over the frame, or a frame drawn anew on purpose, is drawn whole.
    const std::vector<SDL_Rect> areas = whole ? std::vector<SDL_Rect>{all} : changedAreas(lastParts_, parts, {all.w, all.h});
    lastParts_ = std::move(parts);
    Canvas canvas(pixels, fonts_, scale());
    if (grown_) canvas.fill(all, {0, 0, 0});  // round the screen, under the box's shade
    for (const SDL_Rect& area : areas) {
        canvas.limitTo(area);
        composeFrame(canvas, sc, painter_, menus_, content.states, content.tooltip);
        if (!content.caption.empty() && !content.modal) paintCaption(canvas, content.caption);
        if (content.modal) content.modal->paint(canvas);
        if (content.paused) paintPaused(canvas);
    }
    canvas.limitTo(all);
    // What is still to be shown: these areas too, or everything.
    if (whole || unshown_ == Unshown::Everything) {
        unshown_ = Unshown::Everything;
        unshownAreas_.clear();
    } else {
        unshown_ = Unshown::Areas;
        unshownAreas_.insert(unshownAreas_.end(), areas.begin(), areas.end());
    }
}

SDL_Point DesktopWindow::sizeFor(const FrameContent& content) {
    SDL_Point size = frameSize(content.scene, scale());
    if (content.modal) {
        Canvas measuring = metrics();
        const SDL_Point room = content.modal->roomNeeded(measuring);
        size = {std::max(size.x, room.x), std::max(size.y, room.y)};
    }
    return size;
}

void DesktopWindow::fitTo(const Scene& sc, SDL_Point size) {
    // A box larger than the screen grows the window about its middle, and
    // the screen's own size comes back with it when it closes.
    const SDL_Point screen = frameSize(sc, scale());
    const bool grown = size.x != screen.x || size.y != screen.y;
    const bool regrown = grown != grown_;
    grown_ = grown;
    if (fullscreen_) {
        lastBase_ = sc.base;  // the display's size, whatever the screen's
    } else if (sc.base != lastBase_ || !shownOnce_ || regrown) {
        // Another screen: its size and look; centred on the desktop.
        SDL_SetWindowBordered(window_, sc.base->window.titleBar ? SDL_TRUE : SDL_FALSE);
        // The window was made centred at the title's size: a first screen of
        // that size is spared two calls that each wait on the display.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (shownOnce_ || w != size.x || h != size.y) {
            SDL_SetWindowSize(window_, size.x, size.y);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        lastBase_ = sc.base;
    } else {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != size.x || h != size.y) SDL_SetWindowSize(window_, size.x, size.y);  // the panel slides
    }
    const std::string caption = sc.base->window.caption.empty() ? "Pellam2!" : sc.base->window.caption;
    if (caption != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, caption.c_str());
}

void DesktopWindow::present() {
    if (!shownOnce_) {
        // Shown with its first picture: drawing into an unmapped window is lost.
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        shownOnce_ = true;
    }
    if (unshown_ == Unshown::Areas)
        SDL_UpdateWindowSurfaceRects(window_, unshownAreas_.data(), static_cast<int>(unshownAreas_.size()));
    else
        SDL_UpdateWindowSurface(window_);
    unshown_ = Unshown::Nothing;
    unshownAreas_.clear();
}

}  // namespace pellam::sdl

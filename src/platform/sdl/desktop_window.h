#pragma once
// The desktop's window: opened at a drawing scale, sized, placed and named
// for the screen it shows, and given a new frame only when what it shows has
// changed, and then only where it has. Every frame is drawn on the CPU
// straight into the window's own pixels (shared memory on X11), with no GL
// context.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/canvas.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/menu_bar.h"
#include "platform/sdl/screen_painter.h"

namespace pellam::sdl {

class Modal;

// The largest whole scale (at least 1, at most kMaxScale) at which the
// game's biggest windows fit in a desktop of that size: with the desktop's
// frame and caption around a titled one (`framed`), or on a bare full screen.
int fittedScale(int desktopWidth, int desktopHeight, bool framed = true);

// Everything one frame shows.
struct FrameContent {
    const Scene& scene;
    const ControlStates& states;
    const Tooltip& tooltip;
    bool paused = false;           // dimmed, with "Paused" over it
    Modal* modal = nullptr;  // a dialog drawn over the frozen screen
    std::string caption;     // the desktop's own word in the corner ("" none)
};

class DesktopWindow {
public:
    DesktopWindow(Fonts& fonts, ScreenPainter& painter, MenuBar& menus);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window, hidden until its first frame, at `scale` (0: the
    // largest that fits the desktop; a larger one than fits gives way unless
    // `keepScale`); false when it cannot be opened.
    bool open(int scale, bool keepScale);
    SDL_Window* sdl() const { return window_; }
    // The scale the frame is drawn at: the full screen's while full screen.
    int scale() const { return fullscreen_ ? fullscreenScale_ : scale_; }
    // The window's own scale, kept for when it is a window again.
    int windowScale() const { return scale_; }
    // Another window scale, larger only while the biggest windows still fit
    // the desktop; false when the scale stays.
    bool rescale(int scale);

    // Full screen: the frame at the largest scale that fits the display, in
    // its middle, on black; false when the window cannot switch.
    bool setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // A mouse event in the frame's own pixels (the window's, but for a
    // frame in the middle of the full screen).
    SDL_Event toFrame(const SDL_Event& e) const;

    // The frame must be drawn again: a screen came or went, a dialog closed.
    void invalidate() { dirty_ = true; }
    // The window's picture was lost, not changed: it is shown again.
    void exposed() { unshown_ = Unshown::Everything; }
    // Draws the frame again where what it shows has changed (everywhere
    // when `force`), and shows it when it is new or was lost; true when a
    // frame was shown.
    bool render(const FrameContent& content, bool force);
    // The last render showed nothing new.
    bool quiet() const { return quiet_; }

    // Frames shown so far (read by tests from another thread).
    int framesShown() const { return framesShown_; }
    // The picture in the window; nullptr before the first frame.
    const SDL_Surface* frame() const { return shownOnce_ ? SDL_GetWindowSurface(window_) : nullptr; }
    // A canvas at the window's scale for measuring text (the menu bar's hits).
    Canvas metrics();

private:
    // Draws what changed into the window's pixels.
    void compose(SDL_Surface* pixels, const FrameContent& content, const FrameExtras& extras, bool whole);
    void fitTo(const Scene& scene);
    void present();
    // Where the frame of `size` sits in the window's pixels.
    SDL_Point offsetIn(const SDL_Surface* pixels, SDL_Point size) const;
    void report(const FrameContent& content) const;

    Fonts& fonts_;
    ScreenPainter& painter_;
    MenuBar& menus_;
    SDL_Window* window_ = nullptr;
    int scale_ = 1;
    int fullscreenScale_ = 1;
    // What the window's pixels hold that the screen does not show yet.
    enum class Unshown { Nothing, Areas, Everything } unshown_ = Unshown::Nothing;
    std::vector<SDL_Rect> unshownAreas_;
    const SDL_Surface* lastPixels_ = nullptr;  // the window's pixels last drawn into
    SDL_Point lastSize_{};
    FrameParts lastParts_;
    bool shownOnce_ = false;
    bool fullscreen_ = false;
    SDL_Point offset_{};  // of the frame in the window
    bool dirty_ = true;
    bool quiet_ = false;
    const engine::Screen* lastBase_ = nullptr;
    std::uint64_t lastFingerprint_ = 0;
    std::atomic<int> framesShown_{0};
    bool reportFrames_ = false;  // each frame shown is written to standard error
};

}  // namespace pellam::sdl

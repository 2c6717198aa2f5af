// The desktop's main loop: SDL events in, game time forward, frames out.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <utility>

#include "engine/keys.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "shell/map_screen.h"
#include "platform/script/scenario.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/dialogs.h"
#include "platform/sdl/frame_memory.h"
#include "platform/sdl/drawing_libraries.h"
#include "platform/sdl/input_keys.h"

namespace pellam::sdl {

using namespace engine;

namespace {
constexpr int kTooltipDelayMs = 600;
constexpr Uint64 kLongestStepMs = 250;  // a stalled process does not race its timers afterwards
constexpr std::int64_t kLongestSleepMs = 200;  // below kLongestStepMs

// For the frame reports: bench/run.sh sets the first frame against the moment it started the program.
long long wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
// The game's biggest windows: the overworld with its item panel open is the
// widest, the map the tallest.
const WindowLook kBiggestWindows[] = {
    {.width = overworld::GameScreen::kWidestWidth, .height = 6900, .titleBar = true},
    {.width = shell::MapScreen::kWidth, .height = shell::MapScreen::kHeight, .titleBar = false},
};

// The scale at which the biggest windows fit the display's usable part.
int fittedScaleOn(int display) {
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    return Desktop::fittedScale(usable.w, usable.h);
}

std::uint64_t seedFromClock() {
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return (static_cast<std::uint64_t>(t) ^ SDL_GetPerformanceCounter()) & 0x7fffffffffffffffull;
}
}  // namespace

int Desktop::fittedScale(int desktopWidth, int desktopHeight) {
    int scale = kMaxScale;
    for (const WindowLook& w : kBiggestWindows) {
        const SDL_Point inside = insideOf(w);
        // The frame and caption around the inside keep their size at every scale.
        const SDL_Point frame = w.titleBar ? SDL_Point{kFrameWidth, kFrameHeight} : SDL_Point{0, 0};
        scale = std::min({scale, (desktopWidth - frame.x) / inside.x, (desktopHeight - frame.y) / inside.y});
    }
    return std::max(scale, 1);
}

int Desktop::chosenScale() const {
    int scale = config_.scale;
    if (scale <= 0) {
        if (auto remembered = settings_.get("desktop", "scale")) scale = std::atoi(remembered->c_str());
    }
    return scale > 0 ? std::min(scale, kMaxScale) : 0;
}

// The scale the window will most likely open at, known before the display
// is: the one given or chosen, else the one it opened at last time.
int Desktop::expectedScale() const {
    if (const int chosen = chosenScale(); chosen > 0) return chosen;
    const auto last = settings_.get("desktop", "lastScale");
    return last ? std::clamp(std::atoi(last->c_str()), 0, kMaxScale) : 0;
}

bool Desktop::openWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // A scale given on the command line is kept; one remembered from a
    // larger desktop gives way to what fits this one.
    const int chosen = chosenScale();
    scale_ = config_.scale > 0 ? chosen : std::min(chosen > 0 ? chosen : kMaxScale, fittedScaleOn(0));
    // So that the next start draws its first frame at this scale beforehand.
    if (const std::string last = std::to_string(scale_); settings_.get("desktop", "lastScale") != last)
        settings_.set("desktop", "lastScale", last);
    window_ = SDL_CreateWindow("Pellam2!", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450 * scale_, 330 * scale_,
                               SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    // Every frame is composed on the CPU and shown only when it changes: it
    // goes straight into the window's own framebuffer (shared memory on X11),
    // with no GL context, which costs 200-300 ms to start on a software GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // bench/run.sh counts the frames shown.
    reportFrames_ = std::getenv("PELLAM2_REPORT_FRAMES") != nullptr;
    SDL_StopTextInput();
    return true;
}

Scene Desktop::scene() const {
    if (!engine_) return {};
    return sceneOf(*engine_);
}

void Desktop::setScale(int scale, bool remember) {
    scale = std::clamp(scale, 1, kMaxScale);
    // Larger only while the widest window (the item panel open) still fits the desktop.
    if (scale > scale_ && scale > fittedScaleOn(std::max(SDL_GetWindowDisplayIndex(window_), 0))) return;
    if (scale == scale_) return;
    scale_ = scale;
    art_.clear();
    if (remember) settings_.set("desktop", "scale", std::to_string(scale_));
    lastBase_ = nullptr;  // centre the window again at its new size
    dirty_ = true;
}

// ---- Running

int Desktop::run(Game& game) {
    game_ = &game;
    engine_ = &game.engine();
    try {
        return play();
    } catch (const LibraryMissing&) {
        throw;
    } catch (const std::exception& e) {
        return fault(e.what());
    } catch (...) {
        return fault("an unknown fault");
    }
}

void Desktop::prepare(Game& game) {
    game_ = &game;
    engine_ = &game.engine();
    audio_->holdBack();
    try {
        begin();
        // The window's scale is known unless the desktop's size decides it,
        // and likely the same as last time; a frame drawn at another scale is
        // drawn again.
        if (const int scale = expectedScale(); scale > 0 && !ended_) {
            scale_ = scale;
            if (const Scene sc = scene(); sc.base && compose(sc, true)) frameUnshown_ = true;
        }
    } catch (...) {
        startFault_ = std::current_exception();
    }
}

void Desktop::begin() {
    started_ = true;
    startTicks_ = SDL_GetTicks64();
    const std::uint64_t seed = config_.seed ? *config_.seed : seedFromClock();
    engine_->random().reseed(seed);
    recorder_->seed(seed);
    lastAdvance_ = SDL_GetTicks64();
    dispatch("start", [&] { game_->start(); });
}

int Desktop::play() {
    if (!started_) begin();
    if (startFault_) std::rethrow_exception(std::exchange(startFault_, nullptr));
    lastAdvance_ = SDL_GetTicks64();  // opening the window is not game time
    while (!ended_) {
        render(false);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, waitTimeout())) {
            handle(e);
            while (!ended_ && SDL_PollEvent(&e)) handle(e);
        }
        if (ended_) break;
        audio_->reportEndIfDue();
        // Music that ended under a dialog is reported now.
        std::vector<SDL_Event> later;
        later.swap(deferred_);
        for (const SDL_Event& d : later) musicEnded(d);
        advanceClock();
        updateTooltip();
    }
    recorder_->finish();
    return 0;
}

// The player learns what happened and where (the report goes to stderr for a
// bug report), may keep the game, and the program ends.
int Desktop::fault(const std::string& what) {
    recorder_->finish();  // the session up to the fault replays it
    std::cerr << "pellam2: the game met a fault and must end: " << what << '\n'
              << "The last lines of its transcript:\n";
    for (const std::string& line : transcript_.tail()) std::cerr << "  " << line << '\n';
    std::cerr.flush();
    try {
        offerSave();
    } catch (...) {
        std::cerr << "pellam2: the game could not be saved\n";
    }
    recorder_->finish();
    return kFaultStatus;
}

void Desktop::offerSave() {
    overworld::GameScreen& play = game_->frmgame();
    if (!play.loaded() || engine_->inModalCall()) return;
    ended_ = false;
    modal_ = nullptr;
    const Answer a = engine_->askYesNo("Pellam2! met a fault and must close.\nSave the game before it closes?");
    if (a == Answer::Yes) play.SaveGame();
}

int Desktop::waitTimeout() {
    int timeout = 1000;
    if (engine_ && !paused_) {
        const GameClock& clock = engine_->clock();
        std::int64_t due = clock.untilNextDue();
        // A still screen: the 16 ms ticks wait for the next slower timer.
        if (quiet_ && due >= 0) {
            const std::int64_t slower = clock.untilNextDue(true);
            due = slower >= 0 ? slower : kLongestSleepMs;
        }
        // Never asleep longer than one clock step passes on, so that no game
        // time is lost.
        if (due >= 0) {
            const std::int64_t passed = static_cast<std::int64_t>(SDL_GetTicks64() - lastAdvance_);
            timeout = static_cast<int>(std::clamp<std::int64_t>(due - passed, 0, kLongestSleepMs));
        }
    }
    const std::int64_t pieceEnds = audio_->msUntilPieceEnds();
    if (pieceEnds >= 0) timeout = std::min<int>(timeout, static_cast<int>(std::min<std::int64_t>(pieceEnds, 1000)));
    if (!tipControl_.empty() && !tooltip_.shown()) {
        const Uint64 at = tipSince_ + kTooltipDelayMs;
        const Uint64 now = SDL_GetTicks64();
        timeout = std::min(timeout, at > now ? static_cast<int>(at - now) : 0);
    }
    return timeout;
}

void Desktop::advanceClock() {
    const Uint64 now = SDL_GetTicks64();
    Uint64 passed = now - lastAdvance_;
    lastAdvance_ = now;
    if (passed == 0 || !engine_ || ended_ || paused_ || engine_->inModalCall()) return;
    passed = std::min(passed, kLongestStepMs);
    try {
        engine_->advance(static_cast<std::int64_t>(passed));
    } catch (const ProgramEnd&) {
        ended_ = true;
    }
    recorder_->waited(static_cast<std::int64_t>(passed));
    recorder_->flushWaitWithAnswers();
    if (!ended_ && engine_->visibleScreens().empty()) ended_ = true;
    releaseKeys();
}

void Desktop::dispatch(const std::string& line, const std::function<void()>& input) {
    if (ended_) return;
    // The time before the input belongs before it.
    if (engine_ && !engine_->inModalCall()) advanceClock();
    if (ended_) return;
    recorder_->beginInput();
    try {
        input();
    } catch (const ProgramEnd&) {
        ended_ = true;
    }
    recorder_->endInput(line);
    lastAdvance_ = SDL_GetTicks64();  // time spent in dialogs is not game time
    // Every screen gone: the program is over.
    if (!ended_ && engine_ && engine_->visibleScreens().empty()) ended_ = true;
    releaseKeys();
}

// ---- Events

void Desktop::handle(const SDL_Event& e) {
    if (audio_->endEventType() != 0 && e.type == audio_->endEventType()) {
        musicEnded(e);
        return;
    }
    switch (e.type) {
        case SDL_QUIT:
            dispatch("close", [&] { engine_->closeBox(); });
            break;
        case SDL_KEYDOWN:
            resume();  // keys come only to the window with the focus
            keyDown(e.key);
            break;
        case SDL_KEYUP: keyUp(e.key); break;
        case SDL_MOUSEBUTTONDOWN:
            // A click on the paused window (where no window manager hands it the
            // focus) only wakes the game.
            if (paused_) {
                resume();
                SDL_RaiseWindow(window_);
            } else
                mouseDown(e.button);
            break;
        case SDL_MOUSEBUTTONUP: mouseUp(e.button); break;
        case SDL_MOUSEMOTION: mouseMove(e.motion); break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        default: break;
    }
}

void Desktop::musicEnded(const SDL_Event& e) {
    const MusicChannel* ch = audio_->channelOfEnd(e);
    if (!ch || !engine_) return;
    Screen* owner = engine_->find(ch->screen().name());
    MusicChannel* channel = owner && owner->loaded() ? owner->channel(ch->name()) : nullptr;
    if (!channel || !channel->isPlaying()) return;
    dispatch("music-done " + channel->name(), [&] { channel->reachedEnd(); });
}

void Desktop::windowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The picture is lost, not changed: the last frame is shown again.
            if (frame_) frameUnshown_ = true;
            else dirty_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A game in the background waits for its player: time stands
            // still, so nothing is lost and a recording stays true.
            if (shownOnce_ && !paused_) {
                advanceClock();
                paused_ = true;
                audio_->pauseAll();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            resume();
            break;
        default:
            break;
    }
}

void Desktop::keyDown(const SDL_KeyboardEvent& k) {
    if (!engine_ || !engine_->active()) return;
    const SDL_Keycode sym = k.keysym.sym;
    const bool ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
    tooltip_ = {};
    tipControl_.clear();
    // The drawing scale: Ctrl+= larger, Ctrl+- smaller. The Ctrl used for it
    // never comes up for the game, where releasing Ctrl drops a bomb.
    const bool larger = sym == SDLK_EQUALS || sym == SDLK_PLUS || sym == SDLK_KP_PLUS;
    const bool smaller = sym == SDLK_MINUS || sym == SDLK_KP_MINUS;
    if (ctrl && (larger || smaller)) {
        keysDown_.erase(engine::key::Ctrl);
        setScale(scale_ + (larger ? 1 : -1), true);
        return;
    }
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && !sc.overlay) {
        Canvas metrics(frame_ ? frame_ : SDL_GetWindowSurface(window_), fonts_, scale_);
        if (menuGesture(menuBar_.keyDown(k.keysym, *sc.base, metrics))) return;
    }
    // Tab walks the buttons; Space or Enter presses the one with the focus.
    if (sym == SDLK_TAB && !k.repeat) {
        tabFocus((k.keysym.mod & KMOD_SHIFT) ? -1 : 1);
        return;
    }
    Screen* active = engine_->active();
    if (!states_.focus.empty()) {
        const Control* focused = active->control(states_.focus);
        if (focused && focused->visible && focused->kind == ControlKind::Button) {
            if (sym == SDLK_SPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
                if (!k.repeat) {
                    const std::string name = states_.focus;
                    dispatch("click " + name, [&] { engine_->click(name); });
                }
                return;
            }
            if (!active->hasGrid && (sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_LEFT || sym == SDLK_RIGHT)) {
                tabFocus(sym == SDLK_UP || sym == SDLK_LEFT ? -1 : 1);
                return;
            }
        } else {
            states_.focus.clear();
        }
    }
    const int code = pcKeyCode(sym);
    if (code == 0) return;
    keysDown_.insert(code);
    const int shift = shiftState(k.keysym.mod);
    dispatch(Recorder::keyLine(true, code), [&] { engine_->keyDown(code, shift); });
}

void Desktop::keyUp(const SDL_KeyboardEvent& k) {
    if (!engine_) return;
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0) {
        MenuBar::Result r = menuBar_.keyUp(k.keysym, *sc.base);
        if (r.consumed && pcKeyCode(k.keysym.sym) == 0) return;
    }
    const int code = pcKeyCode(k.keysym.sym);
    // Only keys whose going down the game saw come up for it.
    if (code == 0 || !keysDown_.erase(code)) return;
    const int shift = shiftState(k.keysym.mod);
    dispatch(Recorder::keyLine(false, code), [&] { engine_->keyUp(code, shift); });
}

void Desktop::keyUpUnderModal(const SDL_KeyboardEvent& k) {
    const int code = pcKeyCode(k.keysym.sym);
    if (code != 0 && keysDown_.erase(code)) releasedUnderModal_.push_back({code, shiftState(k.keysym.mod)});
}

// After the input (or the timer) whose dialog held the keyboard: the keys
// let go under it come up for the game in the order they did, and in the
// recording, so that a replay lets go of them too (a Ctrl still held there
// would make the next plain Z a Ctrl+Z).
void Desktop::releaseKeys() {
    while (!releasedUnderModal_.empty() && !ended_ && engine_ && !engine_->inModalCall()) {
        const KeyRelease r = releasedUnderModal_.front();
        releasedUnderModal_.erase(releasedUnderModal_.begin());
        dispatch(Recorder::keyLine(false, r.code), [&] { engine_->keyUp(r.code, r.shift); });
    }
}

bool Desktop::menuGesture(const MenuBar::Result& r) {
    if (r.chosen) {
        const std::string caption = *r.chosen;
        dispatch("menu " + script::scenarioString(caption), [&] { engine_->chooseMenu(caption); });
        return true;
    }
    return r.consumed;
}

void Desktop::tabFocus(int step) {
    Screen* active = engine_ ? engine_->active() : nullptr;
    if (!active) return;
    std::vector<std::string> buttons;
    for (const Control& c : active->controls)
        if (c.kind == ControlKind::Button && c.visible) buttons.push_back(c.name);
    if (buttons.empty()) return;
    auto it = std::find(buttons.begin(), buttons.end(), states_.focus);
    int at;
    if (it == buttons.end()) {
        at = step > 0 ? 0 : static_cast<int>(buttons.size()) - 1;
        // The first Tab starts from the default button.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (active->control(buttons[i])->isDefault) at = static_cast<int>(i);
    } else {
        const int n = static_cast<int>(buttons.size());
        at = (static_cast<int>(it - buttons.begin()) + step + n) % n;
    }
    states_.focus = buttons[static_cast<std::size_t>(at)];
}

Screen* Desktop::screenAt(SDL_Point p, Point& twips) {
    const Scene sc = scene();
    Screen* active = engine_ ? engine_->active() : nullptr;
    if (!sc.base || !active) return nullptr;
    SDL_Point origin = clientOrigin(sc, scale_);
    if (sc.overlay) {
        if (active != sc.overlay) return nullptr;
        origin = overlayOrigin(sc, scale_);
        const SDL_Rect box = overlayClient(sc, scale_);
        if (!SDL_PointInRect(&p, &box)) return nullptr;
    } else if (p.y < origin.y) {
        return nullptr;
    }
    twips = {(p.x - origin.x) * kTwipsPerPixel / scale_, (p.y - origin.y) * kTwipsPerPixel / scale_};
    return active;
}

void Desktop::mouseDown(const SDL_MouseButtonEvent& b) {
    if (!engine_) return;
    tooltip_ = {};
    tipControl_.clear();
    const SDL_Point p{b.x, b.y};
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && !sc.overlay) {
        Canvas metrics(frame_, fonts_, scale_);
        MenuBar::Result r = menuBar_.mouseDown(p, *sc.base, metrics);
        if (r.consumed) return;
    }
    if (b.button != SDL_BUTTON_LEFT) return;
    Point twips;
    Screen* screen = screenAt(p, twips);
    if (!screen) return;
    const Control* c = controlAt(*screen, twips);
    if (c) {
        pressedControl_ = c->name;
        states_.pressed = c->name;
        states_.hover = c->name;
    } else {
        pressedControl_.clear();
        dispatch("click background", [&] { engine_->backgroundPress(); });
    }
}

void Desktop::mouseUp(const SDL_MouseButtonEvent& b) {
    if (!engine_) return;
    const SDL_Point p{b.x, b.y};
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && menuBar_.active()) {
        Canvas metrics(frame_, fonts_, scale_);
        if (menuGesture(menuBar_.mouseUp(p, *sc.base, metrics))) return;
    }
    if (b.button != SDL_BUTTON_LEFT) return;
    const std::string pressed = pressedControl_;
    pressedControl_.clear();
    states_.pressed.clear();
    if (pressed.empty()) return;
    Point twips;
    Screen* screen = screenAt(p, twips);
    if (!screen) return;
    const Control* c = controlAt(*screen, twips);
    if (c && c->name == pressed) dispatch("click " + pressed, [&] { engine_->click(pressed); });
}

void Desktop::mouseMove(const SDL_MouseMotionEvent& m) {
    mouse_ = {m.x, m.y};
    if (!engine_) return;
    const Scene sc = scene();
    if (sc.base && sc.layout.menuBar > 0 && menuBar_.active()) {
        Canvas metrics(frame_, fonts_, scale_);
        if (menuBar_.mouseMove(mouse_, *sc.base, metrics).consumed) return;
    }
    Point twips;
    Screen* screen = screenAt(mouse_, twips);
    const Control* c = screen ? controlAt(*screen, twips) : nullptr;
    const std::string over = c ? c->name : "";
    states_.hover = over;
    const std::string tipOwner = c && !c->tooltip.empty() ? c->name : "";
    if (tipOwner != tipControl_) {
        tipControl_ = tipOwner;
        tipSince_ = SDL_GetTicks64();
        tooltip_ = {};
    }
}

void Desktop::updateTooltip() {
    if (tipControl_.empty() || tooltip_.shown() || !engine_ || !engine_->active()) return;
    if (SDL_GetTicks64() < tipSince_ + kTooltipDelayMs) return;
    const Control* c = engine_->active()->control(tipControl_);
    if (!c || !c->visible || c->tooltip.empty()) return;
    tooltip_ = {c->tooltip, {mouse_.x, mouse_.y + 20 * scale_}};
}

// ---- Drawing

void Desktop::render(bool force) {
    if (!window_) return;
    const Scene sc = scene();
    if (!sc.base) return;
    if (compose(sc, force)) frameUnshown_ = true;
    quiet_ = !frameUnshown_;
    if (quiet_) return;
    fitWindow(sc);
    present(frame_);
    frameUnshown_ = false;
    ++framesShown_;
    if (reportFrames_)
        std::cerr << "frame " << framesShown_ << ' ' << SDL_GetTicks64() << ' ' << wallClockMs() << ' ' << sc.base->name()
                  << (modal_ ? " modal" : "") << std::endl;
    if (framesShown_ == 1) afterFirstFrame();
}

// Once the player sees the window. The piece held back starts now: a MIDI
// piece loads the soundfont first, 20-40 ms the picture need not wait for. A
// first frame read back from the last run was drawn without the image and
// font libraries: what follows needs them. What the next start reads back is
// written down, and the fonts taken from the last run are looked up again.
void Desktop::afterFirstFrame() {
    audio_->letGo();
    startDrawingLibraries();
    art_.keepRasters(false);
    if (fonts_.confirmFiles()) dirty_ = true;
}

bool Desktop::compose(const Scene& sc, bool force) {
    // Only a change to what the frame shows draws it again: a key that moves
    // nothing, or the status tick redrawing the same bar, costs no frame.
    const std::uint64_t fp = frameFingerprint(sc, {.menus = menuBar_.fingerprint(),
                                                   .states = states_,
                                                   .tooltip = tooltip_,
                                                   .scale = scale_,
                                                   .paused = paused_});
    if (!force && !dirty_ && fp == lastFingerprint_) return false;
    const SDL_Point size = frameSize(sc, scale_);
    if (!frame_ || frame_->w != size.x || frame_->h != size.y) {
        freeFrameSurface(frame_);
        frame_ = createFrameSurface(size.x, size.y);
        if (!frame_) return false;
    }
    lastFingerprint_ = fp;
    dirty_ = false;
    Canvas canvas(frame_, fonts_, scale_);
    composeFrame(canvas, sc, painter_, menuBar_, states_, tooltip_);
    if (modal_) modal_->paint(canvas);
    if (paused_) paintPaused(canvas);
    return true;
}

void Desktop::fitWindow(const Scene& sc) {
    const SDL_Point size{frame_->w, frame_->h};
    if (sc.base != lastBase_ || !shownOnce_) {
        // Another screen: its size and look; centred on the desktop.
        SDL_SetWindowBordered(window_, sc.base->window.titleBar ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(window_, size.x, size.y);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        lastBase_ = sc.base;
    } else {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != size.x || h != size.y) SDL_SetWindowSize(window_, size.x, size.y);  // the panel slides
    }
    const std::string caption = sc.base->window.caption.empty() ? "Pellam2!" : sc.base->window.caption;
    if (caption != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, caption.c_str());
}

void Desktop::resume() {
    if (!paused_) return;
    paused_ = false;
    lastAdvance_ = SDL_GetTicks64();
    audio_->resumeAll();
}

// The game waits in the background: the frozen screen, dimmed, says so.
void Desktop::paintPaused(Canvas& canvas) {
    canvas.fill({0, 0, canvas.width(), canvas.height()}, {0, 0, 0, 110});
    const engine::Font font{.name = "MS Sans Serif", .points = 14, .bold = true};
    const std::string text = "Paused";
    const SDL_Point size = canvas.measure(font, text);
    canvas.text(font, text, {255, 255, 255, 255}, (canvas.width() - size.x) / 2, (canvas.height() - size.y) / 2);
}

void Desktop::present(SDL_Surface* frame) {
    if (!shownOnce_) {
        // Shown with its first picture: drawing into an unmapped window is lost.
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        shownOnce_ = true;
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) return;
    if (screen->pixels != populatedScreen_) {
        // A new window surface: its pages in one go rather than one trap each.
        populate(screen->pixels, static_cast<std::size_t>(screen->pitch) * static_cast<std::size_t>(screen->h));
        populatedScreen_ = screen->pixels;
    }
    if (screen->w != frame->w || screen->h != frame->h) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect to{0, 0, frame->w, frame->h};
    SDL_BlitSurface(frame, nullptr, screen, &to);
    SDL_UpdateWindowSurface(window_);
}

// ---- Modal loops

void Desktop::runModal(Modal& modal) {
    Modal* outer = modal_;
    modal_ = &modal;
    menuBar_.close();
    tooltip_ = {};
    tipControl_.clear();
    states_.pressed.clear();
    pressedControl_.clear();
    if (modal.wantsText()) SDL_StartTextInput();
    while (!modal.finished()) {
        render(true);
        SDL_Event e;
        const int timeout = modal.blinks() ? 265 : 1000;
        if (!SDL_WaitEventTimeout(&e, timeout)) continue;
        do {
            if (audio_->endEventType() != 0 && e.type == audio_->endEventType()) {
                deferred_.push_back(e);
            } else if (e.type == SDL_QUIT) {
                // Closing the window answers the box as Esc would.
                SDL_Event esc{};
                esc.type = SDL_KEYDOWN;
                esc.key.keysym.sym = SDLK_ESCAPE;
                modal.event(esc);
            } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT ||
                       e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                       e.type == SDL_MOUSEWHEEL) {
                if (e.type == SDL_KEYUP) keyUpUnderModal(e.key);
                // A held Space or Enter presses a box's button once, as it
                // presses a screen's: its repeats do not answer the next box.
                const SDL_Keycode sym = e.key.keysym.sym;
                if (e.type == SDL_KEYDOWN && e.key.repeat &&
                    (sym == SDLK_SPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER))
                    continue;
                if (e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_CTRL) &&
                    (e.key.keysym.sym == SDLK_EQUALS || e.key.keysym.sym == SDLK_MINUS))
                    setScale(scale_ + (e.key.keysym.sym == SDLK_EQUALS ? 1 : -1), true);
                else
                    modal.event(e);
            }
        } while (!modal.finished() && SDL_PollEvent(&e));
    }
    if (modal.wantsText()) SDL_StopTextInput();
    modal_ = outer;
    lastAdvance_ = SDL_GetTicks64();
    dirty_ = true;
    render(true);
}

void Desktop::waitFrozen(const std::function<bool()>& done) {
    render(true);
    while (!done()) {
        SDL_PumpEvents();
        // Input waits in the queue until the game is ready for it again.
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0)
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
        if (dirty_) render(true);
        SDL_Delay(5);
    }
    lastAdvance_ = SDL_GetTicks64();
}

}  // namespace pellam::sdl

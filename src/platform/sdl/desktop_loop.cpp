// The desktop's main loop: SDL events in, game time forward, frames out.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "game/game.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/desktop_app.h"

namespace pellam::sdl {

using namespace engine;

namespace {
constexpr Uint64 kLongestStepMs = 250;  // a stalled process does not race its timers afterwards
constexpr std::int64_t kLongestSleepMs = 200;  // below kLongestStepMs

std::uint64_t seedFromClock() {
    const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return (static_cast<std::uint64_t>(t) ^ SDL_GetPerformanceCounter()) & 0x7fffffffffffffffull;
}
}  // namespace

int Desktop::chosenScale() const {
    const int scale = config_.scale > 0 ? config_.scale : choices_.scale;
    return scale > 0 ? std::min(scale, kMaxScale) : 0;
}

// A scale given on the command line is kept; one remembered from a larger
// desktop gives way to what fits this one.
bool Desktop::openWindow() {
    if (!window_.open(chosenScale(), config_.scale > 0)) return false;
    applyChoices();  // full screen, when it was left so
    return true;
}

Scene Desktop::scene() const {
    if (!engine_) return {};
    return sceneOf(*engine_);
}

// Ctrl+= and Ctrl+-, or the settings screen: the choice is remembered.
bool Desktop::rescaleBy(int step) {
    if (!window_.rescale(window_.windowScale() + step)) return false;
    art_.clear();
    choices_.scale = window_.windowScale();
    keepChoices();
    return true;
}

// ---- Running

int Desktop::run(Game& game) {
    game_ = &game;
    engine_ = &game.engine();
    input_.attach(*engine_);
    try {
        return play();
    } catch (const std::exception& e) {
        return fault(e.what());
    } catch (...) {
        return fault("an unknown fault");
    }
}

void Desktop::begin() {
    const std::uint64_t seed = config_.seed ? *config_.seed : seedFromClock();
    engine_->random().reseed(seed);
    recorder_->seed(seed);
    lastAdvance_ = SDL_GetTicks64();
    dispatch("start", [&] { game_->start(); });
}

int Desktop::play() {
    begin();
    while (!ended_) {
        render(false);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, waitTimeout())) {
            handle(e);
            while (!ended_ && SDL_PollEvent(&e)) handle(e);
            speakMenuFocus();
        }
        if (ended_) break;
        audio_->reportEndIfDue();
        // Music that ended under a dialog is reported now.
        for (const SDL_Event& d : modals_->takeMusicEnds()) musicEnded(d);
        padInputs(pad_.due(SDL_GetTicks64()));
        advanceClock();
        input_.updateTooltip();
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
        ended_ = false;
        game_->offerSaveBeforeClosing();
    } catch (...) {
        std::cerr << "pellam2: the game could not be saved\n";
    }
    recorder_->finish();
    return kFaultStatus;
}

int Desktop::waitTimeout() {
    int timeout = 1000;
    if (engine_ && !paused_) {
        const GameClock& clock = engine_->clock();
        std::int64_t due = clock.untilNextDue();
        // A still screen: the 16 ms ticks wait for the next slower timer, so
        // that it wakes the process seldom.
        if (window_.quiet() && due >= 0) {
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
    if (const int tip = input_.msUntilTooltip(); tip >= 0) timeout = std::min(timeout, tip);
    if (const int repeat = pad_.msUntilRepeat(SDL_GetTicks64()); repeat >= 0) timeout = std::min(timeout, repeat);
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
    input_.releaseKeys();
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
    input_.releaseKeys();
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
            input_.keyDown(e.key);
            break;
        case SDL_KEYUP: input_.keyUp(e.key); break;
        case SDL_MOUSEBUTTONDOWN:
            // A click that brings the window to the front (focus_click.h), or
            // that reaches the paused window where no window manager hands
            // it the focus, only wakes the game.
            if (input_.focusClick().swallowPress(e.button)) {
                resume();
                SDL_RaiseWindow(window_.sdl());
            } else {
                input_.mouseDown(window_.toFrame(e).button);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (!input_.focusClick().swallowRelease(e.button)) input_.mouseUp(window_.toFrame(e).button);
            break;
        case SDL_MOUSEMOTION: input_.mouseMove(window_.toFrame(e).motion); break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: padInputs(pad_.event(e, SDL_GetTicks64())); break;
        default: break;
    }
}

void Desktop::speakMenuFocus() {
    if (!speech_.on()) return;
    const Scene sc = scene();
    if (!sc.base || sc.layout.menuBar <= 0) return;
    Canvas metrics = window_.metrics();
    speech_.focus(menuBar_.focused(metrics));
}

void Desktop::padInputs(const std::vector<PadInput>& inputs) {
    for (const PadInput& p : inputs) {
        if (ended_) return;
        if (p.down) resume();  // as a key does
        input_.pad(p);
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
    input_.focusClick().windowEvent(w);
    switch (w.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            window_.exposed();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_.invalidate();  // the window's pixels are new
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A game in the background waits for its player: time stands
            // still, so nothing is lost and a recording stays true.
            if (window_.framesShown() > 0 && !paused_ && choices_.pauseOnFocusLoss) {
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

void Desktop::resume() {
    if (!paused_) return;
    paused_ = false;
    lastAdvance_ = SDL_GetTicks64();
    audio_->resumeAll();
}

// ---- Drawing

void Desktop::render(bool force) {
    const Scene sc = scene();
    // The title screen names the key of the settings.
    const bool title = sc.base && !sc.overlay && sc.base->name() == "frmtitle";
    const bool shown = window_.render({.scene = sc,
                                       .states = input_.states(),
                                       .tooltip = input_.tooltip(),
                                       .paused = paused_,
                                       .modal = modals_->current(),
                                       .caption = title ? "F9: Settings" : ""},
                                      force);
    // Once the player sees the window, the piece held back starts (a MIDI
    // piece loads the soundfont first, 20-40 ms the picture need not wait
    // for), and the pads are looked for: those already plugged in come as
    // events. Without them the game is played from the keyboard.
    if (shown && window_.framesShown() == 1) {
        audio_->letGo();
        pad_.start();
    }
}

}  // namespace pellam::sdl

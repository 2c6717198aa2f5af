#pragma once
// Synthetic input for the desktop tests: SDL events pushed on the queue the
// window reads, as a player's keys and clicks would arrive.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/recorder.h"

namespace pellam::test {

// SDL and its fonts under the dummy video driver, and a fresh work folder
// (with saves/ in it) named after the test; false when SDL cannot start.
// stopDummyDesktop() ends SDL again; the folder is the test's to remove.
inline bool startDummyDesktop(const std::string& name, std::filesystem::path& work) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_TIMER) != 0) return false;
    work = std::filesystem::temp_directory_path() / ("pellam2-" + name + "-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "saves");
    return true;
}

// A desktop at scale 1 without sound, seed 1, reading the empty data folder
// and keeping its saves and settings in `work`.
inline sdl::DesktopConfig quietDesktop(const std::filesystem::path& work) {
    return {.dataFolder = PELLAM2_SOURCE_DIR "/tests/unit/no-data",
            .savesFolder = (work / "saves").string(),
            .settingsFile = (work / "settings.ini").string(),
            .scale = 1,
            .audio = false,
            .seed = 1};
}

// The recording's stream: onLine hears each line as the recorder writes it
// (the recorder flushes every line), that is, as the desktop handles it.
class RecordBuffer : public std::stringbuf {
public:
    std::function<void(const std::string&)> onLine;

protected:
    int sync() override {
        const std::string all = str();
        for (std::size_t end; (end = all.find('\n', seen_)) != std::string::npos; seen_ = end + 1)
            if (onLine) onLine(all.substr(seen_, end - seen_));
        return 0;
    }

private:
    std::size_t seen_ = 0;
};

inline void stopDummyDesktop() {
    SDL_Quit();
}

inline void pushKey(bool down, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// The window's close box.
inline void pushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The window going to the background or coming back (SDL_WINDOWEVENT_*).
inline void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// The game time a recording says passed: its waits added up.
inline std::int64_t recordedGameTime(const std::string& scenario) {
    std::int64_t total = 0;
    std::istringstream in(scenario);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("wait ", 0) == 0) total += std::stoll(line.substr(5));
    return total;
}

// How often `part` occurs in `text`.
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

inline void press(SDL_Keycode sym) {
    pushKey(true, sym);
    pushKey(false, sym);
}

// Text typed into a text field (at most 31 bytes).
inline void pushText(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

inline void pushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

// From the overworld back to the title without saving, then "Exit Pellam2!"
// with the mouse and "Y".
inline void pushQuitFromTheOverworld() {
    press(SDLK_F5);
    press(SDLK_n);
    pushClick(300, 256);
    press(SDLK_y);
}

// A desktop of `config` (quietDesktop) with its recording, and a new game
// on it: Enter twice starts one and reads its story. Once storyRead() the
// overworld waits for the player.
struct NewGameOnTheDesktop {
    std::ostringstream recording;
    sdl::Recorder recorder{&recording};
    sdl::Desktop desktop;
    bool windowOpen;  // false: SDL_GetError() says why
    Game game;

    explicit NewGameOnTheDesktop(sdl::DesktopConfig config)
        : desktop(recordedBy(config, recorder)), windowOpen(desktop.openWindow()), game(desktop.host()) {
        press(SDLK_RETURN);
        press(SDLK_RETURN);
    }
    bool storyRead() { return !game.engine().inModalCall() && !desktop.backlog().entries().empty(); }

private:
    static sdl::DesktopConfig recordedBy(sdl::DesktopConfig config, sdl::Recorder& recorder) {
        config.recorder = &recorder;
        return config;
    }
};

// Steps run one at a time on SDL's timer thread while the window runs. A
// step that is not done yet (it returns false) is tried again 50 ms later,
// up to 100 times: a busy machine only makes the test slower.
struct Script {
    struct Step {
        Uint32 afterMs;
        std::function<bool()> run;
    };
    std::vector<Step> steps;
    std::size_t next = 0;
    int tries = 0;

    static Uint32 tick(Uint32, void* self) {
        auto* s = static_cast<Script*>(self);
        if (!s->steps[s->next].run() && ++s->tries < 100) return 50;
        s->tries = 0;
        ++s->next;
        // 0 would stop SDL's timer: the last step (the quit) must always run.
        return s->next < s->steps.size() ? std::max<Uint32>(1, s->steps[s->next].afterMs) : 0;
    }
};

}  // namespace pellam::test

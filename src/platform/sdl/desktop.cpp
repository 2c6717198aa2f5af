#include "platform/sdl/desktop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/game.h"
#include "platform/script/runner.h"
#include "platform/script/transcript.h"
#include "platform/common/data_files.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/png_file.h"

namespace pellam::sdl {

namespace {
// SDL for the length of a run.
class Libraries {
public:
    Libraries() {
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Ctrl+C or a kill ends the program; only the window's close box asks
        // to save first.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ok_ = SDL_Init(0) == 0;
    }
    ~Libraries() { SDL_Quit(); }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Without a display SDL falls back to a driver that draws nowhere: the game
// would run unseen. Those drivers are for whoever asks for them by name. With
// no display named at all, SDL is not asked: its drivers would each say why
// they cannot start.
bool displayFound() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    return asked && std::string(asked).find(name) != std::string::npos;
}
}  // namespace

std::unique_ptr<std::ofstream> openTranscript(const std::string& path) {
    auto out = std::make_unique<std::ofstream>(path);
    // Each line reaches the file as it is written: a crash or a kill loses none.
    out->setf(std::ios::unitbuf);
    return out;
}

int runDesktop(const DesktopOptions& options) {
    if (!options.screenshotFile.empty()) return runScreenshot(options);
    Libraries libs;
    if (!libs.ok()) {
        std::cerr << "pellam2: cannot start SDL: " << SDL_GetError() << '\n';
        return 1;
    }
    // First of all, before the sound says anything about its devices.
    if (!displayFound()) {
        std::cerr << "pellam2: no display to show the game on (DISPLAY and WAYLAND_DISPLAY are unset or cannot "
                     "be reached)\n";
        return 1;
    }
    std::unique_ptr<Recorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = Recorder::toFile(options.recordFile);
        if (!recorder) {
            std::cerr << "pellam2: cannot write " << options.recordFile << '\n';
            return 1;
        }
    }
    std::unique_ptr<std::ofstream> transcript;
    if (!options.transcriptFile.empty()) transcript = openTranscript(options.transcriptFile);

    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;  // without it the game plays silent
    Desktop desktop(DesktopConfig{.dataFolder = options.dataFolder,
                                  .savesFolder = options.savesFolder,
                                  .scale = options.scale,
                                  .audio = audio,
                                  .seed = options.seed,
                                  .recorder = recorder.get(),
                                  .transcript = transcript.get()});
    Game game(desktop.host());
    if (!desktop.openWindow()) {
        std::cerr << "pellam2: cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    return desktop.run(game);
}

int runScreenshot(const DesktopOptions& options) {
    // Nothing is shown: drawing happens on a picture in memory.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    Libraries libs;
    if (!libs.ok()) {
        std::cerr << "pellam2: cannot start SDL: " << SDL_GetError() << '\n';
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    std::string scenario = "start\n";
    if (!options.scenarioFile.empty()) {
        std::string why;
        const std::optional<std::string> text = script::readScenarioFile(options.scenarioFile, why);
        if (!text) {
            std::cerr << "pellam2: " << why << '\n';
            return 2;
        }
        scenario = *text;
    }
    const int scale = std::clamp(options.scale, 1, kMaxScale);
    bool saved = false;
    script::Transcript transcript;  // only its last lines, for a failure
    script::RunOptions run{.scenarioFile = options.scenarioFile,
                           .savesFolder = options.savesFolder,
                           .dataFolder = options.dataFolder,
                           .atEnd = [&](Game& game) {
                               const Scene scene = sceneOf(game.engine());
                               if (!scene.base) return;
                               Fonts fonts;
                               ArtCache art(options.dataFolder);
                               ScreenPainter painter(art);
                               MenuBar menus;
                               const SDL_Point size = frameSize(scene, scale);
                               SDL_Surface* frame =
                                   SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
                               if (!frame) return;
                               Canvas canvas(frame, fonts, scale);
                               composeFrame(canvas, scene, painter, menus, {}, {});
                               saved = savePng(frame, options.screenshotFile);
                               SDL_FreeSurface(frame);
                           }};
    const int status = script::runScenarioText(scenario, run, transcript);
    if (status != 0)
        for (const std::string& line : transcript.tail()) std::cerr << line << '\n';
    if (!saved) {
        std::cerr << "pellam2: no screen to draw, or cannot write " << options.screenshotFile << '\n';
        return 1;
    }
    return status;
}

}  // namespace pellam::sdl

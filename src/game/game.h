#pragma once
// One whole game: the engine, the shared GameState and every screen. Nothing
// is global, so any number of games can run side by side (as tests do).
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "state/game_state.h"

namespace pellam::shell {
class IntroScreen;
class TitleScreen;
class ProgressScreen;
class MapScreen;
class CreditsScreen;
}  // namespace pellam::shell
namespace pellam::overworld {
class GameScreen;
}
namespace pellam::dungeons {
class TreeScreen;
}

namespace pellam {

class Game {
public:
    explicit Game(engine::Host& host);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Engine& engine() { return engine_; }
    state::GameState& state() { return state_; }

    shell::IntroScreen& frmintro() { return *intro_; }
    shell::TitleScreen& frmtitle() { return *title_; }
    overworld::GameScreen& frmgame() { return *game_; }
    shell::ProgressScreen& frmprog() { return *progress_; }
    shell::MapScreen& frmmap() { return *map_; }
    shell::CreditsScreen& frmCredits() { return *credits_; }
    dungeons::TreeScreen& frmTree() { return *tree_; }

    // The program's start routine: show the intro screen.
    void start();

    // The game's biggest windows (outer sizes in twips): the overworld with
    // its item panel open is the widest, the map the tallest. A host sizes
    // its drawing scale so that both fit.
    static std::vector<engine::WindowLook> biggestWindows();
    // When the game must end on a fault: while a game is being played and no
    // dialog is open, asks whether to save it, and saves it on Yes.
    void offerSaveBeforeClosing();

private:
    engine::Engine engine_;
    state::GameState state_;
    std::unique_ptr<shell::IntroScreen> intro_;
    std::unique_ptr<shell::TitleScreen> title_;
    std::unique_ptr<overworld::GameScreen> game_;
    std::unique_ptr<shell::ProgressScreen> progress_;
    std::unique_ptr<shell::MapScreen> map_;  // after game_: it draws with the overworld's tiles
    std::unique_ptr<shell::CreditsScreen> credits_;
    // The places behind the overworld's doors, found by name (after game_: they hand back to it).
    std::vector<std::unique_ptr<engine::Screen>> places_;
    std::unique_ptr<dungeons::TreeScreen> tree_;
};

}  // namespace pellam

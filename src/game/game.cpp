/*
 * Builds all the screens of one game up front, keeps them as long as the Game lives, and gives a
 * host its few entry points. The constructor makes the screens with a member of their own first,
 * then fills places_ with the interiors and dungeons, then has the overworld open its doors, and
 * last lets the engine take the designs. Every screen is handed this Game, through which it
 * reaches the engine, the shared state and the other screens.
 */
#include "game/game.h"

#include "dungeons/angler_fortress.h"
#include "dungeons/bug_world.h"
#include "dungeons/cult_temple.h"
#include "dungeons/lost_desert.h"
#include "dungeons/polyquine_lair.h"
#include "dungeons/rabbit_tunnel.h"
#include "dungeons/serpant_lair.h"
#include "dungeons/tree_dungeon.h"
#include "interiors/interiors.h"
#include "overworld/game_screen.h"
#include "shell/credits_screen.h"
#include "shell/intro_screen.h"
#include "shell/map_screen.h"
#include "shell/progress_screen.h"
#include "shell/title_screen.h"

namespace pellam {

// Members are built in the order game.h declares them, so engine_ and state_ are ready before the
// first screen. A screen's constructor gets a Game that is still being built: it must not reach
// for a screen declared after it.
Game::Game(engine::Host& host)
    : engine_(host),
      intro_(std::make_unique<shell::IntroScreen>(*this)),
      title_(std::make_unique<shell::TitleScreen>(*this)),
      game_(std::make_unique<overworld::GameScreen>(*this)),
      progress_(std::make_unique<shell::ProgressScreen>(*this)),
      map_(std::make_unique<shell::MapScreen>(*this)),
      credits_(std::make_unique<shell::CreditsScreen>(*this)),
      tree_(std::make_unique<dungeons::TreeScreen>(*this)) {
    // interiors
    places_.push_back(interiors::makeShop1(*this));
    places_.push_back(interiors::makeShop2(*this));
    places_.push_back(interiors::makeShop3(*this));
    places_.push_back(interiors::makeCasino(*this));
    places_.push_back(interiors::makeKaraoke(*this));
    places_.push_back(interiors::makeChurch(*this));
    // houses
    places_.push_back(interiors::makeHome(*this));
    places_.push_back(interiors::makePellamHouse(*this));
    places_.push_back(interiors::makeWimbleyHouse(*this));
    places_.push_back(interiors::makeBurntBrickHouse(*this));
    places_.push_back(interiors::makeCave(*this));
    places_.push_back(interiors::makeRockRoom(*this));
    places_.push_back(interiors::makeSailorHouse(*this));
    places_.push_back(interiors::makeTower(*this));
    places_.push_back(interiors::makeTownHall(*this));
    places_.push_back(interiors::makeWhiteyHouse(*this));
    places_.push_back(interiors::makePCLab(*this));
    places_.push_back(interiors::makeShadowCave(*this));
    // dungeons
    places_.push_back(std::make_unique<dungeons::PolyLairScreen>(*this));
    places_.push_back(std::make_unique<dungeons::BugWorldScreen>(*this));
    places_.push_back(std::make_unique<dungeons::LostDesertScreen>(*this));
    places_.push_back(std::make_unique<dungeons::RabbitTunnelScreen>(*this));
    places_.push_back(std::make_unique<dungeons::CultScreen>(*this));
    places_.push_back(std::make_unique<dungeons::SerpantScreen>(*this));
    places_.push_back(std::make_unique<dungeons::AnglerFortress>(*this));
    // The doors find their places by name, so a new place has to be pushed above this call.
    game_->openDoors();
    // Every screen is built: what each declares now is what every load restores.
    engine_.takeDesigns();
}

// Defaulted here because game.h only forward-declares the screens, and unique_ptr needs the full
// types to delete them. Members go in reverse order, so engine_ and state_ outlast every screen.
Game::~Game() = default;

void Game::start() { engine_.show(*intro_); }

std::vector<engine::WindowLook> Game::biggestWindows() {
    return {{.width = overworld::GameScreen::kWidestWidth, .height = 6900, .titleBar = true},
            {.width = shell::MapScreen::kWidth, .height = shell::MapScreen::kHeight, .titleBar = false}};
}

void Game::offerSaveBeforeClosing() {
    // With no overworld loaded there is no play to save, and during a modal call a second dialog
    // must not open on top.
    if (!game_->loaded() || engine_.inModalCall()) return;
    const engine::Answer a =
        engine_.askYesNo("Pellam2! met a fault and must close.\nSave the game before it closes?");
    if (a == engine::Answer::Yes) game_->SaveGame();
}

}  // namespace pellam

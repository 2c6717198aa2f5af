#pragma once
// The interior screens, one maker each; game/game.cpp registers them.
#include <memory>

#include "engine/screen.h"

namespace pellam {
class Game;
}

namespace pellam::interiors {

std::unique_ptr<engine::Screen> makeShop1(Game& game);
std::unique_ptr<engine::Screen> makeShop2(Game& game);
std::unique_ptr<engine::Screen> makeShop3(Game& game);
std::unique_ptr<engine::Screen> makeCasino(Game& game);
std::unique_ptr<engine::Screen> makeKaraoke(Game& game);
std::unique_ptr<engine::Screen> makeChurch(Game& game);

}  // namespace pellam::interiors

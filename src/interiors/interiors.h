/*
 * Lets the rooms be created without their classes being known: a maker takes the running Game and
 * returns the room as a plain engine::Screen, which the caller then owns. The room classes can
 * stay private to their own source files.
 */
#pragma once
// The interior screens, one maker each; game/game.cpp registers them.
#include <memory>

#include "engine/screen.h"

namespace pellam {
// Named only, since the makers take it by reference; a file that uses its members needs the full
// header.
class Game;
}

namespace pellam::interiors {

std::unique_ptr<engine::Screen> makeShop1(Game& game);
std::unique_ptr<engine::Screen> makeShop2(Game& game);
std::unique_ptr<engine::Screen> makeShop3(Game& game);
std::unique_ptr<engine::Screen> makeCasino(Game& game);
std::unique_ptr<engine::Screen> makeKaraoke(Game& game);
std::unique_ptr<engine::Screen> makeChurch(Game& game);
// houses
std::unique_ptr<engine::Screen> makeHome(Game& game);
std::unique_ptr<engine::Screen> makePellamHouse(Game& game);
std::unique_ptr<engine::Screen> makeWimbleyHouse(Game& game);
std::unique_ptr<engine::Screen> makeBurntBrickHouse(Game& game);
std::unique_ptr<engine::Screen> makeCave(Game& game);
std::unique_ptr<engine::Screen> makeRockRoom(Game& game);
std::unique_ptr<engine::Screen> makeSailorHouse(Game& game);
std::unique_ptr<engine::Screen> makeTower(Game& game);
std::unique_ptr<engine::Screen> makeTownHall(Game& game);
std::unique_ptr<engine::Screen> makeWhiteyHouse(Game& game);
std::unique_ptr<engine::Screen> makePCLab(Game& game);
std::unique_ptr<engine::Screen> makeShadowCave(Game& game);

}  // namespace pellam::interiors

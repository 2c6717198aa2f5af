#pragma once
// frmbugwrld, Al's Exterminators behind the steps of overworld area 35: a shop
// built like an interior whose walls hide pushable rocks. Al trades the rare
// spider in its cage for a satchel; a rock pushed into the moat along the top
// edge opens the way up into a hidden room, whose block puzzle (like passing
// through it) clears the boulder from the way to Polyquine's lair.
#include <cstdint>

#include "interiors/interior_screen.h"

namespace pellam::dungeons {

class BugWorldScreen : public interiors::InteriorScreen {
public:
    explicit BugWorldScreen(Game& game);

    // Which of the two rooms the last passage laid out; every passage flips
    // it. Never reset: it is clear whenever the hero can walk out.
    std::int16_t InSecretRoom = 0;

    engine::TemplateId rock, h2o;

    // The passage: the hidden room or the front room, as InSecretRoom flips.
    void room();
    // Four rocks on 32, 33, 41 and 42 open the bottom edge at 65 and clear
    // the boulder of area 35, at every tick and before every key.
    void puzzleTest();

    void onKeyDown(int key, int shift) override;

private:
    void placeTiles() override;
    bool afterHostTest(const interiors::Step& s) override;
    void BuyStuff() override;

    void layOutShop(bool alIn);
    void layOutSecretRoom();
    void layOutFrontRoom();
    bool pushRock(const interiors::Step& s);

    engine::Timer& Timer1 = makeTimer(1, true);
};

}  // namespace pellam::dungeons

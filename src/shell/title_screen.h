#pragma once
// frmtitle: the game's name over an animated landscape (drifting clouds,
// passing trees, the hero walking on the grass), a looping theme, and the
// four buttons: new game, load, delete a saved game, quit.
#include <array>
#include <cstdint>

#include "engine/screen.h"

namespace pellam {
class Game;
}

namespace pellam::shell {

class TitleScreen : public engine::Screen {
public:
    explicit TitleScreen(Game& game);
    void onLoad() override;

    // The landscape, in pixels. Index 0 is unused: the game counts from 1.
    std::array<std::int16_t, 4> CloudX{}, CloudY{};
    std::array<std::int16_t, 8> TreeX{}, TreeY{};
    std::int16_t HeroFrame = 0;  // not reset by the load step

    // The story told when a new game starts.
    static const char* const kStory;

private:
    void UpdateSprites();
    void startNewGame();
    void loadSavedGame();
    void deleteSavedGame();
    void exitGame();

    Game& game_;
    engine::Control& landscape_;
    engine::Timer& Timer1 = makeTimer(63, true);
    engine::MusicChannel& op = makeChannel("op");
};

}  // namespace pellam::shell

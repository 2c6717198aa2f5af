#pragma once
// frmintro: the small splash window that plays the intro theme, then hands
// over to the title screen.
#include "engine/screen.h"

namespace pellam {
class Game;
}

namespace pellam::shell {

class IntroScreen : public engine::Screen {
public:
    explicit IntroScreen(Game& game);
    void onLoad() override;

private:
    void handOver();

    Game& game_;
    engine::MusicChannel& theme = makeChannel("theme");
};

}  // namespace pellam::shell

#pragma once
// frmprog: the progress report beside the overworld: the foes beaten and the
// treasures found.
#include <string>

#include "engine/screen.h"

namespace pellam {
class Game;
}
namespace pellam::state {
struct GameState;
}

namespace pellam::shell {

class ProgressScreen : public engine::Screen {
public:
    explicit ProgressScreen(Game& game);
    void onLoad() override;

    static std::string report(const state::GameState& s);

private:
    Game& game_;
    engine::Control& Text1;
};

}  // namespace pellam::shell

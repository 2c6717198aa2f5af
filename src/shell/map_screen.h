#pragma once
// frmmap: the map of the world beside the overworld. Each of the 72 areas is
// drawn small from its own layout, so the map cannot disagree with the world;
// the hero's face marks the area he stands in.
#include <map>
#include <vector>

#include "engine/screen.h"

namespace pellam {
class Game;
}

namespace pellam::shell {

class MapScreen : public engine::Screen {
public:
    explicit MapScreen(Game& game);

    // Marks `area` (nothing for a number without a slot), redraws the world
    // as it now is, and shows the map.
    void ShowWhere(int area);

    static constexpr int kWidth = 6705, kHeight = 7215;  // the tallest window of the game
    static constexpr int kSlots = 73;  // the 72 areas and the fortress under the compass
    static engine::Rect slotRect(int slot);

private:
    void drawWorld();

    Game& game_;
    engine::TemplateId PellamIco;
    engine::Control* world_ = nullptr;
    std::vector<engine::Control*> slots_;
    std::map<int, engine::Color> inks_;  // overworld template index -> colour on the map
};

}  // namespace pellam::shell

#pragma once
// What the three shops share: the keeper's greeting, the question, the pop-up
// "Buy" menu and the purchase itself. A shop's file holds its row, its fixed
// cells, where its keeper is reached, and its wares as a table.
#include <span>

#include "interiors/interior_screen.h"
#include "state/game_state.h"

namespace pellam::interiors {

class ShopScreen;

// One item of a shop's menu.
struct Ware {
    const char* name;  // the menu item's name
    const char* caption;
    int price;
    state::Value state::GameState::*flag = nullptr;   // set to 1 by the purchase
    state::Value state::GameState::*count = nullptr;  // one more, up to ItemCapacity
    const char* thanks = nullptr;                     // the keeper's words after it
    const char* thanksTitle = "Shop keeper";          // nullptr: the program's own title
    bool thanksFirst = false;                         // words before the count and the money change
    void (*extra)(ShopScreen&) = nullptr;             // more than a flag or a count
};

struct Greeting {
    const char* first;
    const char* later;
};

class ShopScreen : public InteriorScreen {
public:
    ShopScreen(Game& game, const InteriorLook& look, std::span<const Fixed> fixed, Greeting greeting,
               std::span<const Ware> wares);

    // Runs the purchase of a ware (its menu item's click).
    void buy(const Ware& w);
    using InteriorScreen::gs;
    using InteriorScreen::say;

protected:
    void BuyStuff() override;
    // Shows and hides wares from GameState before the menu opens.
    virtual void refreshWares() {}
    engine::MenuItem& ware(std::size_t index) { return buyMenu().items.at(index); }

private:
    Greeting greeting_;
};

}  // namespace pellam::interiors

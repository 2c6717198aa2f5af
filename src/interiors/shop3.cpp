// frmshop3, the Weapons Shop: bombs, bats and the Wind Amulet. The keeper
// behind his counter is reached from two rows below (cell 55) or above
// (cell 19); a barrier of the room's design at 56 is opened on every entry.
#include "engine/keys.h"
#include "interiors/interiors.h"
#include "interiors/shops.h"

namespace pellam::interiors {

namespace {
using G = state::GameState;

constexpr InteriorLook kLook{.name = "frmshop3",
                             .title = "Weapons Shop",
                             .music = "MIDI/shop3.MID",
                             .floor = {0, 64, 64},
                             .start = 51,
                             .exit = 60,
                             .downRefusedAbove = 53};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0-9 17 18 22 26 27 30-32 34 35 41 43 44 49 53 54 62-71"},
    {.kind = "torch", .cells = "11 15 45 48"},
    {.kind = "counter", .cells = "28 29 46 47"},
    {.kind = "gemcase", .cells = "40"},
    {.kind = "barrier", .cells = "36 39 56"},
};

constexpr std::size_t kWindAmulet = 2;
constexpr Ware kWares[] = {
    {.name = "mnubomb",
     .caption = "&Pocket Bomb - ($ 10)",
     .price = 10,
     .count = &G::BombCount,
     .thanks = "Press the Control Key to use this baby!",
     .thanksFirst = true},
    {.name = "mnuwiffle",
     .caption = "&Normal Wiffle Bat - ($50)",
     .price = 50,
     .flag = &G::HasWiffle,
     .thanks = "Have fun with your new toy."},
    {.name = "mnuwind",
     .caption = "&Wind Amulet - ($ 2,500)",
     .price = 2500,
     .flag = &G::HasWindAmulet,
     .thanks = "This is one of the three rare amulet, to use it, click on it, your bat will change color and you will "
               "be able to blow items out of trees and freeze enemies by pressing the Z key. Hey I don't know what "
               "that means, but that's what the instructions say."},
    {.name = "mnusilver",
     .caption = "&Silver Wiffle Bat - ($ 5,000)",
     .price = 5000,
     .count = &G::SilverBatCount,
     .thanks = "For decades, the elderly wizard Vevadozo forged these priceless baubles in the Forbiddan Area. I "
               "received these ones from a treasure hunter after he died. Click its icon to use this sacred bat.",
     .thanksTitle = nullptr,
     .thanksFirst = true},
};

class Shop3 : public ShopScreen {
public:
    explicit Shop3(Game& game)
        : ShopScreen(game, kLook, kFixed, {"Welcome to the Weapons Shop.", "Can I do something else for you?"},
                     kWares) {}

private:
    void placeTiles() override {
        grid.place(37, shopman);
        grid.clear(56);
    }
    // Once owned, the amulet leaves the menu for the rest of the visit.
    void refreshWares() override {
        if (gs().HasWindAmulet == 1) ware(kWindAmulet).visible = false;
    }
    // Up and down reach across the counter, two rows away.
    int hostCell(const Step& s) override {
        if (s.up()) return s.from - 18;
        if (s.down()) return s.from + 18;
        return s.to;
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeShop3(Game& game) { return std::make_unique<Shop3>(game); }

}  // namespace pellam::interiors

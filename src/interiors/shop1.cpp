// frmshop1, the SouthEast Shop: the map and snow dust. The keeper stands
// behind the counter and is reached across it from cell 31.
#include "engine/keys.h"
#include "interiors/interiors.h"
#include "interiors/shops.h"

namespace pellam::interiors {

namespace {
using G = state::GameState;

constexpr InteriorLook kLook{.name = "frmshop1",
                             .title = "SouthEast Shop",
                             .music = "MIDI/shop.MID",
                             .start = 55,
                             .exit = 64,
                             .downRefusedAbove = 60};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "1 2 4 6 7 10 11 15 16 19 20 24 25 29 33 57-59 65-69"},
    {.kind = "torch", .cells = "0 3 5 8"},
    {.kind = "counter", .cells = "21-23"},
};

constexpr Ware kWares[] = {
    {.name = "mnumap",
     .caption = "&Map - ($ 10)",
     .price = 10,
     .flag = &G::HasMap,
     .thanks = "That map is very helpful, to use it click on the map icon now in your inventory."},
    {.name = "mnusnow", .caption = "&Snow Dust - ($ 35)", .price = 35, .flag = &G::HasSnowDust, .thanks = "Do enjoy."},
};

class Shop1 : public ShopScreen {
public:
    explicit Shop1(Game& game)
        : ShopScreen(game, kLook, kFixed, {"Hello there, stranger.", "You again?"}, kWares) {}

private:
    void placeTiles() override { grid.place(13, shopman); }
    // Up reaches across the counter, two rows up.
    int hostCell(const Step& s) override { return s.up() ? s.from - 18 : s.to; }
};
}  // namespace

std::unique_ptr<engine::Screen> makeShop1(Game& game) { return std::make_unique<Shop1>(game); }

}  // namespace pellam::interiors

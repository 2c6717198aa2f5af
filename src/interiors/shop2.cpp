// frmshop2, the Traveler's Shop: medicine, advice and, once the serpent is
// beaten, the pry bar; and a water vending machine by the north wall. The
// keeper is reached across the counter from cell 30.
#include "engine/engine.h"
#include "engine/int16.h"
#include "engine/keys.h"
#include "interiors/interiors.h"
#include "interiors/shops.h"

namespace pellam::interiors {

namespace {
using G = state::GameState;

constexpr InteriorLook kLook{.name = "frmshop2",
                             .title = "Traveler's Shop",
                             .music = "MIDI/shop2.MID",
                             .start = 59,
                             .exit = 68,
                             .downRefusedAbove = 60};

// The counter fills cells 20, 29 and 38 of one column. The keeper at 28 stands left of it and the
// customer at 30 right of it, which is why hostCell looks two cells along.
constexpr Fixed kFixed[] = {
    {.kind = "wall",
     .cells = "0-3 5 6 8 9 11 17 18 22-24 26 27 31-33 35 36 40 42 44 45 47 53-57 62-67 69-71"},
    {.kind = "torch", .cells = "7 10 41 46"},
    {.kind = "counter", .cells = "20 29 38"},
};

void advice(ShopScreen& shop) {
    engine::Random& chance = shop.engine().random();
    chance.reseedFromClock();
    const char* answer = nullptr;
    switch (chance.whole(4)) {
        case 0: answer = "If you want good weapons, head to the weapon shop in the Zezudododo Badlands."; break;
        case 1: answer = "For special items, or maybe a map go to the shop outside the wooded area."; break;
        case 2:
            answer = shop.gs().HasMap != 0
                         ? "I was going to tell you that you should get a map, but I see you already have one."
                         : "Try to get your hands on a map, if you don't have one already.";
            break;
        default: answer = "Snowdust cools off lava so you can walk on it."; break;
    }
    shop.say(answer, "Shop Keeper");
}

// A position in kWares, used by refreshWares. It must change if the pry bar's row moves.
constexpr std::size_t kPryBar = 0;
// The fields set in a row decide what a purchase does: the pry bar sets a flag, medicine adds to a
// count limited by ItemCapacity, and advice only runs its function, so it has no limit on how
// often it is sold.
constexpr Ware kWares[] = {
    {.name = "mnupry",
     .caption = "Pry bar - ($ 100)",
     .price = 100,
     .flag = &G::HasPry,
     .thanks = "This is useful for prying things open, hence the name."},
    {.name = "mnumedicine",
     .caption = "Medicine - ($ 50)",
     .price = 50,
     .count = &G::MedicineCount,
     .thanks = "Stay healthy, sir."},
    {.name = "mnuadvice", .caption = "A piece of advice - ($ 75)", .price = 75, .extra = advice},
};

class Shop2 : public ShopScreen {
public:
    explicit Shop2(Game& game)
        : ShopScreen(game, kLook, kFixed, {"Hi.", "You again?"}, kWares), vending(tile("vending", "frmshop2/vending")) {}

private:
    engine::TemplateId vending;

    void placeTiles() override {
        grid.place(4, vending);
        grid.place(28, shopman);
    }
    // Worked out anew each time the customer agrees to buy, just before the menu opens, so the pry
    // bar's visibility follows the flag.
    void refreshWares() override { ware(kPryBar).visible = gs().DefeatedSerpant != 0; }
    // Left reaches across the counter, two cells along.
    int hostCell(const Step& s) override { return s.key == engine::key::Left ? s.from - 2 : s.to; }
    // Stepping up into the machine starts the sale. A sideways step into it is used up with no
    // sale, and a downward one is left to the other tests.
    bool afterExitTest(const Step& s) override {
        if (!grid.holds(s.to, vending) || s.down()) return false;
        if (s.up()) buyWater();
        return true;
    }
    void buyWater() {
        if (!ask("All the vending machine has is water. It's 10 ruples. Buy?", "Pellam says")) return;
        // Same as asking for at least the price of 10: a purse of 9 is refused, and one of 10 pays
        // and ends at 0. The test must come before the subtraction, or Money could fall below
        // zero.
        if (gs().Money <= 9) {
            say("I don't have enough ruples.", "Pellam says");
            return;
        }
        // A second bottle is sold all the same.
        if (gs().HasWater == 1) say("I already have a bottle of this in my inventory!", "Pellam says");
        engine().playSound("Sound/1purchase.WAV");
        engine::sub16(gs().Money, 10);
        gs().HasWater = 1;
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeShop2(Game& game) { return std::make_unique<Shop2>(game); }

}  // namespace pellam::interiors

/*
 * Runs the keeper's talk and the sales behind a shop's counter. The constructor turns a table of
 * wares into the Buy menu, and a bump on the keeper greets, asks and opens it. Choosing an item
 * leads to buy, which refuses for lack of room or money before it changes any game state.
 */
#include "interiors/shops.h"

#include "engine/engine.h"
#include "engine/int16.h"

namespace pellam::interiors {

namespace {
constexpr const char* kKeeper = "Shop keeper";
}

ShopScreen::ShopScreen(Game& game, const InteriorLook& look, std::span<const Fixed> fixed, Greeting greeting,
                       std::span<const Ware> wares)
    : InteriorScreen(game, look, fixed, "interiors/shopkeeper"), greeting_(greeting) {
    auto& items = buyMenu().items;
    items.clear();
    // The click keeps a reference to the table's own row, so the table must outlive the screen.
    for (const Ware& w : wares) items.push_back({.name = w.name, .caption = w.caption, .onClick = [this, &w] { buy(w); }});
}

void ShopScreen::BuyStuff() {
    if (HostTalks == 0) {
        say(greeting_.first, kKeeper);
        HostTalks = 1;
    } else {
        say(greeting_.later, kKeeper);
    }
    if (!ask("Do you want to buy something.", kKeeper)) return;
    refreshWares();
    openBuyMenu();
}

void ShopScreen::buy(const Ware& w) {
    state::GameState& s = gs();
    if (w.count && s.*w.count >= s.ItemCapacity) {
        say("You don't have any more room for this item.", "Shop Keeper");
        return;
    }
    if (s.Money < w.price) {
        say("You don't have enough money, stupid.", kKeeper);
        return;
    }
    engine().playSound("Sound/1purchase.WAV");
    if (w.thanksFirst) say(w.thanks, w.thanksTitle);
    if (w.count) engine::add16(s.*w.count, 1);
    engine::sub16(s.Money, w.price);
    if (w.flag) s.*w.flag = 1;
    if (w.extra) w.extra(*this);
    if (w.thanks && !w.thanksFirst) say(w.thanks, w.thanksTitle);
}

}  // namespace pellam::interiors

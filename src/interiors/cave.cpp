// frmcave, the mystery cave: Shadow moves in, and the cave gets its name,
// once Angler is beaten.
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
// The exit tile, 28, lies one row of nine below the start, 19, so Down from the cell where the
// hero enters takes him straight out again.
constexpr InteriorLook kLook{.name = "frmcave",
                             .title = "Mystery Cave...",
                             .music = "MIDI/mystery.MID",
                             .loops = true,
                             .start = 19,
                             .exit = 28,
                             .downRefusedAbove = 60};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0-9 17 18 21 27 29-31 33 35-42 44 45 51 54 63 69-71"},
    {.kind = "torch", .cells = "14 48 66"},
    {.kind = "crystalball", .cells = "62"},
};

class Cave : public InteriorScreen {
public:
    explicit Cave(Game& game) : InteriorScreen(game, kLook, kFixed, "frmcave/shadow") {}

private:
    void placeTiles() override {
        // Tested for exactly 1: with another value the cave keeps its first caption and gets no
        // host on the grid, so the host test finds nobody and BuyStuff is not reached.
        if (gs().DefeatedAngler != 1) return;
        window.caption = "Cave by the sea";
        grid.place(55, shopman);
    }
    void BuyStuff() override {
        // The amulet is tested before the greeting, so a hero who carries it hears only this line.
        // The path flag is written here, by the talk itself; holding the amulet does not set it in
        // this room. A later talk writes the same 1 again.
        if (gs().HasShadowAmulet != 0) {
            say("Amazing, you have the Shadow Amulet!", "Shadow");
            gs().ShadowPathOpen = 1;
            return;
        }
        say("Greetings, you will find that much of the mysterous part of this cave is me. My name is Shadow, I have "
            "the ability to go unseen by those I see not worthy. I have just moved here for across the sea where the "
            "lands are threatened by Paradox of Power, a malevolent god-like being capable of possessing one's mind. "
            "This area is much safer than where I come from. Don't you think?",
            "Shadow");
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeCave(Game& game) { return std::make_unique<Cave>(game); }

}  // namespace pellam::interiors

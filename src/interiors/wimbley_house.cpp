// frmWimbley, Wimbley's house: empty until the friend is rescued. The first
// visit with him following ends the following.
#include "engine/int16.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
constexpr InteriorLook kLook{.name = "frmWimbley",
                             .title = "Wimbley's House",
                             .music = "MIDI/theme.MID",
                             .start = 58,
                             .exit = 67,
                             .downRefusedAbove = 60};

// The bottom wall, 61-66 and 68-71, leaves a gap at 67 for the exit. Cells 50 and 55 stay free
// because Wimbley may stand on either.
constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0-2 9-11 15 18 24-27 35 36 39 40 44 45 48 49 53 54 57 61-66 68-71"},
    {.kind = "torch", .cells = "12 14 37 52"},
    {.kind = "doubledoor", .cells = "13"},
    {.kind = "stairway", .cells = "16"},
    {.kind = "statue", .cells = "34"},
    {.kind = "table", .cells = "56"},
};

class WimbleyHouse : public InteriorScreen {
public:
    explicit WimbleyHouse(Game& game) : InteriorScreen(game, kLook, kFixed, "frmgame/WimbleyFollow") {}

private:
    // Placing the tiles also changes the state: HasWimbley drops to 0 as soon as he is placed at
    // 50, whether or not the player talks to him. A later layout therefore takes the second branch
    // and puts him at 55, beside the table, provided Angler is defeated; otherwise the house is
    // empty.
    void placeTiles() override {
        if (gs().HasWimbley == 1) {
            grid.place(50, shopman);
            gs().HasWimbley = 0;
        } else if (gs().DefeatedAngler == 1) {
            grid.place(55, shopman);
        }
    }
    // HostTalks selects the speech. The thanks come at 0 and raise it to 1; later talks leave it
    // alone and so repeat the second conversation.
    void BuyStuff() override {
        if (HostTalks == 0) {
            say("I can't thank you enough for saving me, Pellam. 'Wonder where my mommy is.", "Wimbley");
            engine::add16(HostTalks, 1);
            return;
        }
        say("Maybe my mommy went shopping, I don't think she even knew I was gone!", "Wimbley");
        say("I finished my quest. Is this the end?!", "Pellam says");
        say("I talked to the people in charge. They said your quest doesn't end until you accomplish several more "
            "tasks!",
            "Wimbley");
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeWimbleyHouse(Game& game) { return std::make_unique<WimbleyHouse>(game); }

}  // namespace pellam::interiors

// frmtownhall, the town hall behind the secret steps: the mayor, and two
// cabinets that stay locked until he hears of them.
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
// Cells count nine to a row, so the start lies directly above the exit: 58 + 9 = 67.
constexpr InteriorLook kLook{.name = "frmtownhall",
                             .title = "Town Hall",
                             .music = "MIDI/house.MID",
                             .floor = {0, 128, 128},
                             .start = 58,
                             .exit = 67,
                             .downRefusedAbove = 60};

constexpr Fixed kFixed[] = {
    {.kind = "plantpot", .cells = "37 43"},
};

// One row below cell 6, as 6 + 9 = 15. It has to move together with the cabinet that placeTiles
// puts at 6, or the hatchet is out of reach.
constexpr int kBelowHatchetCabinet = 15;

class TownHall : public InteriorScreen {
public:
    explicit TownHall(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmtownhall/mayor"),
          mudwall(tile("mudwall", "frmtownhall/mudwall")),
          cabinet(tile("cabinet", "frmtownhall/cabinet")) {}

private:
    engine::TemplateId mudwall, cabinet;

    // The wall row goes down first, since cells 2 and 6 belong to it and must end up holding the
    // cabinets that afterExitTest looks for.
    void placeTiles() override {
        for (int c = 0; c <= 8; ++c) grid.place(c, mudwall);
        grid.place(6, cabinet);
        grid.place(2, cabinet);
        grid.place(22, shopman);
    }
    // The cell stepped from tells the cabinets apart: going up from 15 reaches 6, the hatchet, and
    // from 11 reaches 2, which is empty. A locked cabinet still returns true.
    bool afterExitTest(const Step& s) override {
        if (!s.up() || !grid.holds(s.to, cabinet)) return false;
        openCabinet(s.from == kBelowHatchetCabinet);
        return true;
    }
    // A try without keys sets CabinetsLocked, which is what makes the mayor offer them. The
    // hatchet comes out once; with HasAx set, its cabinet gives the same empty message as the
    // other.
    void openCabinet(bool hatchetCabinet) {
        state::GameState& g = gs();
        if (g.HasCabinetKeys == 0) {
            say("It's locked.", "Pellam says");
            g.CabinetsLocked = 1;
        } else if (hatchetCabinet && g.HasAx == 0) {
            say("There's a hatchet in here.", "Pellam says");
            g.HasAx = 1;
        } else {
            say("There's nothing in here.", "Pellam says");
        }
    }
    // The introduction takes precedence, so a player who tried a cabinet before meeting the mayor
    // must talk to him twice to get the keys. Clearing CabinetsLocked sends later talks to the
    // last branch, and openCabinet no longer sets it once the keys are held.
    void BuyStuff() override {
        state::GameState& g = gs();
        if (g.MetMayor == 0) {
            say("How'd you find our secret steps to town hall?!", "Mayor");
            say("Well Mr. Mayor, this plasma photon device sort of disturbed your inviciblity waves and I found the "
                "steps.",
                "Pellam says");
            say("Oh. Aren't you the lad who saved the city from Angler's flood machine?", "Mayor");
            say("Yes. This time I'm on a search for Wimbley, Angler's captured him.", "Pellam says");
            say("Bravo.", "Mayor");
            g.MetMayor = 1;
        } else if (g.CabinetsLocked == 1) {
            say("The keys to those cabinets? Here, take them.", "Mayor");
            g.HasCabinetKeys = 1;
            g.CabinetsLocked = 0;
        } else {
            say("You know what, I think I'll start a whole search party for the young lad.", "Mayor");
            say("Not wise, Angler's got some new weapons.", "Pellam says");
        }
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeTownHall(Game& game) { return std::make_unique<TownHall>(game); }

}  // namespace pellam::interiors

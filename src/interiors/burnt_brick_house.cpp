// frmburnbrik, the burned-out brick building: Bootleg, disguised as a pot-shaped
// merchant, shows his face once and is gone for good.
#include "engine/engine.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
// Rows are nine cells wide, so the exit at 69 lies right below the start at 60. Down is refused
// above 60, which makes 60 the one bottom-row approach that still leads to the stairs.
constexpr InteriorLook kLook{.name = "frmburnbrik",
                             .title = "Burned-Out Brick Building",
                             .music = "MIDI/bootleg2.MID",
                             .start = 60,
                             .exit = 69,
                             .exitSound = "Sound/1door.wav",
                             .downRefusedAbove = 60};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0 3-9 12 14 18 23 27 28 30-32 34 36 39 43 45 47 48 50-52 54 59 63 67 68 71"},
    {.kind = "torch", .cells = "11 25 56 70"},
    {.kind = "rock", .cells = "2"},
};

class BurntBrickHouse : public InteriorScreen {
public:
    explicit BurntBrickHouse(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmburnbrik/merchant"), Bootleg(tile("Bootleg", "frmgame/bootleg")) {}

private:
    engine::TemplateId Bootleg;

    // Runs on each entry. Once BurnbrikDone is set no host is put down, so no bump can reach
    // BuyStuff() again. Cell 13 has walls at 4, 12 and 14 and is met from 22 by Up.
    void placeTiles() override {
        if (gs().BurnbrikDone == 0) grid.place(13, shopman);
    }
    void BuyStuff() override {
        // The host is looked up on the grid, and a negative cell means there is none to unmask.
        const int cell = grid.find(shopman);
        if (cell < 0) return;
        // Swapping the picture before the first message shows the unmasked face while the dialogs
        // are open. The cell no longer holds shopman from here on.
        grid.place(cell, Bootleg);
        engine().playSound("Sound/2bootleg.wav");
        // DefeatedZaph is tested first, so while it is 0 the value of DefeatedAngler plays no
        // part. Each of the three branches clears the cell, which leaves it free for a later step.
        if (gs().DefeatedZaph == 0) {
            say("Hargh, hargh, har.. you no getsa Angla. Me not gonna stop you, bur the boss at the cult temple "
                "killith you, Hargh, hargh, har...",
                "Bootleg");
            say("If it isn't Bootleg, Angler's half dead crony. Disguised as a merchant, to trick me, no doubt.",
                "Pellam says");
            grid.clear(cell);
            say("Maybe, I better find this cult temple and see who shows up.", "Pellam says");
        } else if (gs().DefeatedAngler == 1) {
            say("Bootleg 'n Pellam be friends now, 'kay? Me be leavin' you alon'.Rrr..", "Bootleg");
            grid.clear(cell);
        } else {
            say("Rrrr..Hargh... Don't gets me agen, eepee.", "Bootleg");
            grid.clear(cell);
            say("He sure was scared of me, maybe it's because I beat all of Angler's goons except Angler himself. How "
                "am I going to find his fortress though?",
                "Pellam says");
        }
        // Set whichever branch ran, and kept in the shared GameState, so it outlasts this visit to
        // the room.
        gs().BurnbrikDone = 1;
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeBurntBrickHouse(Game& game) { return std::make_unique<BurntBrickHouse>(game); }

}  // namespace pellam::interiors

// frmHome, Sid's house under the graveyard: once Zaph is beaten, Sid buys
// his peace with the master key.
#include "engine/engine.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
// The hero starts at 62 with the exit one row of nine below, at 71. The default downRefusedAbove
// of 60 would refuse that very step and shut him in. An upRefusedBelow of 9 lets him climb from
// cell 9 to 0.
constexpr InteriorLook kLook{.name = "frmHome",
                             .title = "House under the graveyard",
                             .music = "MIDI/mystery.MID",
                             .floor = {154, 94, 27},
                             .start = 62,
                             .exit = 71,
                             .downRefusedAbove = 62,
                             .upRefusedBelow = 9};

// The stairway in cell 8 is only a picture and blocks like a wall; the way out is the exit tile.
constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "3 6 21-27 29-31 35 36 39 40 44 45 48 49 51-54 63-70"},
    {.kind = "stairway", .cells = "8"},
    {.kind = "rock", .cells = "15"},
    {.kind = "table", .cells = "33"},
};

class Home : public InteriorScreen {
public:
    explicit Home(Game& game) : InteriorScreen(game, kLook, kFixed, "frmHome/sid") {}

private:
    void placeTiles() override { grid.place(10, shopman); }
    void BuyStuff() override {
        // Zaph is tested before the key, so until he is beaten Sid throws the hero out whatever he
        // carries.
        if (gs().DefeatedZaph == 0) {
            say("Who are you!? Get out of my house!", "Sid");
        } else if (gs().HasMasterKey != 0) {
            say("Please leave...", "Sid");
        } else {
            say("If I give you something will you stay out of my house?", "Sid");
            say("Ok...", "Pellam says");
            engine().playSound("Sound/1solve.wav");
            say("Take this rusty old key I found and please leave me alone.", "Sid");
            // This flag makes the gift a single one: the next bump ends in the branch above.
            gs().HasMasterKey = 1;
            say("Hmmm... the master key.", "Pellam says");
        }
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeHome(Game& game) { return std::make_unique<Home>(game); }

}  // namespace pellam::interiors

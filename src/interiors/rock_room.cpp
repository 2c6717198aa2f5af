// frmRockroom, the cave under the boulder: the Channeler hands over the
// microphone and is gone.
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
constexpr InteriorLook kLook{.name = "frmRockroom",
                             .title = "Cave under the boulder...",
                             .music = "MIDI/mystery.MID",
                             .loops = true,
                             .start = 54,
                             .exit = 63,
                             .downRefusedAbove = 61};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0-4 6-9 12 16-18 21 27 30-34 36 37 45 48-50 53 59 62 64-68 71"},
    {.kind = "torch", .cells = "5 46 52"},
};

// The cell is used twice, to place the Channeler and to remove him, and both must agree.
constexpr int kChanneler = 13;

class RockRoom : public InteriorScreen {
public:
    explicit RockRoom(Game& game) : InteriorScreen(game, kLook, kFixed, "frmRockroom/channeler") {}

private:
    // HasMicrophone decides whether he is here at all: once it is set, later visits find the cell
    // empty and the gift cannot be repeated.
    void placeTiles() override {
        if (gs().HasMicrophone == 0) grid.place(kChanneler, shopman);
    }
    // One bump does everything: he speaks, the flag records the gift, and his cell is cleared. The
    // flag covers later visits and the clearing covers this one, so both are needed.
    void BuyStuff() override {
        say("Unuva.. eva... take this microphone... the tool of music... eriva iven... my brother will want to see it "
            "in the ... iova... serpant cave... enteva tus.",
            "Channeler");
        gs().HasMicrophone = 1;
        grid.clear(kChanneler);
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeRockRoom(Game& game) { return std::make_unique<RockRoom>(game); }

}  // namespace pellam::interiors

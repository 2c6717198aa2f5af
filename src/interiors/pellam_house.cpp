// frmpellamhouse, the hero's own house: the wiffle bat on the floor (the
// host: picked up and stepped over in one key press), the notice on the wall,
// and a space bar that reminds him the bat is for outdoors.
#include "engine/keys.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
// With hostGivesWay set, the bat does not block the step that picks it up, unlike the hosts of the
// other rooms.
constexpr InteriorLook kLook{.name = "frmpellamhouse",
                             .title = "Pellam's House",
                             .music = "MIDI/theme.MID",
                             .floor = {0, 128, 0},
                             .start = 49,
                             .exit = 58,
                             .downRefusedAbove = 60,
                             .hostGivesWay = true};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "2 6 15 18 20 24 26 29 30 32 33 36 38 42 44 45 54-56 60 63-71"},
    {.kind = "plantpot", .cells = "0 62"},
    {.kind = "torch", .cells = "27 35"},
    {.kind = "bed", .cells = "8"},
};

// Shared by placeTiles and BuyStuff, so the cell that is cleared is the one the bat was laid on.
constexpr int kBat = 13;

class PellamHouse : public InteriorScreen {
public:
    explicit PellamHouse(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmpellamhouse/wiffle"),
          pictureonthewall(tile("pictureonthewall", "frmpellamhouse/pictureonthewall")) {}

private:
    engine::TemplateId pictureonthewall;

    // The bat is laid out only while HasWiffle is 0. The weapons shop sets the same flag, so a
    // hero who bought a bat there finds none on this floor.
    void placeTiles() override {
        if (gs().HasWiffle == 0) grid.place(kBat, shopman);
        grid.place(31, pictureonthewall);
    }
    // Bumping the host here means picking the bat up. The flag keeps it from returning on the next
    // visit; clearing the cell removes it from the present one.
    void BuyStuff() override {
        gs().HasWiffle = 1;
        say("I got my wiffle. Now I can defeat villians by pressing space bar!", "Pellam says");
        grid.clear(kBat);
    }
    // The notice at 31 has walls on both sides and is read by stepping up from 40. Returning true
    // ends the key press there, so the later tests don't see the step.
    bool firstTest(const Step& s) override {
        if (!s.up() || !grid.holds(s.to, pictureonthewall)) return false;
        say("'Story of the three amulets. Courage, Earth, wind. Hidden in the sun, in the tree, and behold there is a "
            "fourth and most powerful.' I wonder what that means?",
            "Pellam says");
        return true;
    }
    // Claims the space bar alone; false hands other keys back to the caller.
    bool otherKey(int keyCode) override {
        if (keyCode != engine::key::Space) return false;
        say("The wiffle can only be used outside rooms, tunnels, and shops.", "Pellam says");
        return true;
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makePellamHouse(Game& game) { return std::make_unique<PellamHouse>(game); }

}  // namespace pellam::interiors

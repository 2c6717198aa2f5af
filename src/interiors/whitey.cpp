// frmwhitey, Whitey the yeti's house: the plasma photon device, a
// self-playing piano, and a teleporter out to the sailor's shore.
#include "engine/keys.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
constexpr InteriorLook kLook{.name = "frmwhitey",
                             .title = "Whitey's House",
                             .music = "MIDI/whitey.MID",
                             .loops = true,
                             .floor = {0, 128, 0},
                             .start = 61,
                             .exit = 70,
                             .downRefusedAbove = 61};

// Cells 19, 51 and 58 are left out on purpose: placeTiles puts Whitey, the piano and the
// teleporter there.
constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0 1 3-5 7-9 17 18 23 24 26 27 32 33 35 36 38-42 44 50 54 59 63 68"},
    {.kind = "torch", .cells = "2 6 45"},
    {.kind = "plantpot", .cells = "31 49 67"},
    {.kind = "bed", .cells = "64"},
};

// Each of the three placed tiles has its own hook: firstTest answers the piano, afterExitTest the
// teleporter, and BuyStuff talks for Whitey, who is the inherited shopman tile.
class WhiteyHouse : public InteriorScreen {
public:
    explicit WhiteyHouse(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmwhitey/whitey"),
          piano(tile("piano", "frmwhitey/piano")),
          teleport(tile("teleport", "frmwhitey/teleport")) {}

private:
    engine::TemplateId piano, teleport;

    void placeTiles() override {
        grid.place(51, piano);
        grid.place(19, shopman);
        grid.place(58, teleport);
    }
    bool firstTest(const Step& s) override {
        if (!s.up() || !grid.holds(s.to, piano)) return false;
        say("Wow, an old self-playing piano. Cool music.", "Pellam says");
        return true;
    }
    bool afterExitTest(const Step& s) override {
        // The teleporter works only when entered with the Right key; from other sides this returns
        // false and nothing warps.
        if (s.key != engine::key::Right || !grid.holds(s.to, teleport)) return false;
        // The house is left, with the warp sound, before the overworld screen is told to teleport
        // the hero.
        leave("Sound/1warp.wav");
        frmgame().TeleportMe();
        return true;
    }
    void BuyStuff() override {
        // Any nonzero value counts as already given, so a second talk gets only the reminder and
        // the gift is made once.
        if (gs().HasPlasma != 0) {
            say("That plasma photon device I gave you disrupts waves. And I don't mean the kind you find at the beach.",
                "Whitey");
            return;
        }
        say("Hi, Pellam, take this machine as my thanks for getting Bootleg away from here, he's one of Angler's "
            "minions.",
            "Whitey");
        // Use exactly 1: planArea compares HasPlasma with 1 before it lays the steps at cell 31 of
        // area 10. Once the flag is set, glimpseStair also stops replacing that cell with the
        // half-seen stair.
        gs().HasPlasma = 1;
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeWhiteyHouse(Game& game) { return std::make_unique<WhiteyHouse>(game); }

}  // namespace pellam::interiors

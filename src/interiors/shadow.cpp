// frmshadow, the shadow cave: the Mystic Guardian stands in the only gap of
// the wall until Angler is beaten; behind him the gate holds the shadow amulet.
#include "engine/engine.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
constexpr InteriorLook kLook{.name = "frmshadow",
                             .title = "Mystery Cave...",
                             .music = "MIDI/mystery.MID",
                             .loops = true,
                             .floor = {64, 64, 64},
                             .start = 58,
                             .exit = 67,
                             .downRefusedAbove = 62};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "3-5 12 14 36 38 39 41 42 44 48 50 66 68"},
    {.kind = "crystalball", .cells = "10 16 55 61"},
    {.kind = "torch", .cells = "21 23 37 43"},
};

// Walls and torches fill the rest of the row from 36 to 44, so whoever stands on 40 closes off the
// upper part of the cave.
constexpr int kGuardian = 40;

class ShadowCave : public InteriorScreen {
public:
    explicit ShadowCave(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmshadow/guardian"), gate(tile("gate", "frmshadow/gate")) {}

private:
    engine::TemplateId gate;

    // The guardian is put back on every entry, whatever the flags say. After Angler's defeat he
    // must still be bumped once a visit before the way is open.
    void placeTiles() override {
        grid.place(13, gate);
        grid.place(kGuardian, shopman);
    }
    void BuyStuff() override {
        // Returning here leaves him on his cell, so the gap stays closed and the next bump gets
        // the same answer.
        if (gs().DefeatedAngler == 0) {
            say("It's too dangerous for you to enter just yet. Power can corupt. Champions of good shall be the only "
                "ones allowed...",
                "Mystic Guardian");
            return;
        }
        say("Thou has't travel'd down o'er the path of evil and conquered, enter!", "Mystic Guardian");
        grid.clear(kGuardian);
    }
    // The gate at 13 has walls beside and above it, so it is reached by stepping up from 22. Once
    // the amulet is held this returns false, and the step goes to the ordinary tests instead of
    // giving the reward again.
    bool firstTest(const Step& s) override {
        if (!s.up() || !grid.holds(s.to, gate) || gs().HasShadowAmulet != 0) return false;
        say("You have journeyed far and faced grave danger along the way. This is your reward, brave soul...", "Voice");
        // Set between the two messages, this flag is what makes the reward a single one.
        gs().HasShadowAmulet = 1;
        engine().playSound("Sound/1solve.wav");
        say("Wow! The shadow amulet!", "Pellam says");
        return true;
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeShadowCave(Game& game) { return std::make_unique<ShadowCave>(game); }

}  // namespace pellam::interiors

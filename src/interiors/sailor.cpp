// frmSailor, Jack the sailor's house: his painting, his parrot Seastorm, and
// the key he gives once his boat is back in the water. Every bump counts in
// SailorTalks, which the overworld reads before the boat can be pushed.
#include "engine/engine.h"
#include "engine/int16.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
// The hero starts at 57, one row of nine above the exit at 66.
constexpr InteriorLook kLook{.name = "frmSailor",
                             .title = "Sailor's House",
                             .music = "MIDI/sailor.MID",
                             .loops = true,
                             .start = 57,
                             .exit = 66,
                             .exitSound = "Sound/1door.wav",
                             .downRefusedAbove = 62};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0 6 8 18 24 26-33 35-37 45 46 50 54 55 63 64 68"},
    {.kind = "torch", .cells = "9 17 41"},
    {.kind = "plantpot", .cells = "65 67"},
    {.kind = "shippainting", .cells = "7"},
    {.kind = "roundtable", .cells = "39"},
    {.kind = "bed", .cells = "44"},
};

// The painting hangs at 7, and 7 + 9 = 16 is the cell directly under it.
constexpr int kBelowPainting = 16;

class SailorHouse : public InteriorScreen {
public:
    explicit SailorHouse(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmSailor/jack"), parrot(tile("parrot", "frmSailor/parrot")) {}

private:
    engine::TemplateId parrot;

    // Jack is the host and answers through BuyStuff. The parrot is scenery as far as this class
    // goes: no test here looks for its cell, and its lines are spoken during Jack's talk.
    void placeTiles() override {
        grid.place(13, shopman);
        grid.place(11, parrot);
    }
    // The painting only talks; the step goes on to the ordinary tests.
    bool firstTest(const Step& s) override {
        // Tests the cell being left rather than the tile ahead, which works because the painting
        // is a fixed piece with no template kept here.
        if (s.up() && s.from == kBelowPainting) {
            say("Oooo...", "Pellam says");
            // Jack joins in only after he has been bumped at least once, so he doesn't speak
            // before he has introduced himself.
            if (gs().SailorTalks > 0) say("Nice painting, eh? Yer lookin' at the guy who painted it too!", "Jack");
        }
        return false;
    }
    void BuyStuff() override {
        state::GameState& s = gs();
        // The count is copied before it goes up, so n is the number of earlier bumps: 0 at the
        // first meeting, 1 at the second. The increase comes ahead of every return, which makes
        // the key scene count as a bump too.
        const int n = s.SailorTalks;
        engine::add16(s.SailorTalks, 1);
        // Goes before the ordinary talk and can happen once, since it sets HasKey itself. The talk
        // then resumes further on: with SailorTalks at 2, this bump raises it to 3 and the next
        // one has n = 3.
        if (s.HasKey == 0 && s.BoatInWater == 1) {
            say("My boat? You pushed it back in the water? Thanks! I think I'll stay here though instead of going "
                "back to the sea. I kinda like the area.",
                "Jack");
            say("Which reminds me...", "Jack");
            engine().playSound("Sound/1solve.wav");
            s.HasKey = 1;
            say("Here's a key I found when I got shipwrecked!", "Jack");
            return;
        }
        // The first two talks play in order even if Angler is already beaten; his defeat matters
        // only from the third on.
        if (n == 0) {
            say("Greetings matie! Are ye shipwrecked or just lookin' fer some trouble?", "Sailor");
            say("Actually, I'm attempting a rescue of my friend, wimbley. I'm from Zezudododo.", "Pellam says");
            say("Aye. Then yer not a fellow sailor. Name's Jack. I don't suppose yer up against Dr. Angler. Are ye?",
                "Jack");
            say("Awk... up against Dr. Angler... awk...", "Parrot");
        } else if (n == 1) {
            say("Anywho... I got shipwrecked not far from here and built me home here.", "Jack");
            // This case must stand before the plain n >= 2 one, which would otherwise take it. It
            // returns at once, so the closing quarrel with the parrot is left out.
            say("Awk... built me home here... awk...", "Seastorm");
        } else if (n >= 2 && s.DefeatedAngler != 0) {
            say("Ye beat Dr. Angler!!! Excellent, lad! Ye might be good as a seafarer like myself.", "Jack");
            say("Awk... wow... awk... Pellam beat Dr. Angler... awk...", "Seastorm");
            return;
        } else if (n >= 2) {
            say("I think you'll find that Angler's Fortress is the hardest of all his dungeon strongholds! I've heard "
                "rumors it's littered with many traps!",
                "Jack");
            say("Awk... littered with many traps... awk...", "Seastorm");
        } else {
            // A count below zero (only a doctored save holds one) gets nothing more.
            return;
        }
        // Shared ending of the first talk, the second, and the repeated one about the fortress.
        say("Shaddup, Seastorm!", "Jack");
        say("Awk... shaddup, seastorm... awk...", "Seastorm");
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeSailorHouse(Game& game) { return std::make_unique<SailorHouse>(game); }

}  // namespace pellam::interiors

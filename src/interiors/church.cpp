// frmChurch, the Rovu-monk church: the Priest follows the hero's progress
// and heals him before the last battle; the cross on the wall is his to
// take once the serpent is beaten; two fountains splash in the nave.
#include "engine/engine.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
// At 61, one more than the default, downRefusedAbove still lets the hero go down from cell 61 to
// 70; from 62 he is refused. With buyMenu false the constructor adds no menu, so this room must
// not call buyMenu(), which takes the first one.
constexpr InteriorLook kLook{.name = "frmChurch",
                             .title = "Rovu-monk church",
                             .music = "MIDI/hymn.MID",
                             .loops = true,
                             .floor = {128, 0, 128},
                             .start = 58,
                             .exit = 67,
                             .downRefusedAbove = 61,
                             .channel = "hymn",
                             .host = "priest",
                             .width = 5760,
                             .buyMenu = false};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "1 2 4 6 7 9 17 18 26 27 35 45 46 48-50 52-54 62 63 66 68 71"},
    {.kind = "torch", .cells = "0 3 5 8 36 44"},
};

constexpr int kCrossCell = 13;
constexpr const char* kPriest = "Priest";
constexpr const char* kPellam = "Pellam says";

using G = state::GameState;
using state::Value;

// One of the Priest's talks: the first whose flag is clear speaks.
struct Line {
    bool priest;  // else the hero
    const char* text;
};
struct Talk {
    Value G::*until;  // spoken while this is clear; nullptr: always
    std::vector<Line> lines;
    bool heals = false;  // the blessing before the last battle
};

// The order of the rows decides: BuyStuff takes the first whose flag is still 0. With
// DefeatedPolyquine at 1 and DefeatedSnakskule at 0 the second row speaks, whatever the later
// flags hold. The last row has no flag, so the search always ends in a talk, and a row put after
// it would not be heard.
const std::vector<Talk>& talks() {
    static const std::vector<Talk> kTalks = {
        {&G::DefeatedPolyquine,
         {{false, "So where are the other chip-monks today, reverand?"},
          {true, "Out on a quest to find the meaning of life."}}},
        {&G::DefeatedSnakskule,
         {{true, "So you beat Polyquine. Though I disagree with your violent ways, I congratulate you."},
          {false, "Thanks... I think."}}},
        {&G::DefeatedSerpant,
         {{false, "I suppose you heard I beat Angler's renegade squirrel pal, Snaksskule."},
          {true, "Ah yes. It came to me in a dream. There was a..."},
          {false, "Man! I just asked if you had heard."},
          {true, "Do not instigate an incident between us, young one."}}},
        {&G::DefeatedZaph,
         {{true, "Did you know their used to be a cult in this area?"},
          {false, "I wasn't aware. Did they have anything to do with the cult temple?"},
          {true, "Yes. Some say their spirits still haunt the hallways of it."}}},
        {&G::DefeatedAngler,
         {{true, "You are going to battle Angler and save Wimbley now?"}, {false, "Yes, bless me, father..."}},
         true},
        {&G::HasShadowAmulet,
         {{true, "I heard of your victory, young one."},
          {false, "And?"},
          {true, "And?"},
          {false, "What else did you hear? That I'm the best hero in Zezudododo?"},
          {true, "Don't push your luck, young one."}}},
        {nullptr,
         {{false, "Soooo, have the other chip-monks returned from their trip yet?"},
          {true, "They are still searching for the meaning of life if that is the trip you're refering to."}}},
    };
    return kTalks;
}

class Church : public InteriorScreen {
public:
    explicit Church(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmChurch/priest"),
          cross(tile("cross", "frmChurch/cross")),
          fountain(templates.addFamily("fountain", "frmChurch/fountain", 3)) {
        Timer2.onTick = [this] { splash(); };
    }

private:
    engine::TemplateId cross;
    std::vector<engine::TemplateId> fountain;
    engine::Timer& Timer2 = makeTimer(500, true);

    void placeTiles() override {
        // Laid only while HasCross is 0, so the cross does not come back when the room is loaded
        // after he took it.
        if (gs().HasCross == 0) grid.place(kCrossCell, cross);
        grid.place(31, shopman);
        grid.place(19, fountain[0]);
        grid.place(25, fountain[0]);
    }

    // Each fountain shows its next picture.
    void splash() {
        for (int c = 0; c < engine::Grid::kCells; ++c) {
            for (std::size_t f = 0; f < fountain.size(); ++f) {
                if (!grid.holds(c, fountain[f])) continue;
                // The pictures wrap round: of three, 0 gives 1, 1 gives 2 and 2 gives 0. The break
                // below is needed because the cell now holds the next picture: without it the loop
                // would match again and carry 0 through 1 and 2 back to 0 in a single tick.
                grid.place(c, fountain[(f + 1) % fountain.size()]);
                break;
            }
        }
    }

    // A bump into the cross returns true in both cases, which ends the key press in walk(): the
    // hero stays where he is and afterKey() is not run for it.
    bool afterHostTest(const Step& s) override {
        if (!grid.holds(s.to, cross)) return false;
        if (gs().DefeatedSerpant == 0) {
            say("Keep your hands off the church's property.", kPriest);
            return true;
        }
        say("Take that cross, tame the unsettled spirits of evil.", kPriest);
        gs().HasCross = 1;
        // From the side it stays on the wall until his next step.
        if (s.up()) grid.clear(s.to);
        return true;
    }

    void afterKey() override {
        // Takes down a cross won from the side, on the first later press that does not end at a
        // bump; a step against a wall counts too. The holds test matters afterwards, when the hero
        // may be standing in this cell and must not be wiped off it.
        if (gs().HasCross == 1 && grid.holds(kCrossCell, cross)) grid.clear(kCrossCell);
    }

    // TalkToPriest.
    void BuyStuff() override {
        G& s = gs();
        // HostTalks lets this opening be heard once in a run: the first bump sets it to 1, and the
        // next, with Polyquine still unbeaten, goes on to the first row of the table.
        if (s.DefeatedPolyquine == 0 && HostTalks == 0) {
            say("Hello, Reverand, I'm leaving on a quest to search for my friend, Wimbley, and I...", kPellam);
            say("This fellowship we'll have nothing to do with your battles.", kPriest);
            HostTalks = 1;
            return;
        }
        for (const Talk& t : talks()) {
            // The null test has to come first, since a null member pointer may not be followed.
            if (t.until && s.*t.until != 0) continue;
            speak(t);
            return;
        }
    }

    void speak(const Talk& t) {
        for (const Line& l : t.lines) say(l.text, l.priest ? kPriest : kPellam);
        // The blessing follows the last line of its row, and comes again at each talk until
        // DefeatedAngler is set.
        if (!t.heals) return;
        gs().HP = gs().MaxHP;
        engine().playSound("Sound/1solve.wav");
        say("There, young one, you are healed and ready for your crusade to end.", kPriest);
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeChurch(Game& game) { return std::make_unique<Church>(game); }

}  // namespace pellam::interiors

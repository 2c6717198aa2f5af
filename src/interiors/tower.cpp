// frmtower, Vevadozo's observatory: the stone tablet reads from the hidden
// "Buy" menu, and a locked door opens to Jack's key on every visit.
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
using G = state::GameState;

constexpr InteriorLook kLook{.name = "frmtower",
                             .title = "Vevadozo's observatory",
                             .music = "MIDI/tower.MID",
                             .start = 58,
                             .exit = 67,
                             .downRefusedAbove = 61};

// Cells 22 and 40 appear in no entry here because placeTiles fills them. Keep both out of the wall
// list if the room is redrawn.
constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0 8 9 12-14 17-21 23-27 35-37 39 41 43-45 53 54 57 59 62 63 71"},
    {.kind = "crystalball", .cells = "11 15 55 61"},
    {.kind = "torch", .cells = "30 32 66 68"},
    {.kind = "swirl", .cells = "4"},
};

constexpr const char* kTablet = "Tablet";

// A line the tablet reads when its amulet is held.
struct AmuletLine {
    // A pointer to a GameState member, not a value: legend reads the flag through it each time the
    // tablet is asked, so an amulet won later needs no update here.
    state::Value G::*flag;
    const char* text;
};
// Array order is reading order, so with all three amulets held the tablet speaks of courage, then
// earth, then wind.
constexpr AmuletLine kAmuletLines[] = {
    {&G::HasCourageAmulet, "Leap over pools of water and lava with courage, attack in eight directions at once."},
    {&G::HasEarthAmulet,
     "Second most powerful for journey be the Earth Amulet, create quakes and destroy all enemies in range."},
    {&G::HasWindAmulet, "Use the wind amulet to bring everything to a standstill."},
};

// Two tiles drive the room. A step up into the slab opens the menu, whose entries call spells,
// history or legend; the door is the inherited shopman tile, answered by BuyStuff.
class Tower : public InteriorScreen {
public:
    explicit Tower(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmtower/door"), slab(tile("slab", "frmtower/slab")) {
        // Each onClick captures a bare this, so the entries must not outlive this screen or be
        // handed to another one.
        buyMenu().items = {
            {.name = "mnuspells", .caption = "&Vevadozo's spells", .onClick = [this] { spells(); }},
            {.name = "mnuhistory",
             .caption = "&History of magic in the Zezudododo area",
             .onClick = [this] { history(); }},
            {.name = "mnulegend", .caption = "&The legend of the three amulets", .onClick = [this] { legend(); }},
        };
    }

private:
    engine::TemplateId slab;

    void placeTiles() override {
        grid.place(22, slab);
        grid.place(40, shopman);
    }
    bool afterExitTest(const Step& s) override {
        // The slab is found by its template rather than by cell number, so moving it in placeTiles
        // needs no change here. Steps in other directions return false before the grid is looked
        // at.
        if (!s.up() || !grid.holds(s.to, slab)) return false;
        say("Ah, an ancient stone tablet. What should I read about?", "Pellam says");
        openBuyMenu();
        return true;
    }
    // The locked door.
    void BuyStuff() override {
        // The key is only tested, never used up, and nothing about the opened door is written to
        // GameState. That is why a newly laid out room has the door shut again.
        if (gs().HasKey == 0) {
            say("It's locked, it requires a special key.", "Pellam says");
            return;
        }
        // Clears by template, which here means the one door that placeTiles put at 40.
        grid.clearEvery(shopman);
        say("Hmm, this key from Squirrel Lake worked.", "Pellam says");
    }
    void spells() {
        say("Spells...", kTablet);
        say("One uses spells to summon magic energy and create supernatural effects. A fireball spell would be one "
            "example.",
            kTablet);
        say("Spells can be used for defensive or offensive purposes.", kTablet);
        say("Magic? Yeah right.", "Pellam says");
    }
    void history() {
        say("History of Magic in the Zezudododo Area...", kTablet);
        say("Few wizards have resided in the area since the dark ages.", kTablet);
        say("In those days, they used their magic for good and just purposes.", kTablet);
        say("To learn magic, one must first t~k~~~~~~~~~~~~~~~", kTablet);
        say("Looks like somebody scratched that part out so the secret couldn't be revealed.", "Pellam says");
    }
    // With only HasEarthAmulet at 1, the heading is read, the hint to go and find amulets is
    // skipped, and the loop then reads the earth line alone.
    void legend() {
        const G& s = gs();
        say("Legend of the three Amulets... only with all three can one save innocents from tyranny...", kTablet);
        if (s.HasCourageAmulet == 0 && s.HasEarthAmulet == 0 && s.HasWindAmulet == 0)
            say("Obtain some of the amulets and return to learn more.", "Tabler");
        for (const AmuletLine& line : kAmuletLines)
            if (s.*line.flag == 1) say(line.text, kTablet);
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeTower(Game& game) { return std::make_unique<Tower>(game); }

}  // namespace pellam::interiors

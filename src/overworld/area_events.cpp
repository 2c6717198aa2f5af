// Area events: small scripted happenings tied to one area that run before
// the overworld interprets any key, in this order. Each tests the key and
// the hero's cell itself; some end the key.
#include "engine/engine.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "overworld/movement.h"
#include "state/game_state.h"

namespace pellam::overworld {

using state::GameState;

namespace {
constexpr int kAnyKey = 0;
constexpr int kAnyCell = -1;
constexpr const char* kBoulderMoves = "Wha...? The Boulder is moving.";

struct AreaEvent;
using Effect = After (*)(GameScreen&, GameState&, const AreaEvent&);

struct AreaEvent {
    int area;
    int key = kAnyKey;
    int cell = kAnyCell;  // where the hero must stand
    Effect effect;
    int from = 0, to = 0;  // a boulder that rolls away
};

// Area 10: without the plasma device the cloaked stair is only half seen.
After glimpseStair(GameScreen& g, GameState& s, const AreaEvent&) {
    if (s.HasPlasma != 0) return After::Go;
    g.grid.place(31, g.tiles.weirdstair);
    return After::Done;
}

// Area 34: the hero has been to Polyquine's door, so the boulder of area 35
// is gone next time that area is laid out.
After nearPolyquine(GameScreen&, GameState& s, const AreaEvent&) {
    s.PolyLairFlag = 1;
    return After::Go;
}

After boulderAtWimbleys(GameScreen& g, GameState& s, const AreaEvent&) {
    if (s.HasEarthAmulet == 0 && g.grid.holds(40, g.tiles.boulder))
        g.engine().message("I suppose Dr. Angler put this here to thwart my attempts at returning Wimbley.", kPellam);
    return After::Go;
}

// Area 52: a boulder rolls out of the way and the hero steps where it was.
After boulderRolls(GameScreen& g, GameState&, const AreaEvent& e) {
    if (!g.grid.holds(e.from, g.tiles.boulder)) return After::Go;
    g.engine().message(kBoulderMoves, kPellam);
    g.grid.clear(e.from);
    g.grid.place(e.to, g.tiles.boulder);
    return After::Go;
}

After vevadozosGrave(GameScreen& g, GameState&, const AreaEvent&) {
    g.engine().message(
        "The Wizard Vevadozo's remains... may he lie to rest in peace... last words... 'Key to my research "
        "observatory, look north out over the water...'",
        "Tombstone");
    return After::Go;
}

// Area 70: the tombstone at 51 slides aside and uncovers a stair.
After pushTombstone(GameScreen& g, GameState&, const AreaEvent&) {
    if (!g.grid.holds(51, g.tiles.tombstone)) return After::Go;
    g.grid.place(42, g.tiles.tombstone);
    g.grid.place(51, g.tiles.steps);
    g.engine().playSoundWait("Sound/1push.wav");
    g.engine().playSound("Sound/1solve.wav");
    return After::Done;
}

// Area 55: the south gate shuts while Bootleg is unbeaten and the hero is armed.
After shutBootlegsGate(GameScreen& g, GameState& s, const AreaEvent&) {
    if (s.HasWiffle == 1 && s.DefeatedBootleg == 0) g.grid.place(67, g.tiles.boulder);
    return After::Go;
}

constexpr AreaEvent kAreaEvents[] = {
    {.area = 10, .key = kUp.key, .cell = 40, .effect = glimpseStair},
    {.area = 34, .cell = 34, .effect = nearPolyquine},
    {.area = 18, .key = kRight.key, .cell = 39, .effect = boulderAtWimbleys},
    {.area = 52, .key = kLeft.key, .cell = 31, .effect = boulderRolls, .from = 30, .to = 38},
    {.area = 52, .key = kRight.key, .cell = 31, .effect = boulderRolls, .from = 32, .to = 42},
    {.area = 52, .key = kRight.key, .cell = 29, .effect = boulderRolls, .from = 30, .to = 40},
    {.area = 56, .key = kUp.key, .cell = 40, .effect = vevadozosGrave},
    {.area = 70, .key = kUp.key, .cell = 60, .effect = pushTombstone},
    {.area = 55, .effect = shutBootlegsGate},
};
}  // namespace

After runAreaEvents(GameScreen& g, GameState& s, int key) {
    for (const AreaEvent& e : kAreaEvents) {
        if (e.area != g.AreaNumber || (e.key != kAnyKey && e.key != key)) continue;
        if (e.cell != kAnyCell && e.cell != g.PlayerCell) continue;
        if (e.effect(g, s, e) == After::Done) return After::Done;
    }
    return After::Go;
}

}  // namespace pellam::overworld

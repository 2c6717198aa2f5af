// Doctor Angler's chamber, room 26 of the fortress: the chamber seals, Angler
// shifts between four spots and rains spells while the hero lands eight
// blows; his fall opens the way south to Wimbley, whose rescue ends the
// quest's last dungeon.
#include "engine/engine.h"
#include "engine/int16.h"
#include "dungeons/angler_fortress.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;

namespace {
constexpr const char* kAngler = "Dr. Angler";
constexpr int kChamber = 26;
constexpr int kBlowsToWin = 8;
constexpr int kSpellsPerTick = 5;
// Angler's head stands at the spot for the blows he has taken; his body below it.
constexpr int kSpot[kBlowsToWin] = {37, 43, 13, 49, 37, 43, 13, 49};
}  // namespace

// Run after every key-down that went to its end: the chamber seals itself
// once the hero is inside, until Angler has fallen. A hero still in a
// doorway would be walled in there, and stepping off would open it again.
void AnglerFortress::BeginBossFight() {
    if (RoomNumber != kChamber || gs().DefeatedAngler != 0) return;
    if (HeroCell == 35 || HeroCell == 67) return;
    if (grid.holds(35, tiles.wall) || grid.holds(67, tiles.wall)) return;
    grid.place(35, tiles.wall);
    grid.place(67, tiles.wall);
    engine().playSound("Sound/1quake.wav");
    engine().message("What the...?", kPellam);
    engine().playSoundWait("Sound/1angler.wav");
    engine().message("Angler!", kPellam);
    engine().message("Welcome to your death scene, Pellam.", kAngler);
    engine().message("We shall see who wins this time, Angler!", kPellam);
    engine().message("With my new spells you will easily be crushed along with Zezudododo.", kAngler);
    engine().message("No!", kPellam);
    BossFightOn = 1;
    // The theme's end hands over to Angler's tune.
    shopsong.close();
}

// Angler's tick: the last spells fade, he shows himself at his spot (or
// falls after the eighth blow), and five new spells fly.
// The spells cast as he falls fade on the next tick like any others: left
// standing they could bar the only way south for good.
void AnglerFortress::Angler_Loop() {
    if (RoomNumber != kChamber) return;
    grid.clearEvery(Magic);
    if (BossFightOn == 0) return;
    const int hits = BossHits;
    if (hits >= 1 && hits < kBlowsToWin) {
        const int before = kSpot[hits - 1];
        if (grid.holds(before, Angler[0])) {
            grid.clear(before);
            grid.clear(before + 9);
        }
    }
    if (hits >= 0 && hits < kBlowsToWin) {
        grid.place(kSpot[hits], Angler[0]);
        grid.place(kSpot[hits] + 9, Angler[1]);
    }
    if (hits == kBlowsToWin) {
        grid.clear(49);
        grid.clear(58);
        for (int i = 0; i < 3; ++i) engine().playSoundWait("Sound/1boom.wav");
        Defeat_Angler();
    }
    // The spells of the tick in which he falls still fly.
    for (int i = 0; i < kSpellsPerTick && loaded(); ++i) Angler_MagicAttack(engine().random().whole(62));
}

// A spell lands on free floor only, and hurts the hero beside it.
void AnglerFortress::Angler_MagicAttack(int cell) {
    if (!floor(cell)) return;
    engine().playSound("Sound/1bolt.wav");
    grid.place(cell, Magic);
    if (nextTo(HeroCell, cell)) hurtHero(engine().random().whole(15) + 5, "Sound/1bump.wav");
}

// A blow at Angler's head sends him to his next spot on the next tick; a
// blow from below leaves his picture standing until then.
After AnglerFortress::blowToAngler(int T) {
    if (Facing != overworld::kUp.name) {
        grid.clear(T);
        grid.clear(T + 9);
    }
    engine().playSound("Sound/1pop.wav");
    add16(BossHits, 1);
    return After::Done;
}

void AnglerFortress::Defeat_Angler() {
    engine().playSoundWait("Sound/1solve.wav");
    engine().message(
        "Noooooo.... my beautiful scheme... my beautiful revenge... my beautiful evilness... nooooo....", kAngler);
    engine().message("And the strong shall prevail...", kPellam);
    BossFightOn = 0;
    silence(bossSong);
    gs().DefeatedAngler = 1;
    shopsong.open();
    shopsong.play();
    grid.clear(67);  // the way south to Wimbley; the east stays sealed
    engine().message("Now to find Wimbley.", kPellam);
}

// Wimbley is free: the fortress's entrance collapses behind the two friends.
void AnglerFortress::Save_Wimbley() {
    engine().playSound("Sound/1wimbley.wav");
    engine().message("Woohoo! Saved at last!", "Wimbley");
    engine().playSound("Sound/1solve.wav");
    engine().message("Wimbley! Am I glad to see you!", kPellam);
    engine().message("What happened?", kPellam);
    engine().message(
        "Apparently Angler captured me so you'd be distracted and he could pull off some big scheme on Zezudododo, "
        "but you got here before he had the chance!",
        "Wimbley");
    engine().message("Let's get outta here. I owe you one, buddy.", "Wimbley");
    gs().HasWimbley = 1;
    leaveForGood(shopsong);
}

}  // namespace pellam::dungeons

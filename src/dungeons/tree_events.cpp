// The great tree's ticks, riddles, characters and boss.
#include "engine/engine.h"
#include "engine/int16.h"
#include "engine/keys.h"
#include "dungeons/tree_dungeon.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;

namespace {
constexpr const char* kBolt = "Sound/1bolt.WAV";
constexpr const char* kBump = "Sound/1bump.wav";
constexpr const char* kSolve = "Sound/1solve.wav";
}  // namespace

// ---- Ticks

void TreeScreen::mainTick() {
    showCounters();
    grid.clearEvery(bolt);
    blinkRayman();
    if (leftBecauseDead()) return;
    drawHealth();
    arrowRiddle();
    if (!enemyWalk(walkers_)) return;
    toggleRiddle();
}

void TreeScreen::blinkRayman() {
    const bool first = templates.picture(Rayman) == templates.picture(looker[0]);
    templates.repoint(Rayman, looker[first ? 1 : 0]);
    if (RoomNumber == 3) grid.place(42, Rayman);
}

// Four arrow tiles turned to point the right ways open cell 35.
void TreeScreen::arrowRiddle() {
    if (grid.holds(22, alpha[1]) && grid.holds(30, alpha[2]) && grid.holds(40, alpha[3]) &&
        grid.holds(32, alpha[0]) && !floor(35)) {
        engine().playSound(kSolve);
        grid.clear(35);
    }
}

// Fences flicker and smoke turns into renegades. A dormant fence outside
// room 19 stops the scan, so room 12's fence goes dormant and stays so.
void TreeScreen::fenceAndSmokeTick() {
    for (int c = 0; c < Grid::kCells; ++c) {
        if (grid.holds(c, Bolt_Fence)) {
            grid.place(c, imgjr);
        } else if (grid.holds(c, smoke[0])) {
            grid.place(c, smoke[1]);
        } else if (grid.holds(c, smoke[1])) {
            grid.place(c, tiles.scout);
        } else if (grid.holds(c, imgjr)) {
            if (RoomNumber != 19) return;
            grid.place(c, Bolt_Fence);
            engine().playSound(kBolt);
        }
    }
}

// Snaksskule's spell before his step: a bolt on a random cell, more often
// once his defences are blown. He waits until he has spoken.
bool TreeScreen::bossTurn(int cell) {
    if (BossFightOn == 0) return false;
    const bool blown = grid.holds(cell, boss[1]);
    if (engine().random().whole(blown ? 2 : 3) == 0) {
        const int target = engine().random().whole(Grid::kCells);
        if (target == HeroCell) hurtHero(10, blown ? kBolt : kBump);
        if (floor(target)) {
            grid.place(target, bolt);
            engine().playSound(kBolt);
        }
    }
    return true;
}

// ---- Bumps

// A dormant fence gives way.
After TreeScreen::stepOverFence(int T) {
    grid.clear(T);
    return After::Go;
}

After TreeScreen::fence() {
    engine().playSound(kBolt);
    hurtHero(20, kBump);
    return After::Go;
}

After TreeScreen::flipSwitch(int T) {
    if (LightOn == 0) {
        LightOn = 1;
        engine().message("It reads: ON", kPellam);
        grid.place(T, switched);
    } else {
        LightOn = 0;
        engine().message("It reads: OFF", kPellam);
    }
    return After::Go;
}

After TreeScreen::moveRubble(int T) {
    engine().message("Woa, a big ol' pile of rubble is blocking the path!", kPellam);
    if (gs().HasAntigrav == 1) {
        engine().message("This AntiGrav unit Scot gave me should move it aside.", kPellam);
        engine().playSoundWait("Sound/1push.wav");
        RubbleMoved = 1;
        grid.clear(T);
    } else {
        engine().message("Ngggh, even with the strength ring this pile is too heavy to move.", kPellam);
    }
    return After::Go;
}

// The guard lets in only the one who beat Polyquine.
void TreeScreen::BuyStuff() {
    if (gs().DefeatedPolyquine != 0) {
        engine().message(
            "Soooo... yer the guy who beat Polyquine single-handed wit a wiffle bat... you can enter if you want "
            "but Angler's next challenge, Snakskule, won' be so easy fer you to get rid o'.",
            "Renegade");
        grid.clear(13);
    } else {
        engine().message("Beat it shrimp... no chipmunks allowed. Dis tree is only fer da squirrels.", "Renegade");
    }
}

void TreeScreen::chatwithRay() {
    engine().message(
        "You saved me from Snaksskule's renegades I'm so happy. I have to find my friend Jelly and tell him what "
        "happened.",
        "Rayman");
    if (gs().HasEarthAmulet != 0)
        engine().message("What? Jelly gave you the Earth Amulet? The Earth Amulet can create earthquakes!", "Rayman");
}

void TreeScreen::ChatWithSnaksskule() {
    engine().message("Ah, so you're the brave vigilante who wishes to stop Angler's plans...", "Snaksskule");
    engine().message("Yes I am!", kPellam);
    engine().message(
        "Do you know why I am called as I am? It is because I am the only squirrel who has ever killed a snake, I "
        "wear his skull like a helmet as warning to those who wish to challenge me and my renegade squirrels. My "
        "magic is strong and you cannot stop me!",
        "Snaksskule");
    silence(shopsong);
    grid.place(4, tiles.door);  // the way back is shut
    engine().message("Bring it on...", kPellam);
    startBossFight();
}

// ---- Key-up: the hero without bombs turns back, the bomb, the swing

After TreeScreen::beforeKeyUp(int /*key*/) {
    if (RoomNumber != 1 || gs().BombCount >= 1) return After::Go;
    engine().message(
        "Hmmm. I have a feeling there's something I need that I don't have. I better come back when I find it.",
        kPellam);
    leaveByExit();
    return After::Done;
}

// A bomb blows Snaksskule's defences.
void TreeScreen::bombAt(int T) {
    if (gs().BombCount < 1 || !grid.holds(T, boss[0])) return;
    grid.place(T, boss[1]);
    sub16(gs().BombCount, 1);
    engine().playSound("Sound/1boom.wav");
}

After TreeScreen::swingAt(int T) {
    if (grid.holds(T, boss[1])) {
        snaksskuleFalls(T);
        return After::Done;
    }
    for (int i = 0; i < 4; ++i)
        if (grid.holds(T, alpha[i])) {
            grid.place(T, alpha[(i + 1) % 4]);
            return After::Done;
        }
    return After::Go;
}

void TreeScreen::snaksskuleFalls(int T) {
    state::GameState& s = gs();
    s.DefeatedSnakskule = 1;
    grid.clear(T);
    engine().message("Can this be? Leader of the renegades defeated?!", "Snaksskule");
    engine().message("Yes!", kPellam);
    s.HasShoes = 1;
    silence(bossSong);
    const bool below = T == HeroCell + 9;
    engine().message(below ? "Hey! He dropped some unicorn shoes!" : "Hey! He dropped a pair of unicorn shoes!",
                     kPellam);
    RoomNumber = 0;
    leaveAfterBossFalls();
}

// Every way out: once Snaksskule has fallen, Jelly waits outside with the
// Earth Amulet.
void TreeScreen::onUnload() {
    if (gs().DefeatedSnakskule == 1 && gs().HasEarthAmulet == 0)
        frmgame().grid.place(51, frmgame().tiles.jelly);
}

}  // namespace pellam::dungeons

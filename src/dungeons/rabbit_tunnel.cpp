// The rabbit tunnel: room 0 is the south end, room 4 the north end; north +1,
// south -1, no side passages. Every room is walled on its two side columns
// only, so the top and bottom rows lead on. The end rooms put the hero at
// their own cell, whichever way he comes in.
#include "dungeons/rabbit_tunnel.h"

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;

namespace {
constexpr DungeonDesign kTunnel{
    .screen = "rabbittunnel",
    .caption = "Rabbit Tunnel",
    .rooms = {.start = 0, .north = 1, .south = -1, .topBelow = 10, .bottomAbove = 62, .sidePassages = false},
    .startCell = 4,
    .tickMs = 400,
    .theme = "MIDI/tunnel.MID",
    .themeLoop = ThemeLoop::Always,
    .backdrop = {128, 64, 0},
    .floor = {128, 128, 128},
    .height = 5700,
    .strip = Strip::Nothing,
    .wall = "mud",
    .armed = false,
};

constexpr const char* kFuzzy = "Fuzzy";
constexpr const char* kSurmon = "Surmon";
constexpr int kRabbits = 7;
}  // namespace

RabbitTunnelScreen::RabbitTunnelScreen(Game& game) : DungeonScreen(game, kTunnel) {
    declare("FuzzyTalks", FuzzyTalks);
    declare("SurmonWarned", SurmonWarned);
    rooms_ = buildRooms();
    bumps_ = buildBumps();
    rabbits_ = {{.kind = rabbit, .bite = 0}};
}

// The door used says which end the hero comes in by (0 south, 4 north).
void RabbitTunnelScreen::onLoadDungeon() { RoomNumber = gs().RabbitTunnelEntry; }

void RabbitTunnelScreen::sideWalls() {
    for (int c = 0; c < Grid::kCells; ++c)
        if (c % Grid::kColumns == 0 || c % Grid::kColumns == Grid::kColumns - 1) grid.place(c, tiles.wall);
}

void RabbitTunnelScreen::frame() { sideWalls(); }

std::vector<RoomPlan> RabbitTunnelScreen::buildRooms() {
    const TemplateId mud = tiles.wall;
    return {
        {.number = 0,  // the south end, stairs up to area 33
         .puts = {{mud, run(18, 71)}, {tiles.block, {13}}},
         .more = [this] { HeroCell = 4; }},
        {.number = 1, .more = [this] { rabbitWarren(); }},
        {.number = 2,  // one gap through the middle wall, Surmon in it
         .puts = {{mud, run(27, 44)}, {tiles.img, {31, 40}}},
         .more =
             [this] {
                 if (gs().SurmonMoved == 0) grid.place(40, tiles.shopman);
             }},
        {.number = 3},
        {.number = 4,  // the north end, stairs up to area 48
         .puts = {{mud, run(0, 53)}, {blockz, {58}}},
         .more = [this] { HeroCell = 67; }},
    };
}

// Seven rabbits fall anywhere but the last cell; the walls and Fuzzy, put
// after them, cover those that fell on their cells, and the hero covers his.
void RabbitTunnelScreen::rabbitWarren() {
    engine().random().reseedFromClock();
    for (int i = 0; i < kRabbits; ++i) grid.place(engine().random().whole(Grid::kCells - 1), rabbit);
    sideWalls();
    for (int c : {20, 21, 22, 29, 31, 37, 38, 71}) grid.place(c, tiles.wall);
    grid.place(30, fuzzy);
}

std::vector<BumpRow> RabbitTunnelScreen::buildBumps() {
    return {
        {.kind = blockz, .ways = overworld::kUp.bit, .rule = &RabbitTunnelScreen::leaveNorth},
        {.kind = tiles.block, .ways = kDownOnly, .rule = &RabbitTunnelScreen::leaveSouth},
        {.kind = tiles.shopman, .rule = &DungeonScreen::meetHost},
        {.kind = fuzzy, .rule = &RabbitTunnelScreen::chatWithFuzzy},
    };
}

// The rabbits wander harmlessly: one that would step onto the hero, a wall
// or another rabbit ends the walk for this tick.
void RabbitTunnelScreen::mainTick() { enemyWalk(rabbits_); }

After RabbitTunnelScreen::chatWithFuzzy() {
    if (FuzzyTalks == 0) {
        engine().message("Hey there, your not a bunny, what're you doin' here?", kFuzzy);
        engine().message("Can I pass?", kPellam);
        engine().message("Fine by me, but Surmon the pit viper has taken over most of the tunnel, so be careful.",
                         kFuzzy);
    } else if (FuzzyTalks > 0) {
        engine().message("Some of us have chores to do. I can't be bothered now.", kFuzzy);
    }
    add16(FuzzyTalks, 1);
    return After::Done;
}

// Surmon: moved aside for good by the antigrav, otherwise a warning once a
// run and a taunt every time after.
void RabbitTunnelScreen::BuyStuff() {
    state::GameState& s = gs();
    if (s.HasAntigrav == 1) {
        engine().message("This antigrav should move you out of my way for a while.", kPellam);
        engine().message("Hss.", kSurmon);
        s.SurmonMoved = 1;
        engine().playSound("Sound/1solve.wav");
        // His side neighbours are walls: he was above or below the hero.
        grid.clear(HeroCell - Grid::kColumns);
        grid.clear(HeroCell + Grid::kColumns);
        return;
    }
    if (SurmonWarned == 0) {
        engine().message("I am Surmon, no one shall pass.", kSurmon);
        SurmonWarned = 1;
        return;
    }
    engine().message(
        "Did you know the rabbits that live here dug this whole tunnel, it leads right to the forbiddan zone, too bad "
        "I'm not going to let you through. Hss,hss,hss.",
        kSurmon);
}

After RabbitTunnelScreen::leaveNorth() { return comeOut(&overworld::GameScreen::ExitHole2); }
After RabbitTunnelScreen::leaveSouth() { return comeOut(&overworld::GameScreen::ExitHole1); }

// Out onto the fixed cell of the end's area, not back in front of the door.
After RabbitTunnelScreen::comeOut(void (overworld::GameScreen::*exitHole)()) {
    silence(shopsong);
    frmgame().PlaySong();
    (frmgame().*exitHole)();
    engine().playSound("Sound/1steps.wav");
    engine().unload(*this);
    engine().show(frmgame());
    return After::Done;
}

}  // namespace pellam::dungeons

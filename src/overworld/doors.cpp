// Doors: bumping a door closes the overworld tune, hides the overworld and
// shows the place behind the door, one row per area. The hero's position is
// kept, so he stands in front of the door again when that screen hands back.
// Also the places other screens send the hero back to.
#include "overworld/doors.h"

#include <iterator>

#include "engine/engine.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

using state::GameState;

namespace {
// Wimbley walks into his house ahead of the hero.
void leaveWimbleyHome(GameScreen& g, GameState& s) {
    if (s.HasWimbley != 1) return;
    for (int c = 0; c < engine::Grid::kCells; ++c)
        if (g.grid.holds(c, g.tiles.WimbleyFollow)) g.grid.clear(c);
}
void tunnelFromArea33(GameScreen&, GameState& s) { s.RabbitTunnelEntry = 0; }
void tunnelFromArea48(GameScreen&, GameState& s) { s.RabbitTunnelEntry = 4; }
void intoPolyquinesLair(GameScreen&, GameState& s) { s.PolyLairFlag = 1; }

constexpr Door kDoors[] = {
    {.area = 0, .screen = "frmChurch"},
    {.area = 1, .screen = "frmpellamhouse"},
    {.area = 2, .screen = "frmcave"},
    {.area = 4, .screen = "frmkarioke"},
    {.area = 8, .screen = "frmSailor"},
    {.area = 10, .screen = "frmtownhall"},
    {.area = 13, .screen = "frmcasino"},
    {.area = 16, .screen = "frmshop3"},
    {.area = 18, .screen = "frmWimbley", .before = leaveWimbleyHome},
    {.area = 19, .screen = "frmRockroom"},
    {.area = 24, .screen = "frmSerpant"},
    {.area = 28, .screen = "frmshop2"},
    {.area = 31, .screen = "frmTree"},
    {.area = 33, .screen = "rabbittunnel", .before = tunnelFromArea33},
    {.area = 34, .screen = "frmpolylair", .before = intoPolyquinesLair},
    {.area = 35, .screen = "frmbugwrld"},
    {.area = 38, .screen = "frmtower"},
    {.area = 39, .screen = "frmCult", .jammed = true},
    {.area = 44, .screen = "frmPCLab"},
    {.area = 48, .screen = "rabbittunnel", .before = tunnelFromArea48},
    {.area = 55, .screen = "frmwhitey"},
    {.area = 59, .screen = "frmshadow"},
    {.area = 65, .screen = "frmburnbrik"},
    {.area = 67, .screen = "frmlostdesert"},
    {.area = 70, .screen = "frmHome"},
    {.area = 71, .screen = "frmshop1"},
    {.area = 72, .screen = "frmAngler"},
};

// The row of an area's door, or -1.
int doorRow(int area) {
    for (std::size_t i = 0; i < std::size(kDoors); ++i)
        if (kDoors[i].area == area) return static_cast<int>(i);
    return -1;
}
}  // namespace

std::span<const Door> doorTable() { return kDoors; }

void GameScreen::openDoors() {
    behindDoors_.clear();
    for (const Door& d : kDoors) behindDoors_.push_back(engine().find(d.screen));
}

engine::Screen* GameScreen::behindDoor(int area) const {
    const int row = doorRow(area);
    return row < 0 || row >= static_cast<int>(behindDoors_.size()) ? nullptr : behindDoors_[row];
}

void GameScreen::DoorDispatch() {
    SongHeld = 1;
    song.close();
    // Jack's house and the burnt brick house have a door of their own, not stairs.
    if (AreaNumber != 8 && AreaNumber != 65) engine().playSound("Sound/1steps.wav");
    const int row = doorRow(AreaNumber);
    if (row < 0) return;  // steps with nothing behind them (area 9)
    const Door& door = kDoors[row];
    // Jammed whether or not the place behind is built yet.
    if (door.jammed && gs().HasPry == 0) {
        engine().message("The door's jammed.", kPellam);
        PlaySong();
        return;
    }
    // A place not built yet: the tune stays closed until the next PlaySong.
    Screen* inside = behindDoor(AreaNumber);
    if (!inside) return;
    if (door.jammed) engine().message("The door's jammed, but I can use my pry to get it open.", kPellam);
    if (door.before) door.before(*this, gs());
    engine().hide(*this);
    engine().show(*inside);
}

void GameScreen::returnTo(int area, int cell) {
    AreaNumber = static_cast<std::int16_t>(area);
    PlayerCell = static_cast<std::int16_t>(cell);
    room();
}

void GameScreen::ExitHole1() { returnTo(33, 52); }
void GameScreen::ExitHole2() { returnTo(48, 29); }
void GameScreen::TeleportMe() { returnTo(8, 28); }
void GameScreen::TeleportMe2() { returnTo(0, 58); }

}  // namespace pellam::overworld

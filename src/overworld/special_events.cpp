// Small scripted events of the overworld that other parts of the game call:
// Bootleg's defeat, the jelly's walk, a dungeon entrance collapsing, and the
// player's own tree picture.
#include "engine/engine.h"
#include "overworld/game_screen.h"
#include "overworld/timer_scans.h"
#include "state/game_state.h"

namespace pellam::overworld {

namespace {
// The jelly's walk off the grid: from each cell the next, or kGone.
constexpr int kGone = -1;
struct JellyStep {
    int at;
    int next;
    int nextIfTaken = kGone;  // when `next` is not empty floor
};
constexpr JellyStep kJellyPath[] = {
    {.at = 51, .next = 42, .nextIfTaken = 52},
    {.at = 42, .next = 33},
    {.at = 52, .next = 43},
    {.at = 33, .next = 34},
    {.at = 43, .next = 34},
    {.at = 34, .next = 35},
    {.at = 35, .next = kGone},
};

const JellyStep* stepFrom(int cell) {
    for (const JellyStep& step : kJellyPath)
        if (step.at == cell) return &step;
    return nullptr;
}
}  // namespace

void GameScreen::BootKill() {
    engine().playSoundWait("Sound/2bootleg.wav");
    gs().DefeatedBootleg = 1;
    BootlegMusicOn = 0;
    bootlegsong.close();
    engine().message("Rrrgraaaa....", "Bootleg");
    grid.clearEvery(tiles.bootleg);
    PlaySong();
    grid.clear(kBootlegsBoulder);  // the south gate's boulder stays
}

// One step a tick; whatever lies on the next cell is walked over. The walk
// also ends when no jelly is left to walk (the hero warped away with the
// Shadow power meanwhile) or it stands off its path: the hero's keys must
// not stay locked for the rest of the run.
void GameScreen::JellyLeave() {
    int at = kGone;
    for (int c = 0; c < engine::Grid::kCells; ++c)
        if (grid.holds(c, tiles.jelly)) at = c;
    const JellyStep* step = stepFrom(at);
    grid.clear(at);
    int next = step ? step->next : kGone;
    if (step && step->nextIfTaken != kGone && !grid.holds(next, tiles.img)) next = step->nextIfTaken;
    if (next == kGone) {
        InputBusy = 0;
        return;
    }
    grid.place(next, tiles.jelly);
}

void GameScreen::DestroyDungeon() {
    grid.replaceEvery(tiles.steps, tiles.debris);
}

// A "treeextra.gif" beside the game replaces the palm and pine pictures;
// each template gets an object of its own, so they stay distinct kinds.
void GameScreen::CheatMe() {
    auto file = engine().host().findPictureFile("treeextra.gif");
    if (!file) return;
    templates.setPicture(tiles.palm, engine::makePicture("palm", *file, true));
    templates.setPicture(tiles.pine, engine::makePicture("pine", *file, true));
}

}  // namespace pellam::overworld

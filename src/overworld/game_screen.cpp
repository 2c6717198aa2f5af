#include "overworld/game_screen.h"

#include "engine/engine.h"
#include "game/game.h"
#include "state/game_state.h"

namespace pellam::overworld {

using namespace engine;

GameScreen::GameScreen(Game& game) : Screen(game.engine(), "frmgame"), game_(game) {
    window = {.width = kClosedWidth, .height = 6900, .caption = "Pellam2!", .back = {0, 0, 128}, .titleBar = true};
    hasGrid = true;
    grid.setOrigin({240, 240});
    buildMenus();

    declare("AreaNumber", AreaNumber);
    declare("PlayerCell", PlayerCell);
    declare("Facing", Facing);
    declare("InputBusy", InputBusy);
    declare("SongHeld", SongHeld);
    declare("BootlegMusicOn", BootlegMusicOn);
    declare("ScoutCount", ScoutCount);
    declare("SecretWiffle", SecretWiffle);
    declare("ShooterCount", ShooterCount);
    declare("BulletCount", BulletCount);
    declare("AntigravOn", AntigravOn);
    declare("BootlegCell", BootlegCell);
    declare("ScottRewarded", ScottRewarded);
    declare("DiskWritable", DiskWritable);
    wireItemClicks();

    Timer1.onTick = [this] { statusTick(); };
    wireTimers();
    // The item panel slides open while Shift is held.
    Timer4.onTick = [this] {
        if (window.width < kOpenWidth) window.width += kSlideStep;
    };
    song.onDone = [this] { onSongDone(); };
}

state::GameState& GameScreen::gs() { return game_.state(); }

void GameScreen::onLoad() {
    panelShows_.reset();
    if (MenuItem* dialog = menuItem("mnuDialog")) dialog->visible = false;
    state::ResetGameState(gs());
    // The window is back at its design size, 6900 high and 5940 wide.
    for (Timer* t : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8}) t->stop();
    gs().MaxHP = 100;
    gs().HP = 100;
    losssong.fileName = "MIDI/loss.mid";
    losssong.open();
    bootlegsong.fileName = "MIDI/Bootleg.mid";
    bootlegsong.open();
    song.fileName = "MIDI/parade.MID";
    song.open();
    song.play();
    // The tune was just started and nothing holds it: a fight or a farewell
    // that held it in an earlier game must not keep it from looping.
    SongHeld = 0;
    CheatMe();
}

void GameScreen::NewGame() {
    state::ResetGameState(gs());
    gs().MaxHP = 100;
    gs().HP = 100;
    abandonBootlegFight();
    PlayerCell = 10;
    AreaNumber = 0;
    room();
    startPlayTimers();
}

void GameScreen::startPlayTimers() {
    for (Timer* t : {&Timer1, &Timer2, &Timer3, &Timer5, &Timer6, &Timer7}) t->start();
}

// A new game or a load during Bootleg's fight ends it; his tune stops with
// it and the area tune it held comes back.
void GameScreen::abandonBootlegFight() {
    const bool fighting = BootlegMusicOn == 1;
    BootlegMusicOn = 0;
    if (!fighting) return;
    bootlegsong.close();
    if (SongHeld == 1) PlaySong();
}

void GameScreen::PlaySong() {
    SongHeld = 0;
    song.open();
    song.play();
}

void GameScreen::takeBack(engine::Screen& from) {
    PlaySong();
    engine().unload(from);
    engine().show(*this);
}

void GameScreen::onSongDone() {
    if (BootlegMusicOn == 1) {
        bootlegsong.fileName = "MIDI/Bootleg.mid";
        bootlegsong.open();
        bootlegsong.play();
    } else if (SongHeld == 0) {
        // The overworld tune loops.
        song.close();
        song.open();
        song.play();
    }
}

void GameScreen::closeInventory() {
    Timer4.stop();
    window.width = kClosedWidth;
}

// A press on the bare background: a secret left in the game on purpose.
void GameScreen::onBackgroundPress() {
    gs().DefeatedPolyquine = 1;
    gs().BombCount = 100;
}

// Enemies and ambient sounds wait while the overworld is not in front.
void GameScreen::onFocusLost() {
    for (Timer* t : {&Timer2, &Timer5, &Timer6}) t->stop();
}

void GameScreen::onFocusGained() {
    for (Timer* t : {&Timer2, &Timer5, &Timer6}) t->start();
}

}  // namespace pellam::overworld

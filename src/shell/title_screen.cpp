/*
 * Shows the main menu over a landscape that scrolls left past a hero walking on the spot. onLoad
 * starts the music, places clouds and trees and draws the first frame; from then on each timer
 * tick moves everything one step and redraws the whole surface. Starting or loading a game unloads
 * this screen and passes control to the game screen, while deleting a save leaves the menu up.
 */
#include "shell/title_screen.h"

#include <string>

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "state/save_file.h"

namespace pellam::shell {

using namespace engine;

namespace {
constexpr Color kSky{128, 128, 255};
constexpr int kWidth = 450;
constexpr int kCloudW = 180, kCloudH = 138;
constexpr int kTreeW = 52, kTreeH = 72;
constexpr int kHeroW = 39, kHeroH = 53, kHeroStrip = 156;

// Gives the four menu buttons one column, size and font; y is in pixels. The click handler is
// attached to the reference that add returns, since this value is only the description handed to
// it.
Control button(const char* name, const char* caption, int y) {
    return {.name = name,
            .kind = ControlKind::Button,
            .rect = {px(240), px(y), px(193), px(33)},
            .caption = caption,
            .font = {.name = "MS Sans Serif", .points = 8.25}};
}
}  // namespace

const char* const TitleScreen::kStory =
    "One day in the NorthWest part of Zezudododo, Pellam Chipmunk\r\n"
    "and his young friend, Wimbley were sitting\r\n"
    "in the sun when all of a sudden a brilliant \r\n"
    "fuchsia beam descended from the skies. In a second,\r\n"
    "Wimbley vanished. \r\n"
    "\r\n"
    "'This must be the work of Mad Doctor Angler.' Pellam\r\n"
    "said to himself. \r\n"
    "\r\n"
    "'Angler! I vow to rescue Wimbley!' he yelled to the\r\n"
    "skies but no trace of anyone could be \r\n"
    "found. \r\n"
    "\r\n"
    "Now Pellam must locate Angler's five dungeons\r\n"
    "and collect the items to work\r\n"
    "his way to Angler's Fortress where he believes\r\n"
    "Wimbley may very well be.\r\n"
    "\r\n"
    "And so it started...";

TitleScreen::TitleScreen(Game& game)
    : Screen(game.engine(), "frmtitle"),
      game_(game),
      landscape_(add({.name = "landscape", .kind = ControlKind::Surface, .rect = {0, 0, px(450), px(330)}})) {
    window = {.width = px(450), .height = px(330), .caption = "", .back = kSky, .titleBar = false};
    // One drawing unit becomes one pixel, which the sprite positions in UpdateSprites depend on.
    landscape_.surface.unitTwips = kTwipsPerPixel;
    add({.name = "lblTitle",
         .kind = ControlKind::Label,
         .rect = {px(80), px(8), px(290), px(74)},
         .caption = "Pellam2!",
         .transparent = true,
         .font = {.name = "Arial MT Black", .points = 48, .bold = true, .underline = true},
         .autoSize = true});
    add({.name = "lblSubTitle",
         .kind = ControlKind::Label,
         .rect = {0, px(80), px(449), px(33)},
         .caption = "The Search For Wimbley Chipmunk",
         .transparent = true,
         .font = {.name = "Arial Rounded MT Bold", .points = 14.25, .bold = true},
         .align = Align::Center});
    Control& start = add(button("Command3", "Start A New Game...", 120));
    start.isDefault = true;
    start.onClick = [this] { startNewGame(); };
    add(button("Command2", "Load A saved game...", 160)).onClick = [this] { loadSavedGame(); };
    add(button("Command4", "Delete A saved game...", 200)).onClick = [this] { deleteSavedGame(); };
    add(button("Command1", "Exit Pellam2!", 240)).onClick = [this] { exitGame(); };

    // The loops count from 1, so the declared names and the array indices agree.
    for (int i = 1; i <= 3; ++i) {
        declare("CloudX(" + std::to_string(i) + ")", CloudX[i]);
    }
    for (int i = 1; i <= 3; ++i) declare("CloudY(" + std::to_string(i) + ")", CloudY[i]);
    for (int i = 1; i <= 7; ++i) declare("TreeX(" + std::to_string(i) + ")", TreeX[i]);
    for (int i = 1; i <= 7; ++i) declare("TreeY(" + std::to_string(i) + ")", TreeY[i]);
    declare("HeroFrame", HeroFrame);

    Timer1.onTick = [this] { UpdateSprites(); };
    // The theme repeats for as long as the title screen exists.
    op.onDone = [this] {
        op.close();
        op.open();
        op.play();
    };
}

void TitleScreen::onLoad() {
    op.deviceType = "sequencer";
    op.fileName = "MIDI/theme.mid";
    // The result is not checked here: the menu does not wait for the music and works without it.
    op.open();
    op.play();
    Random& random = engine().random();
    for (int i = 1; i <= 3; ++i) {
        CloudY[i] = sat16(random.whole(100));
        // Starting at 448, 896 and 1344, the clouds drift in one after another instead of
        // together.
        CloudX[i] = sat16(448 * i);
    }
    for (int i = 1; i <= 7; ++i) {
        // A tree 72 high reaches down to 286, six pixels into the grass that starts at 280, so it
        // seems to stand in it.
        TreeY[i] = 214;
        TreeX[i] = sat16(100 * i);
    }
    // Without this call the landscape would stay undrawn until the first tick.
    UpdateSprites();
}

// One frame of the landscape, drawn in full and shown in one step.
void TitleScreen::UpdateSprites() {
    DrawSurface& s = landscape_.surface;
    s.clear(kSky);
    for (int i = 1; i <= 3; ++i) {
        // Clouds move 2 pixels a frame and trees 5, which makes the clouds look farther away. A
        // cloud starting at 448 passes -180 on its 315th step, at -182, and returns at 448 with a
        // new height.
        sub16(CloudX[i], 2);
        if (CloudX[i] < -kCloudW) {
            CloudY[i] = sat16(engine().random().whole(100));
            CloudX[i] = 448;
        }
        s.sprite("frmtitle/cloud", {0, 0, kCloudW, kCloudH}, {CloudX[i], CloudY[i]});
    }
    s.sprite("frmtitle/grass", {0, 0, kWidth, 53}, {0, 280});
    for (int i = 1; i <= 7; ++i) {
        // The first tree goes from 100 to -55 in 31 steps and is put at 450, when the sixth has
        // just reached 445; the even spacing of 100 is therefore lost after the first pass.
        sub16(TreeX[i], 5);
        // Trees re-enter just outside the right edge, not at their first spacing.
        if (TreeX[i] < -kTreeW) TreeX[i] = kWidth;
        s.sprite("frmtitle/tree", {0, 0, kTreeW, kTreeH}, {TreeX[i], TreeY[i]});
    }
    // The hero's x stays at 48; only the frame offset changes, and the passing scenery gives the
    // impression of walking.
    s.sprite("frmtitle/hero", {HeroFrame, 0, kHeroW, kHeroH}, {48, 248});
    add16(HeroFrame, kHeroW);
    if (HeroFrame >= kHeroStrip) HeroFrame = 0;
}

void TitleScreen::startNewGame() {
    // The story comes before the unload, so it is read with the title still loaded. The game
    // screen is shown before NewGame is called on it; keep that order, which loadSavedGame follows
    // too.
    engine().message(kStory, "");
    engine().unload(*this);
    engine().show(game_.frmgame());
    game_.frmgame().NewGame();
}

void TitleScreen::loadSavedGame() {
    engine().unload(*this);
    engine().show(game_.frmgame());
    game_.frmgame().LoadGameFromMenu();
}

void TitleScreen::deleteSavedGame() {
    std::string path = engine().openFile(state::kSaveFilter, "Delete which saved file?");
    // An empty path means no file was chosen, so no question is asked and nothing is deleted.
    if (path.empty()) return;
    if (engine().askYesNo("Are you sure you want to delete '" + path + "' ?", "Delete?") == Answer::Yes)
        engine().host().deleteFile(path);  // a failure is ignored
}

void TitleScreen::exitGame() {
    if (engine().askYesNo("Are you sure?", "Quit?") == Answer::Yes) engine().quit();
}

}  // namespace pellam::shell

/*
 * Turns the flags of the game state into a plain text report shown in a scrolling text box. Two
 * tables pair each flag with its sentence, and report walks them in order, adding the sentences
 * whose flag is set. onLoad puts the result into the box, and OK unloads the screen so that the
 * next opening reads the flags again.
 */
#include "shell/progress_screen.h"

#include "engine/engine.h"
#include "game/game.h"
#include "state/game_state.h"

namespace pellam::shell {

using namespace engine;
using state::GameState;

namespace {
struct Line {
    // A pointer to member, not a value: the tables stay constant and are applied to whichever
    // GameState report receives.
    state::Value GameState::*flag;
    const char* text;
};
// Table order is the order on screen; a new foe needs only an entry here.
constexpr Line kDefeated[] = {
    {&GameState::DefeatedAngler, "* You have defeated Doctor Angler."},
    {&GameState::DefeatedZaph, "* You have defeated Zaph."},
    {&GameState::DefeatedSerpant, "* You have defeated Serpant."},
    {&GameState::DefeatedSnakskule, "* You have defeated Snakskule."},
    {&GameState::DefeatedPolyquine, "* You have defeated Polyquine."},
    {&GameState::DefeatedBootleg, "* You have defeated Bootleg."},
};
constexpr Line kFound[] = {
    {&GameState::HasShadowAmulet, "* You have the Shadow Amulet."},
    {&GameState::HasEarthAmulet, "* You have the Earth Amulet."},
    {&GameState::HasWindAmulet, "* You have the Wind Amulet."},
    {&GameState::HasCourageAmulet, "* You have the Courage Amulet."},
    {&GameState::HasWimbley, "* You have Wimbley."},
    {&GameState::HasWiffle, "* You have your wiffle bat."},
    {&GameState::HasSatchel, "* You have the satchel from Al."},
};
constexpr const char* kBreak = "\r\n";
}  // namespace

ProgressScreen::ProgressScreen(Game& game)
    : Screen(game.engine(), "frmprog"),
      game_(game),
      Text1(add({.name = "Text1",
                 .kind = ControlKind::TextBox,
                 .rect = {120, 120, 4455, 2535},
                 .fore = {255, 255, 0},
                 .back = {0, 0, 0},
                 .scrollBars = true})) {
    window = {.width = 4680, .height = 3090, .caption = "Progress", .back = {0, 128, 0}, .titleBar = true};
    Control& ok = add({.name = "Command1",
                       .kind = ControlKind::Button,
                       .rect = {1680, 2760, 1215, 255},
                       .caption = "OK",
                       .isDefault = true});
    // Hiding instead would keep the screen loaded, and its old text with it.
    ok.onClick = [this] { engine().unload(*this); };
}

// Only a value of exactly 1 counts. With just DefeatedZaph and HasWimbley set, the text is the
// heading, an empty line, the Zaph sentence, an empty line and the Wimbley sentence; with no flag
// set, the heading and the empty lines remain.
std::string ProgressScreen::report(const GameState& s) {
    std::string text = std::string("Pellam2! Progress: ") + kBreak + kBreak;
    for (const Line& l : kDefeated)
        if (s.*l.flag == 1) text += std::string(l.text) + kBreak;
    text += kBreak;
    for (const Line& l : kFound)
        if (s.*l.flag == 1) text += std::string(l.text) + kBreak;
    return text;
}

// The text is built once per opening: showing the open screen again only
// brings it forward.
void ProgressScreen::onLoad() { Text1.caption = report(game_.state()); }

}  // namespace pellam::shell

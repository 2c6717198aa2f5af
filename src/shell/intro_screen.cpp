#include "shell/intro_screen.h"

#include "engine/engine.h"
#include "game/game.h"
#include "shell/title_screen.h"

namespace pellam::shell {

using namespace engine;

IntroScreen::IntroScreen(Game& game) : Screen(game.engine(), "frmintro"), game_(game) {
    window = {.width = px(204), .height = px(236), .caption = "", .back = {192, 192, 192}, .titleBar = false};
    Picture splash = makePicture("Image1", "frmintro/splash");  // before the control: see buildStatusPanel
    add({.name = "Image1",
         .kind = ControlKind::Image,
         .rect = {px(56), px(56), px(93), px(85)},
         .border = true,
         .picture = splash});
    theme.onDone = [this] {
        engine().pause(500);
        handOver();
    };
}

void IntroScreen::onLoad() {
    theme.fileName = "MIDI/1000vedo.mid";
    theme.open();
    theme.play();
    // No music device or no file: go straight on to the title.
    if (theme.error() != 0) handOver();
}

void IntroScreen::handOver() {
    engine().unload(*this);
    engine().show(game_.frmtitle());
}

}  // namespace pellam::shell

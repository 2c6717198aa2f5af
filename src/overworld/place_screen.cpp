/*
 * Gives the places behind the overworld's doors their common tiles, hero step, tune and exit. A
 * bump on the exit tile runs through leave to handBack, while a step onto floor ends in moveHero.
 * The tune's Done handler and silence share silencing_, which tells a deliberate close from a tune
 * that ran out.
 */
#include "overworld/place_screen.h"

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "overworld/game_screen.h"

namespace pellam::overworld {

PlaceScreen::PlaceScreen(Game& game, const PlaceLook& look)
    : Screen(game.engine(), look.name),
      img(templates.add("img", "")),
      man(templates.add("man", look.heroArt)),
      block(templates.add("block", look.exitArt)),
      shopman(templates.add(look.host, look.hostArt)),
      shopsong(makeChannel(look.tune)),
      game_(game),
      look_(look) {
    shopsong.onDone = [this] {
        if (!silencing(shopsong)) tuneEnded();
    };
    // A death while the place is shown (a fight, or the Priest healing a
    // saved MaxHP of 0) must not leave it loaded behind the overworld with
    // its tune playing.
    game.frmgame().unloadWhenPellamDies(*this);
}

state::GameState& PlaceScreen::gs() { return game_.state(); }
GameScreen& PlaceScreen::frmgame() { return game_.frmgame(); }

void PlaceScreen::replay(engine::MusicChannel& channel) {
    channel.close();
    channel.open();
    channel.play();
}

void PlaceScreen::silence(engine::MusicChannel& channel) {
    // Marked before the close, so a Done raised inside close() finds the mark and skips tuneEnded.
    silencing_ = &channel;
    channel.close();
    silencing_ = nullptr;
}

void PlaceScreen::moveHero(int to) {
    // Clearing comes first: if to equals HeroCell, the hero is still drawn at the end.
    grid.clear(HeroCell);
    HeroCell = engine::sat16(to);
    grid.place(HeroCell, man);
}

void PlaceScreen::stepOnto(int T) {
    if (floor(T)) moveHero(T);
}

// True means T holds the exit tile, even when the hero stays.
bool PlaceScreen::exitAt(int T, bool down) {
    if (!grid.holds(T, block)) return false;
    if (down) leaveByExit();
    return true;
}

void PlaceScreen::leave(const std::string& sound) {
    if (look_.quietBeforeSteps) silence(shopsong);
    engine().playSound(sound);
    // Either order silences the tune before handBack.
    if (!look_.quietBeforeSteps) silence(shopsong);
    handBack();
}

void PlaceScreen::handBack() { frmgame().takeBack(*this); }

}  // namespace pellam::overworld

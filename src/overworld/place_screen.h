#pragma once
// The base of every screen behind a door of the overworld, interior or
// dungeon: the hero's cell and his step onto floor, the exit tile, the host
// and its conversation, the looping tune and the way back to frmgame.
#include <cstdint>
#include <string>

#include "engine/screen.h"

namespace pellam {
class Game;
}
namespace pellam::state {
struct GameState;
}

namespace pellam::overworld {

class GameScreen;

struct PlaceLook {
    const char* name;
    const char* heroArt;  // `man`
    const char* exitArt;  // `block`, the exit tile
    const char* host = "shopman";
    std::string hostArt;
    const char* tune = "shopsong";  // the music channel of the place's tune
    const char* exitSound = "Sound/1steps.wav";
    bool quietBeforeSteps = false;  // leaving closes the tune before the steps are heard
};

class PlaceScreen : public engine::Screen {
public:
    // The cell that shows the hero (each place declares it with its own variables).
    std::int16_t HeroCell = 0;

    // The kinds every place has: floor, the hero, the exit tile, the host.
    engine::TemplateId img, man, block, shopman;

protected:
    PlaceScreen(Game& game, const PlaceLook& look);

    state::GameState& gs();
    GameScreen& frmgame();

    // The host's conversation, run when the hero bumps `shopman`.
    virtual void BuyStuff() {}
    // The tune raised Done without being silenced: a place that loops it
    // calls replay.
    virtual void tuneEnded() {}
    void replay(engine::MusicChannel& channel);
    // Closes a channel without its Done handler starting it again.
    void silence(engine::MusicChannel& channel);
    bool silencing(const engine::MusicChannel& channel) const { return silencing_ == &channel; }

    bool floor(int cell) const { return grid.holds(cell, img); }
    // The hero leaves his cell for `to`.
    void moveHero(int to);
    // A step into T: the hero moves when T is floor.
    void stepOnto(int T);
    // T shows the exit tile: going down leaves, any other way it is a wall.
    bool exitAt(int T, bool down);
    // Leaves by the exit: the sound and the tune closed, then the overworld back.
    void leave(const std::string& sound);
    // The same with the place's own steps: the exit tile, or a refusal.
    void leaveByExit() { leave(look_.exitSound); }
    // The last step of every way out: PlaySong, unload, show frmgame.
    void handBack();

    engine::MusicChannel& shopsong;

private:
    Game& game_;
    PlaceLook look_;
    const engine::MusicChannel* silencing_ = nullptr;
};

}  // namespace pellam::overworld

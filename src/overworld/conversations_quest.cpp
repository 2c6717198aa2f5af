// The characters whose talk changes the world: Bootleg picks his fight,
// Gordon steps aside, the punk lets the hero through, Piggut and the jelly
// give their gifts, and Cryptmag ends the game.
#include "engine/engine.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "shell/credits_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

using state::GameState;

namespace {
constexpr int kGordonsPost = 43;
constexpr int kGordonAside = 61;  // off the casino stairs
constexpr int kPunksPost = 67;

constexpr Line kJellyGives[] = {
    {"Jelly", "You beat Snaksskule?! Wow! Take this amulet I found in the badlands..."},
};
constexpr Line kJellyLeaves[] = {
    {kPellam, "Wow! It's the Earth Amulet! Thanks Jelly."},
    {"Jelly", "Good luck with Doctor Angler. See you later, Pellam."},
};

constexpr Line kCryptmag[] = {
    {"???", "Soo... you... finally... came..."},
    {"???", "You... are... Pellam...?"},
    {kPellam, "Y-yes..."},
    {"???", "Your... adventure... has... come... to... its... end..."},
    {kPellam, "What do you mean its end?"},
    {"Wizard Cryptmag",
     "I... am... Cryptmag... I... have... watched... over... you... since... you... started... your... search..."},
    {kPellam, "That was you in Angler's Fortress?"},
    {"Vevadozo", "Yes... I... also... helped... you... escape... the... cult... temple..."},
    {kPellam, "I hate to be disrespectful, but did you know your OBSERVATORY is underground."},
    {"Cryptmag", "That... is... unimportant... now... I'm... already... dead..."},
    {"Cryptmag", "My... reason... for... awaiting... you... here... is... to... congratulate... you..."},
    {"Cryptmag", "... also... to... warn... you..."},
    {"Cryptmag", "...a ... greater... evil... looms... like... a... shadow..."},
    {kPellam, "What?"},
    {"Cryptmag", "You... will... know... when... the... time... is... right..."},
};
}  // namespace

// While the fight is on, a second bump does nothing at all.
void GameScreen::chat_With_Bootleg() {
    if (BootlegMusicOn == 1) return;
    engine().playSound("Sound/1bootleg.wav");
    if (gs().HasWiffle == 0) {
        engine().message("rrrrggh?", "Bootleg");
        return;
    }
    engine().message("RRRRGGH?! FITE!", "Bootleg");
    SongHeld = 1;
    engine().message("This joker wants to fight!", kPellam);
    StartBootlegFight();
}

// He stands aside only until the area is laid out again.
void GameScreen::Chat_With_Gordon() {
    constexpr const char* kGordon = "Gordon";
    if (engine().askYesNo("Hello friend, care to try your luck downstairs at the best casino in Zezudododo?", kGordon) ==
        engine::Answer::No) {
        engine().message("Then don't loiter around here all day!", kGordon);
        return;
    }
    engine().message("Come right in.", kGordon);
    grid.clear(kGordonsPost);
    grid.place(kGordonAside, tiles.gordon);
}

void GameScreen::Chat_With_punk() {
    if (gs().HasWiffle == 0) {
        engine().message("Y'ain't gettin' through here, dude.", "Punk");
        return;
    }
    engine().message("'kay man, I'll let ya through don't need t'hit me with yo' bat, man.", "Punk");
    engine().playSound("Sound/1solve.wav");
    grid.clear(kPunksPost);
    gs().PunkLetThrough = 1;
}

void GameScreen::chat_with_piggut() {
    constexpr const char* kPiggut = "Piggut";
    GameState& s = gs();
    if (s.HasRing != 0) {
        engine().message("Oink. Move any good rocks lately, just a joke.", kPiggut);
        return;
    }
    if (engine().askYesNo("oink, oink Hiya friend, need assistance on your journey?", kPiggut) == engine::Answer::No) {
        engine().message("Come back if you do.", kPiggut);
        return;
    }
    s.HasRing = 1;
    engine().message("Take this. It's a strength ring and it will let you move rocks!", kPiggut);
}

// The hero's keys wait until the jelly has walked off (JellyLeave).
void GameScreen::Chat_with_jelly() {
    say(engine(), kJellyGives);
    gs().HasEarthAmulet = 1;
    say(engine(), kJellyLeaves);
    InputBusy = 1;
}

// The end of the game: nothing is saved, the credits follow.
void GameScreen::Chat_With_Wizard_Cryptmag() {
    say(engine(), kCryptmag);
    SongHeld = 1;
    song.close();
    engine().unload(*this);
    engine().show(game_.frmCredits());
}

}  // namespace pellam::overworld

/*
 * Runs the closing credits on two independent clocks that meet in CreditLine. The music's status
 * reports, or a one-second timer when the music fails to start, advance the line and the caption;
 * a faster timer draws the sky and checks how far the lines have come. Once CreditLine reaches
 * kEndLine the stars freeze and each tick moves the hero instead. The screen hands over to the
 * intro when he is far enough right or when the music ends, whichever comes first.
 */
#include "shell/credits_screen.h"

#include <string>

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "shell/intro_screen.h"

namespace pellam::shell {

using namespace engine;

namespace {
constexpr int kWidth = 450, kHeight = 330;
constexpr int kStarW = 31, kStarH = 32;
// The strip holds four walking frames side by side: 4 x 39 = 156.
constexpr int kHeroW = 39, kHeroH = 53, kHeroStrip = 156;
constexpr int kDrawnStars = 50;
// Pixels per tick of Timer2; at 63 ms a tick, 3 pixels make about 48 pixels a second.
constexpr int kStarStep = 3, kHeroStep = 3;
constexpr int kHeroStart = 48, kHeroGone = 500;

constexpr const char* kTeam = "the Pellam2! project team";

// The string table, lines 100 to 142 in order. The names are this project's
// own: its team and the free tools and libraries the game is built on.
constexpr const char* kLines[] = {
    "Thanks for playing Pellam2!",
    "Lead Programmer - the Pellam2! project team",
    "Programming Assistance - GCC and CMake",
    "Technical Support - ",
    "Debian",
    "Graphics Supervision - the Pellam2! project team",
    "Sound Effects - SoX",
    "Game Genre Consultants -",
    kTeam,
    "SDL2",
    "SDL2_image",
    "Test Players -",
    kTeam,
    "GoogleTest",
    "World Design - the Pellam2! project team",
    "Dungeon Design -",
    kTeam,
    "librsvg",
    "Puzzle Consultants -",
    kTeam,
    "fontconfig",
    "SDL2_ttf",
    "Cast -",
    "Pellam ... the Pellam2! project team",
    "Doctor Angler ... As Himself",
    "Wimbley ... the Pellam2! project team",
    "Game Engine - the Pellam2! engine",
    "Engine Maker - the Pellam2! project team",
    "Pre-Production Concepts -",
    kTeam,
    "abcmidi",
    "SDL2_mixer",
    "Post-Production - the Pellam2! project team",
    "Special Thanks to -",
    "FluidSynth",
    "the TimGM6mb soundfont",
    "the DejaVu and Liberation fonts",
    "every free software author",
    "Dedicated to every storyteller",
    "who sparked an idea in one child's mind.",
    "and ...",
    "Thanks to all Pellam2!'s Players...",
    "THE END",
};
// creditLine subtracts kFirstLine to index the table, so the 43 entries must match 143 - 100
// exactly. Adding or removing a line means moving kEndLine with it.
static_assert(std::size(kLines) == CreditsScreen::kEndLine - CreditsScreen::kFirstLine);
}  // namespace

// Number 100 gives the first entry and 142 gives "THE END"; a number outside the table gives an
// empty string rather than a read past the array.
const char* CreditsScreen::creditLine(int number) {
    if (number < kFirstLine || number >= kEndLine) return "";
    return kLines[number - kFirstLine];
}

CreditsScreen::CreditsScreen(Game& game)
    : Screen(game.engine(), "frmCredits"),
      game_(game),
      sky_(add({.name = "sky", .kind = ControlKind::Surface, .rect = {0, 0, px(kWidth), px(kHeight)}, .back = {0, 0, 0}})),
      lblCredits(add({.name = "lblCredits",
                      .kind = ControlKind::Label,
                      .rect = {px(48), px(24), px(353), px(169)},
                      .caption = "Credits",
                      .fore = {192, 192, 0},
                      .transparent = true,
                      .font = {.name = "Elephant", .points = 26.25},
                      .align = Align::Center})) {
    window = {.width = px(kWidth), .height = px(kHeight), .caption = "", .back = {0, 0, 0}, .titleBar = false};
    // Surface drawing is set to one unit per pixel, so the coordinates in drawFrame are pixels
    // although the control's own rect is in twips.
    sky_.surface.unitTwips = kTwipsPerPixel;
    declare("CreditLine", CreditLine);
    declare("HeroX", HeroX);
    declare("HeroFrame", HeroFrame);
    for (int i = 1; i <= kDrawnStars; ++i) {
        declare("StarX(" + std::to_string(i) + ")", StarX[i]);
        declare("StarY(" + std::to_string(i) + ")", StarY[i]);
    }
    // Both sources feed the same nextLine; the silent timer is started only when the song reports
    // an error, so that the lines do not advance at double speed.
    song.onStatus = [this] { nextLine(); };
    song.onDone = [this] { handOver(); };
    silentLines_.onTick = [this] { nextLine(); };
    Timer2.onTick = [this] { tick(); };
}

void CreditsScreen::onLoad() {
    HeroX = kHeroStart;
    CreditLine = kFirstLine;
    song.fileName = "MIDI/credits.mid";
    song.open();
    song.play();
    // No music device or no file: the lines still come once a second.
    if (song.error() != 0) silentLines_.start();
    Random& random = engine().random();
    // Fills all 100 usable entries, not just the 50 drawn, taking two random numbers for each
    // star, Y before X. A shorter loop or a swapped order would change what the engine's shared
    // generator gives afterwards.
    for (std::size_t i = 1; i < StarX.size(); ++i) {
        StarY[i] = sat16(random.whole(200) + 15);
        StarX[i] = sat16(random.whole(448));
    }
}

// One line per status report of the music, until the last has been shown.
void CreditsScreen::nextLine() {
    // Later reports leave CreditLine at kEndLine and "THE END" on the label. The counter moves as
    // a line is shown, so it reaches 143, and the stars stop, once "THE END" appears.
    if (CreditLine >= kEndLine) return;
    lblCredits.caption = creditLine(CreditLine);
    add16(CreditLine, 1);
}

// After the last line the hero walks off to the right; past x 500 the credits end.
void CreditsScreen::tick() {
    drawFrame();
    if (CreditLine < kEndLine) return;
    // From 48 in steps of 3 the hero stands at 498 after 150 steps and 501 after 151; the
    // following tick draws him once more and then hands over, about 9.6 seconds after the walk
    // began.
    if (HeroX > kHeroGone) {
        handOver();
        return;
    }
    add16(HeroX, kHeroStep);
}

void CreditsScreen::drawFrame() {
    DrawSurface& s = sky_.surface;
    s.clear({0, 0, 0});
    const bool drifting = CreditLine < kEndLine;
    for (int i = 1; i <= kDrawnStars; ++i) {
        s.sprite("frmCredits/star", {0, 0, kStarW, kStarH}, {StarX[i], StarY[i]});
        if (!drifting) continue;
        // The star moves after it is drawn, so this step shows in the next frame. At x -31 its
        // full width is outside, and it restarts at 450, the first column past the right edge,
        // with a new height.
        sub16(StarX[i], kStarStep);
        // A star that has left on the left comes back at the right edge.
        if (StarX[i] <= -kStarW) {
            StarY[i] = sat16(engine().random().whole(220));
            StarX[i] = kWidth;
        }
    }
    s.sprite("frmCredits/grass", {0, 0, kWidth, 53}, {0, 280});
    s.sprite("frmCredits/hero", {HeroFrame, 0, kHeroW, kHeroH}, {HeroX, 248});
    // The source offset runs 0, 39, 78, 117 and then wraps at 156 back to 0, so the hero keeps
    // stepping even while HeroX stands still.
    add16(HeroFrame, kHeroW);
    if (HeroFrame >= kHeroStrip) HeroFrame = 0;
}

void CreditsScreen::handOver() {
    // game_ is read after the unload, so this relies on unload leaving the screen object itself
    // alive.
    engine().unload(*this);
    engine().show(game_.frmintro());
}

}  // namespace pellam::shell

// The credits: a line a second, the stars and the walking hero, the walk-off
// after "THE END", and the return to the intro; with and without music.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "shell/credits_screen.h"
#include "shell/intro_screen.h"
#include "shell/title_screen.h"
#include "test_support.h"

using namespace pellam;
using shell::CreditsScreen;

namespace {
constexpr int kTick = 63;

struct Credits : ::testing::Test {
    explicit Credits(std::set<std::string> music = {}) : rec(std::move(music)) {}
    test::RecordingHost rec;
    Game game{rec.host};
    CreditsScreen& c = game.frmCredits();

    void open() {
        // Found by name, as the wizard's conversation finds it.
        engine::Screen* screen = game.engine().find("frmCredits");
        ASSERT_EQ(screen, &c);
        game.engine().show(*screen);
    }
    void wait(int ms) { game.engine().advance(ms); }
    const std::string& shown() { return c.control("lblCredits")->caption; }
    // The hero's frame as drawn last: the left edge of its source rectangle.
    int drawnHeroFrame() {
        for (const engine::DrawOp& op : c.control("sky")->surface.ops)
            if (op.art == "frmCredits/hero") return op.rect.x;
        return -1;
    }
    // Four ticks draw the four frames of the strip in order, 0, 39, 78, 117, 0...
    void expectFramesCycle() {
        wait(kTick);
        int last = drawnHeroFrame();
        for (int i = 0; i < 4; ++i) {
            wait(kTick);
            const int now = drawnHeroFrame();
            EXPECT_EQ(now, (last + 39) % 156);
            last = now;
        }
    }
};

struct CreditsWithMusic : Credits {
    CreditsWithMusic() : Credits({"MIDI/credits.mid"}) {}
};
}  // namespace

TEST_F(Credits, TheStringTableHasItsFortyThreeLines) {
    EXPECT_STREQ(CreditsScreen::creditLine(100), "Thanks for playing Pellam2!");
    EXPECT_STREQ(CreditsScreen::creditLine(103), "Technical Support - ");
    EXPECT_STREQ(CreditsScreen::creditLine(124), "Doctor Angler ... As Himself");
    EXPECT_STREQ(CreditsScreen::creditLine(139), "who sparked an idea in one child's mind.");
    EXPECT_STREQ(CreditsScreen::creditLine(142), "THE END");
    for (int n = 100; n < 143; ++n) EXPECT_STRNE(CreditsScreen::creditLine(n), "") << n;
    EXPECT_STREQ(CreditsScreen::creditLine(143), "");
}

// Without music there are no status reports, yet a line still comes each second;
// after the last the hero walks off at 3 pixels a tick and the intro follows.
TEST_F(Credits, WithoutMusicTheLinesComeOnceASecondToTheIntro) {
    open();
    EXPECT_EQ(shown(), "Credits");
    wait(1000);
    EXPECT_EQ(shown(), "Thanks for playing Pellam2!");
    wait(40 * 1000);
    EXPECT_EQ(shown(), "and ...");
    wait(1000);
    EXPECT_EQ(c.HeroX, 48);
    wait(1000);
    EXPECT_EQ(shown(), "THE END");
    EXPECT_EQ(c.CreditLine, 143);
    wait(5000);
    EXPECT_EQ(shown(), "THE END");
    EXPECT_TRUE(c.loaded());
    EXPECT_GT(c.HeroX, 48);
    rec.lines();
    wait(6000);  // from 48 past 500: about 152 ticks, nearly 10 s, in all
    EXPECT_FALSE(c.loaded());
    const std::vector<std::string> lines = rec.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "unload frmCredits"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "show frmintro"), lines.end());
    EXPECT_TRUE(game.frmtitle().loaded());  // the intro's theme cannot play either: on to the title
}

TEST_F(CreditsWithMusic, TheMusicsReportsBringTheLinesAndItsEndEndsTheCredits) {
    open();
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"show frmCredits", "music song open MIDI/credits.mid",
                                                     "music song play"}));
    wait(3000);
    EXPECT_EQ(shown(), CreditsScreen::creditLine(102));
    // A piece shorter than the lines ends the credits before "THE END".
    rec.lines();
    c.channel("song")->reachedEnd();
    EXPECT_FALSE(c.loaded());
    const std::vector<std::string> lines = rec.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "show frmintro"), lines.end());
}

// The stars drift 3 pixels a tick and wrap at the left edge only while lines
// are still coming; the hero's frames cycle on every tick, also on his way out.
TEST_F(Credits, StarsDriftWhileLinesComeAndTheHeroAlwaysWalks) {
    open();
    c.StarX[1] = -28;
    wait(kTick);
    EXPECT_EQ(c.StarX[1], 450);
    const std::int16_t x2 = c.StarX[2];
    wait(kTick);
    EXPECT_EQ(c.StarX[2], x2 - 3);
    expectFramesCycle();
    c.CreditLine = 143;
    const std::int16_t still = c.StarX[2];
    c.StarX[1] = -40;
    expectFramesCycle();
    EXPECT_EQ(c.StarX[2], still);
    EXPECT_EQ(c.StarX[1], -40);
}

// The stars are placed anew and the lines start over on every showing;
// the hero's frame carries on where it was.
TEST_F(Credits, EachShowingStartsOver) {
    open();
    wait(44 * 1000);
    c.HeroFrame = 78;
    game.engine().unload(c);
    open();
    EXPECT_EQ(c.CreditLine, 100);
    EXPECT_EQ(c.HeroX, 48);
    EXPECT_EQ(c.HeroFrame, 78);
    EXPECT_EQ(shown(), "Credits");
    for (int i = 1; i <= 100; ++i) {
        EXPECT_GE(c.StarY[i], 15);
        EXPECT_LE(c.StarY[i], 214);
        EXPECT_GE(c.StarX[i], 0);
        EXPECT_LE(c.StarX[i], 447);
    }
}

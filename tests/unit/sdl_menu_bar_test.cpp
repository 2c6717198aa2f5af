// The overworld's menu bar from the keyboard: it never keeps keys from the
// game once the player is done with it.
#include <gtest/gtest.h>

#include <SDL.h>


#include "platform/sdl/canvas.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/menu_bar.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;
using namespace pellam::sdl;

namespace {
// Feeds key presses to a MenuBar over a two-menu screen and checks which ones it consumes, what it
// reports as chosen and when it stops being active. Presses go through key(), which paints the bar
// before handing it the press. The bar lives in the fixture, so presses within a test build on
// each other: Alt with a letter opens a menu and later keys act on it.
struct SdlMenuBar : ::testing::Test {
    SdlMenuBar() {
        screen.menus = {{.name = "mnuGame",
                         .caption = "&Game",
                         .items = {{.name = "new", .caption = "&New Game", .shortcut = "F2"},
                                   {.name = "save", .caption = "&Save Game", .shortcut = "F3"}}},
                        {.name = "mnuHelp", .caption = "&Help", .items = {{.name = "keys", .caption = "&Keys"}}}};
        // Fifteen units to a surface pixel: 5940 / 15 = 396 and 6900 / 15 = 460, the size of the
        // surface below. Keep the two in step.
        screen.window = {.width = 5940, .height = 6900};
    }
    ~SdlMenuBar() override { SDL_FreeSurface(surface); }
    test::RecordingHost rec;
    // Declaration order matters here: the engine is built from rec's host and the screen from the
    // engine.
    Engine engine{rec.host};
    test::TestScreen screen{engine};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 396, 460, 32, SDL_PIXELFORMAT_ARGB8888);
    Fonts fonts;
    MenuBar bar;

    MenuBar::Result key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        Canvas c(surface, fonts, 1);
        bar.paint(c, screen, surface->w);
        SDL_Keysym k{};
        k.sym = sym;
        k.mod = mod;
        return bar.keyDown(k, screen, c);
    }
};
}  // namespace

TEST_F(SdlMenuBar, AccessLettersOpenAMenuAndEnterChooses) {
    EXPECT_TRUE(key(SDLK_g, KMOD_LALT).consumed);
    EXPECT_TRUE(bar.active());
    // Opening put the focus on "New Game", so one Down reaches "Save Game". The result names the
    // caption without its ampersand.
    key(SDLK_DOWN);
    MenuBar::Result r = key(SDLK_RETURN);
    ASSERT_TRUE(r.chosen);
    EXPECT_EQ(*r.chosen, "Save Game");
    EXPECT_FALSE(bar.active());
}

TEST_F(SdlMenuBar, EscapeLeavesTheMenusAltogether) {
    key(SDLK_h, KMOD_LALT);
    EXPECT_TRUE(key(SDLK_ESCAPE).consumed);
    EXPECT_FALSE(bar.active());
    EXPECT_FALSE(key(SDLK_LEFT).consumed) << "the arrow keys are the game's again";
}

TEST_F(SdlMenuBar, FunctionKeysLeaveTheMenusAndReachTheGame) {
    key(SDLK_g, KMOD_LALT);
    // F7 is no item's shortcut on this screen.
    MenuBar::Result r = key(SDLK_F7);
    EXPECT_FALSE(r.consumed);
    EXPECT_FALSE(r.chosen);
    EXPECT_FALSE(bar.active());
}

// The Game menu ends with the desktop's own items: the game never hears of
// them, and the item with the focus is what speech reads.
TEST_F(SdlMenuBar, TheDesktopsItemsEndTheGameMenu) {
    key(SDLK_g, KMOD_LALT);
    Canvas c(surface, fonts, 1);
    EXPECT_EQ(bar.focused(c), "New Game");
    // Four Downs from "New Game" pass the two desktop items and wrap round to the start.
    for (const char* item : {"Save Game", "Message Backlog", "Settings", "New Game"}) {
        key(SDLK_DOWN);
        EXPECT_EQ(bar.focused(c), item) << "the separator is passed over";
    }
    // The focus is back on "New Game", so it is the letter that picks the backlog, without Alt
    // because the menu is open.
    MenuBar::Result backlog = key(SDLK_b);
    EXPECT_TRUE(backlog.backlog);
    EXPECT_FALSE(backlog.settings);
    EXPECT_FALSE(backlog.chosen) << "the game hears nothing";
    EXPECT_FALSE(bar.active());
    EXPECT_EQ(bar.focused(c), "");

    key(SDLK_h, KMOD_LALT);
    EXPECT_EQ(bar.focused(c), "Keys") << "only the Game menu has them";
    // With a single item Down has nowhere else to go; appended desktop items would show up here.
    key(SDLK_DOWN);
    EXPECT_EQ(bar.focused(c), "Keys");
}

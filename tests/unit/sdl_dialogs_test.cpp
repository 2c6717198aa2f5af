// The desktop's modal boxes answer as the player means: Enter the default
// button, Esc cancel/no/close, arrows and Tab between buttons and through
// lists, access letters, typing and the mouse.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/canvas.h"
#include "platform/sdl/dialogs.h"
#include "platform/sdl/fonts.h"

using namespace pellam;
using namespace pellam::engine;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
// Drives the dialogs without a real window: they paint on a 450 by 330 surface in memory and
// receive hand-made SDL events. Each test gets a fresh surface and font set.
struct SdlDialogs : ::testing::Test {
    ~SdlDialogs() override { SDL_FreeSurface(window); }
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 450, 330, 32, SDL_PIXELFORMAT_ARGB8888);
    Fonts fonts;

    // Paints the box (which lays it out), then feeds it one event.
    void send(Modal& m, const SDL_Event& e) {
        Canvas c(window, fonts, 1);
        m.paint(c);
        m.event(e);
    }
    void key(Modal& m, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        send(m, e);
    }
    void type(Modal& m, const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies at most what the event's fixed buffer holds, including the closing zero, so
        // longer text would be cut short. The whole text arrives as one event, not letter by
        // letter.
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        send(m, e);
    }
    void click(Modal& m, int x, int y) {
        // A click is sent as the three events a real mouse gives: move, press, release. The box is
        // painted again before each, so it can react to the pointer or the pressed state in
        // between.
        for (Uint32 t : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = t;
            if (t == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            send(m, e);
        }
    }
    // The colour of a pixel of the window picture.
    Uint32 pixel(int x, int y) { return static_cast<Uint32*>(window->pixels)[y * (window->pitch / 4) + x] & 0xffffff; }
};
}  // namespace

TEST_F(SdlDialogs, QuestionsAnswerFromTheKeyboard) {
    struct Case {
        bool withCancel;
        std::vector<SDL_Keycode> keys;
        Answer answer;
    };
    // Yes starts as the chosen button. Two Tabs in a box of two buttons go to No and round to Yes
    // again; with Cancel as the third button, Left from Yes wraps to Cancel. A letter that belongs
    // to no button, such as q, leaves the choice alone.
    const Case cases[] = {
        {false, {SDLK_RETURN}, Answer::Yes},          {false, {SDLK_ESCAPE}, Answer::No},
        {false, {SDLK_RIGHT, SDLK_RETURN}, Answer::No}, {false, {SDLK_TAB, SDLK_TAB, SDLK_SPACE}, Answer::Yes},
        {false, {SDLK_n}, Answer::No},                {false, {SDLK_y}, Answer::Yes},
        {true, {SDLK_ESCAPE}, Answer::Cancel},        {true, {SDLK_LEFT, SDLK_RETURN}, Answer::Cancel},
        {true, {SDLK_n}, Answer::No},                 {true, {SDLK_q, SDLK_RETURN}, Answer::Yes},
    };
    for (const Case& c : cases) {
        QuestionDialog box("Are you sure?", "Quit?", c.withCancel);
        for (SDL_Keycode k : c.keys) {
            // Checked before every key, so a box that closes too early fails here instead of
            // passing on its final answer.
            ASSERT_FALSE(box.finished());
            key(box, k);
        }
        EXPECT_TRUE(box.finished());
        EXPECT_EQ(box.answer(), c.answer) << c.withCancel << " " << SDL_GetKeyName(c.keys.front());
    }
}

TEST_F(SdlDialogs, MessageBoxClosesWithItsButtonUnderTheMouse) {
    MessageDialog box("Pellam died", "", MessageIcon::Information);
    Canvas c(window, fonts, 1);
    box.paint(c);
    // Find the OK button: the button colour near the bottom middle of the box.
    int y = 329;
    while (y > 0 && pixel(225, y) != 0xf6e0a0u) --y;
    // The scan climbs from the lowest row in the middle column, 225 of 450, and stops at the
    // button's bottom edge. Without a button it would run up to row 0, which this check catches
    // before the clicks depend on y.
    ASSERT_GT(y, 100) << "no button drawn";
    click(box, 200, 120);  // on the text: nothing happens
    EXPECT_FALSE(box.finished());
    // Two rows further up lies inside the button rather than on its edge.
    click(box, 225, y - 2);
    EXPECT_TRUE(box.finished());
}

TEST_F(SdlDialogs, TextInputStartsWithTheInitialTextSelected) {
    {
        TextDialog box("Your name?", "Name", "Pellam");
        // Step by step: "Wim" replaces the selected name, Left puts the caret before the m,
        // Backspace removes the i, and x makes "Wxm". End then moves the caret back so that "bley"
        // goes last.
        type(box, "Wim");
        key(box, SDLK_LEFT);
        key(box, SDLK_BACKSPACE);
        type(box, "x");
        key(box, SDLK_END);
        type(box, "bley");
        key(box, SDLK_RETURN);
        ASSERT_TRUE(box.finished());
        EXPECT_EQ(box.answer(), "Wxmbley") << "typing replaced the selected initial text";
    }
    {
        TextDialog box("Your name?", "Name", "Pellam");
        key(box, SDLK_END);
        key(box, SDLK_BACKSPACE);
        key(box, SDLK_a, KMOD_CTRL);
        key(box, SDLK_DELETE);
        key(box, SDLK_n);  // a letter key is typing, not an access key
        EXPECT_FALSE(box.finished());
        key(box, SDLK_ESCAPE);
        ASSERT_TRUE(box.finished());
        // Escape gives no answer at all, which callers can tell apart from an empty text that was
        // confirmed.
        EXPECT_EQ(box.answer(), std::nullopt);
    }
}

TEST_F(SdlDialogs, FileDialogsListSavedGamesAndCheckTypedNames) {
    const fs::path folder = fs::temp_directory_path() / ("pellam2-dialog-test-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would add files to the list and upset
    // the positions counted below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"b.pqs", "a.PQS", "notes.txt"}) std::ofstream(folder / name) << "x";
    // The request and the dialog box are both called FileDialog, and both namespaces are imported,
    // so each use has to be qualified.
    const engine::FileDialog request{folder.string(), "Pellam2! Saved Games (*.pqs) |*.pqs", "Load"};
    {
        sdl::FileDialog open(request, false);
        // The first Down lands on a.PQS and the second on b.pqs. This also shows that the filter
        // ignores case and that notes.txt is left out.
        key(open, SDLK_DOWN);
        key(open, SDLK_DOWN);
        key(open, SDLK_RETURN);
        ASSERT_TRUE(open.finished());
        EXPECT_EQ(open.answer(), folder.string() + "/b.pqs") << "the list holds a.PQS and b.pqs, sorted";
    }
    {
        sdl::FileDialog open(request, false);
        type(open, "missing");
        key(open, SDLK_RETURN);
        EXPECT_FALSE(open.finished()) << "an open dialog wants a file that exists";
        key(open, SDLK_ESCAPE);
        EXPECT_TRUE(open.finished());
        EXPECT_EQ(open.answer(), std::nullopt);
    }
    {
        sdl::FileDialog save(request, true);
        type(save, "../elsewhere");
        key(save, SDLK_RETURN);
        EXPECT_FALSE(save.finished()) << "no way out of the saves folder";
        // The refused name is still in the field, so it is selected first; otherwise the next text
        // would be added to it.
        key(save, SDLK_a, KMOD_CTRL);
        type(save, "new game");
        key(save, SDLK_RETURN);
        ASSERT_TRUE(save.finished());
        // The typed name had no extension, and the box adds the one from the filter.
        EXPECT_EQ(save.answer(), folder.string() + "/new game.pqs");
        EXPECT_EQ(save.chosenName(), "new game.pqs");
    }
    fs::remove_all(folder);
}

TEST_F(SdlDialogs, PopupMenusSkipSeparatorsAndAnswerLetters) {
    const std::vector<std::string> items = {"&Buy Bombs", "-", "Buy &Medicine", "&Leave"};
    struct Case {
        std::vector<SDL_Keycode> keys;
        int chosen;
    };
    // The answer is the position in the full list, where the separator counts: Medicine is 2, not
    // 1. Nothing is chosen at first, so Down goes to item 0 and Up to the last one, 3. The second
    // Down steps over the separator at 1. A letter picks its item at once without Enter, and
    // Escape gives -1.
    const Case cases[] = {
        {{SDLK_DOWN, SDLK_RETURN}, 0}, {{SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, 2}, {{SDLK_UP, SDLK_RETURN}, 3},
        {{SDLK_m}, 2},                 {{SDLK_ESCAPE}, -1},
    };
    for (const Case& c : cases) {
        PopupMenu menu(items, {40, 40});
        for (SDL_Keycode k : c.keys) key(menu, k);
        EXPECT_TRUE(menu.finished());
        EXPECT_EQ(menu.chosen(), c.chosen) << SDL_GetKeyName(c.keys.front());
    }
    PopupMenu menu(items, {40, 40});
    // The menu opens at 40, 40, so this point lies above and to the left of it.
    click(menu, 5, 5);  // outside: dismissed
    EXPECT_TRUE(menu.finished());
    EXPECT_EQ(menu.chosen(), -1);
}

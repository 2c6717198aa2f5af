// The message backlog keeps the last 200 boxes of the session with the
// answers given, opens at the newest, scrolls by line, page, wheel and to
// either end, and opens from F8 and from the Game menu without the game
// hearing of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>

#include "game/game.h"
#include "platform/sdl/backlog_view.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/recorder.h"
#include "sdl_events.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

// These tests drive the backlog at three levels: the bare list, the view fed with hand-made events
// on an off-screen surface, and the whole desktop run by a timer script. The view reads from a
// Backlog owned by the test, and its getters are checked after a paint. The last test has the real
// event loop fill the list and open the view, then compares what the list and the recording hold
// once the loop has ended.
TEST(SdlBacklog, KeepsTheLast200EntriesOldestFirst) {
    Backlog backlog;
    // Five more than the limit: boxes 0 to 4 drop out, so the oldest one left is 5 and the newest
    // 204.
    for (int i = 0; i < 205; ++i) backlog.add({"Title " + std::to_string(i), "Text " + std::to_string(i), ""});
    ASSERT_EQ(backlog.entries().size(), Backlog::kMostEntries);
    EXPECT_EQ(backlog.entries().front().title, "Title 5");
    EXPECT_EQ(backlog.entries().back().text, "Text 204");
}

namespace {
// Events go straight to the view, not through SDL's queue, so no window is needed. Each test gets
// its own fixture and so starts with an empty backlog.
struct SdlBacklogView : ::testing::Test {
    ~SdlBacklogView() override { SDL_FreeSurface(window); }
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 450, 330, 32, SDL_PIXELFORMAT_ARGB8888);
    Fonts fonts;
    Backlog backlog;

    void paint(Modal& m) {
        Canvas c(window, fonts, 1);
        m.paint(c);
    }
    // Painted before the event so that it meets a view already laid out, and after it so that the
    // getters answer for the new position.
    void send(Modal& m, const SDL_Event& e) {
        paint(m);
        m.event(e);
        paint(m);
    }
    void key(Modal& m, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        send(m, e);
    }
    void wheel(Modal& m, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        send(m, e);
    }
};
}  // namespace

TEST_F(SdlBacklogView, ShowsEachTitleTextAndAnswer) {
    backlog.add({"Pellam", "Where is Wimbley?", ""});
    backlog.add({"Quit?", "Are you sure?", "No"});
    BacklogView view(backlog);
    paint(view);
    const std::vector<std::string> lines = view.lineTexts();
    // An empty answer gives no "Answer:" line, and the blank line stands only between boxes, not
    // after the last.
    const std::vector<std::string> expected{"Pellam", "Where is Wimbley?", "", "Quit?", "Are you sure?", "Answer: No"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(view.firstLine(), 0) << "all of it fits";

    Backlog empty;
    BacklogView nothing(empty);
    paint(nothing);
    EXPECT_EQ(nothing.lineTexts(), std::vector<std::string>{"No messages yet."});
}

TEST_F(SdlBacklogView, OpensAtTheNewestAndScrollsWithinItsLines) {
    // Title, text, answer and a blank line between boxes: 60 * 4 - 1 = 239 lines if none wraps,
    // far more than the surface can show.
    for (int i = 0; i < 60; ++i) backlog.add({"Box " + std::to_string(i), "Line " + std::to_string(i), "Yes"});
    struct Case {
        const char* what;
        // The loop below takes values between -100 and 100 for wheel steps. Keys with small codes,
        // such as SDLK_RETURN (13) or SDLK_ESCAPE (27), would be mistaken for them.
        std::vector<int> moves;  // keys, or wheel steps (small numbers, up > 0)
        int first;               // expected first line; -1: the last page
        int fromLast = 0;        // lines above the last page
    };
    // A page keeps one line of the previous one in sight. It is measured, since the number of
    // lines shown depends on the fonts.
    const int page = [&] {
        BacklogView probe(backlog);
        paint(probe);
        return probe.linesShown() - 1;
    }();
    ASSERT_GT(page, 2);
    // One wheel step moves three lines: {2, -1} goes up 6 and down 3, which ends 3 above the last
    // page.
    const Case cases[] = {
        {"opening", {}, -1},
        {"up", {SDLK_UP}, -1, 1},
        {"up and down", {SDLK_UP, SDLK_DOWN}, -1},
        {"down past the end", {SDLK_DOWN, SDLK_DOWN}, -1},
        {"page up", {SDLK_PAGEUP}, -1, page},
        {"page up and down", {SDLK_PAGEUP, SDLK_PAGEUP, SDLK_PAGEDOWN}, -1, page},
        {"home", {SDLK_HOME}, 0},
        {"home then up", {SDLK_HOME, SDLK_UP}, 0},
        {"home then end", {SDLK_HOME, SDLK_END}, -1},
        {"wheel up", {1}, -1, 3},
        {"wheel up and down", {2, -1}, -1, 3},
    };
    for (const Case& c : cases) {
        BacklogView view(backlog);
        paint(view);
        for (int m : c.moves) {
            if (m > -100 && m < 100)
                wheel(view, m);
            else
                key(view, m);
        }
        // The top line when scrolled to the end: 239 lines with 20 shown would give 219.
        const int last = view.lineCount() - view.linesShown();
        ASSERT_GT(last, 0);
        EXPECT_EQ(view.firstLine(), c.first >= 0 ? c.first : last - c.fromLast) << c.what;
        const std::string top = view.lineTexts()[static_cast<std::size_t>(view.firstLine())];
        // Nothing is spoken on opening. After a move the top line is, even when the view was
        // already at that end.
        EXPECT_EQ(view.spokenFocus(), c.moves.empty() ? "" : top) << c.what << ": the top line is read aloud";
        EXPECT_FALSE(view.finished()) << c.what;
    }
}

TEST_F(SdlBacklogView, IsReadOnlyAndEscapeOrEnterClosesIt) {
    backlog.add({"Pellam", "Hello", ""});
    // The C key closes the view too, while X must leave it open.
    for (SDL_Keycode closing : {SDLK_ESCAPE, SDLK_RETURN, SDLK_c}) {
        BacklogView view(backlog);
        EXPECT_FALSE(view.wantsText()) << "nothing to type into";
        key(view, SDLK_x);
        EXPECT_FALSE(view.finished());
        key(view, closing);
        EXPECT_TRUE(view.finished()) << SDL_GetKeyName(closing);
    }
    EXPECT_EQ(backlog.entries().size(), 1u);
}

// F8 and "Message Backlog..." in the Game menu open it over the overworld;
// the game hears neither (the recording has no line for them).
TEST(SdlBacklogWindow, F8AndTheGameMenuOpenIt) {
    fs::path work;
    ASSERT_TRUE(test::startDummyDesktop("backlog", work)) << SDL_GetError();
    // Atomic because the steps set them on SDL's timer thread; the plain variables below are
    // written by the test's own thread.
    std::atomic<bool> byKey{false}, closed{false}, byMenu{false};
    std::size_t entries = 0;
    std::string title, record;
    {
        test::NewGameOnTheDesktop run(test::quietDesktop(work));
        ASSERT_TRUE(run.windowOpen) << SDL_GetError();
        const Desktop& desktop = run.desktop;
        // The cast gives null both for no dialog and for a dialog of another kind.
        auto backlogOpen = [&] { return dynamic_cast<const BacklogView*>(desktop.openDialog()) != nullptr; };
        test::Script script;
        // F8 has to wait until the story is closed, or the story's box would get the key. A step
        // that never succeeds is given up after 100 tries, so its flag stays false and the checks
        // at the end fail.
        script.steps.push_back({100, [&] {
                                    if (!run.storyRead()) return false;
                                    test::press(SDLK_F8);
                                    return true;
                                }});
        script.steps.push_back({100, [&] {
                                    if (!backlogOpen()) return false;
                                    byKey = true;
                                    test::press(SDLK_ESCAPE);
                                    return true;
                                }});
        script.steps.push_back({100, [&] {
                                    // Alt+G must reach the overworld, so the backlog has to be
                                    // gone first.
                                    if (desktop.openDialog()) return false;
                                    closed = true;
                                    // Pushed by hand because press() sends no modifier; B then
                                    // picks the entry in the open menu.
                                    test::pushKey(true, SDLK_g, KMOD_LALT);
                                    test::pushKey(false, SDLK_g, KMOD_LALT);
                                    test::press(SDLK_b);
                                    return true;
                                }});
        script.steps.push_back({100, [&] {
                                    if (!backlogOpen()) return false;
                                    byMenu = true;
                                    test::press(SDLK_ESCAPE);
                                    return true;
                                }});
        script.steps.push_back({100, [&] {
                                    if (desktop.openDialog()) return false;
                                    test::pushQuitFromTheOverworld();
                                    return true;
                                }});
        // Only the first delay is given here; tick returns the later ones. The timer holds a bare
        // pointer to the script, whose steps refer to these locals, so all of them must outlive
        // the last step.
        ASSERT_NE(SDL_AddTimer(script.steps[0].afterMs, &test::Script::tick, &script), 0) << SDL_GetError();
        EXPECT_EQ(run.desktop.run(run.game), 0);
        // Copied out while the desktop still exists, as it ends with this block.
        entries = desktop.backlog().entries().size();
        title = desktop.backlog().entries().empty() ? "" : desktop.backlog().entries().back().title;
        record = run.recording.str();
    }
    // The desktop is already destroyed here, before SDL itself is shut down.
    test::stopDummyDesktop();
    fs::remove_all(work);
    EXPECT_TRUE(byKey.load()) << "F8 opened it";
    EXPECT_TRUE(closed.load()) << "Esc closed it";
    EXPECT_TRUE(byMenu.load()) << "the Game menu opened it";
    // The story, the offer to save on leaving, and the question on quitting.
    EXPECT_EQ(entries, 3u);
    // With the count of 3, this also shows that opening the backlog twice added no entry of its
    // own.
    EXPECT_EQ(title, "Quit?");
    EXPECT_EQ(record.find("F8"), std::string::npos) << record;
    EXPECT_EQ(record.find("Backlog"), std::string::npos) << record;
}

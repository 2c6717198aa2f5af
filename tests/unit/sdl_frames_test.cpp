// The desktop draws a frame only when what it shows changes: the frame
// fingerprint must see every change a player could see and nothing else,
// text sizes are measured once per font and text, and in the running window
// an idle game or a key that moves nothing shows no new frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "game/game.h"
#include "shell/title_screen.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/dialog_look.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/layout.h"
#include "sdl_events.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
// A scene with a label, a picture, a drawing, a grid and a menu.
struct FrameScene {
    // The order of these members matters: the engine is built on rec.host and the screen on the
    // engine, and C++ initialises members in the order they are declared.
    test::RecordingHost rec;
    Engine engine{rec.host};
    test::TestScreen screen{engine, "frmframe"};
    TemplateId tree, rock;
    ControlStates states;
    Tooltip tooltip;
    int scale = 2;
    bool paused = false;

    // Sets the starting values that visibleChanges() departs from: a "0" in the label, a tree in
    // cell 3, nothing in cell 4, and an enabled, visible menu.
    FrameScene() {
        screen.window = {.width = 5000, .height = 4000, .caption = "Frame"};
        screen.menus = {{.name = "mnuGame", .caption = "&Game", .items = {{.name = "mnuNew", .caption = "&New"}}}};
        screen.hasGrid = true;
        tree = screen.templates.add("tree", "frmgame/DEADTREE");
        rock = screen.templates.add("rock", "frmgame/Cryptmag");
        // Cell 3 is filled so that the changes can swap, hide and empty it. Cell 4 is left empty
        // for the change that fills a cell.
        screen.grid.place(3, tree);
        screen.add({.name = "coor", .kind = ControlKind::Grid, .rect = {0, 0, 5000, 4000}});
        screen.add({.name = "label", .kind = ControlKind::Label, .rect = {100, 100, 900, 300}, .caption = "0"});
        screen.add({.name = "picture", .kind = ControlKind::Image, .rect = {2000, 100, 615, 615},
                    .picture = makePicture("picture", "frmgame/D_btmdoor")});
        screen.add({.name = "bar", .kind = ControlKind::Surface, .rect = {100, 900, 2000, 255}});
        // Comes after the controls are added, because drawBar looks "bar" up by name.
        drawBar("100 / 100");
    }

    // Clears the surface before drawing, so a second call with the same text ends in the same
    // drawing instead of piling up on the first. The NotXor fill comes last because it combines
    // with what is already beneath it, the text included.
    void drawBar(const std::string& text) {
        DrawSurface& s = screen.control("bar")->surface;
        s.clear({192, 192, 192});
        s.text({10, 10}, text, {0, 0, 255}, Font{});
        s.fill({0, 0, 2000, 255}, {0, 0, 255}, DrawMode::NotXor);
    }

    // Built afresh from the fields on each call, so a test can change states, tooltip, scale or
    // paused and the next fingerprint or drawing takes it up.
    FrameExtras extras() const {
        return {.menus = 0, .states = states, .tooltip = tooltip, .scale = scale, .paused = paused};
    }
    // Only the base screen is given here; the tests that draw also fill in the scene's layout.
    std::uint64_t fingerprint() { return frameFingerprint({.base = &screen}, extras()); }
};
}  // namespace

namespace {
// One named edit to a fresh FrameScene. The name appears in the failure message, and the same list
// serves both the fingerprint test and the partial drawing test.
struct Change {
    const char* change;
    std::function<void(FrameScene&)> apply;
};

// Every change a player could see on the scene.
std::vector<Change> visibleChanges() {
    // An entry must really differ from what FrameScene sets up. Setting the label's caption to
    // "0", for instance, would change nothing and fail both tests.
    return {
        {"a caption", [](FrameScene& f) { f.screen.control("label")->caption = "5"; }},
        {"a colour", [](FrameScene& f) { f.screen.control("label")->fore = {255, 0, 0}; }},
        {"a font", [](FrameScene& f) { f.screen.control("label")->font.bold = true; }},
        {"an alignment", [](FrameScene& f) { f.screen.control("label")->align = Align::Center; }},
        {"a control hidden", [](FrameScene& f) { f.screen.control("label")->visible = false; }},
        {"a control moved", [](FrameScene& f) { f.screen.control("label")->rect.x += 15; }},
        {"another picture",
         [](FrameScene& f) { f.screen.control("picture")->picture = makePicture("picture", "frmgame/D_topdoor"); }},
        {"a cell's kind", [](FrameScene& f) { f.screen.grid.place(3, f.rock); }},
        {"a cell filled", [](FrameScene& f) { f.screen.grid.place(4, f.tree); }},
        {"a cell emptied", [](FrameScene& f) { f.screen.grid.clear(3); }},
        {"a cell hidden", [](FrameScene& f) { f.screen.grid.setVisible(3, false); }},
        {"the grid moved", [](FrameScene& f) { f.screen.grid.setOrigin({300, 240}); }},
        {"a drawing's text", [](FrameScene& f) { f.drawBar("99 / 100"); }},
        {"the window's caption", [](FrameScene& f) { f.screen.window.caption = "Other"; }},
        {"the window's size", [](FrameScene& f) { f.screen.window.height += 600; }},
        {"a menu hidden", [](FrameScene& f) { f.screen.menus[0].visible = false; }},
        {"a menu item disabled", [](FrameScene& f) { f.screen.menus[0].items[0].enabled = false; }},
        {"the mouse over a control", [](FrameScene& f) { f.states.hover = "label"; }},
        {"a button held down", [](FrameScene& f) { f.states.pressed = "label"; }},
        {"the keyboard focus", [](FrameScene& f) { f.states.focus = "label"; }},
        {"the pad's highlight on a picture", [](FrameScene& f) { f.states.pick = "picture"; }},
        {"a tooltip", [](FrameScene& f) { f.tooltip = {"Area #0", {10, 10}}; }},
        {"the scale", [](FrameScene& f) { f.scale = 3; }},
        {"the pause", [](FrameScene& f) { f.paused = true; }},
    };
}
}  // namespace

TEST(SdlFrameFingerprint, EveryVisibleChangeChangesIt) {
    const std::vector<Change> cases = visibleChanges();
    for (const Change& c : cases) {
        // A new scene for each case keeps the edits apart. Otherwise the label hidden by one case
        // would mask the later ones that touch it.
        FrameScene f;
        const std::uint64_t before = f.fingerprint();
        // Asking twice without a change must give the same number. A fingerprint that took in a
        // clock or a counter would pass the inequality below without seeing the edit at all.
        EXPECT_EQ(f.fingerprint(), before) << c.change;
        c.apply(f);
        EXPECT_NE(f.fingerprint(), before) << c.change;
    }
}

TEST(SdlFrameFingerprint, TheSameDrawingMadeAgainKeepsIt) {
    FrameScene f;
    const std::uint64_t before = f.fingerprint();
    f.drawBar("100 / 100");  // what the status tick does every 16 ms
    f.screen.control("label")->caption = "0";
    f.screen.grid.place(3, f.tree);
    // The three writes put back the values that were there already, so a fingerprint that counted
    // writes instead of comparing content would fail here.
    EXPECT_EQ(f.fingerprint(), before);
}

namespace {
// Draws scenes with the game's own art and fonts.
struct Drawer {
    Fonts fonts;
    // Declared before the painter, which is constructed from it.
    ArtCache art{PELLAM2_SOURCE_DIR "/assets"};
    ScreenPainter painter{art};
    MenuBar menus;

    // The scene at its scale into `frame`, only inside `areas` when given.
    void draw(SDL_Surface* frame, const Scene& scene, const FrameExtras& extras, const std::vector<SDL_Rect>& areas = {}) {
        // With no areas given, one rectangle of the frame's full size stands in, so whole and
        // partial drawing go through the same loop. The entire scene is composed once per area,
        // and limitTo keeps the result inside that area.
        Canvas canvas(frame, fonts, extras.scale);
        for (const SDL_Rect& area : areas.empty() ? std::vector<SDL_Rect>{{0, 0, frame->w, frame->h}} : areas) {
            canvas.limitTo(area);
            composeFrame(canvas, scene, painter, menus, extras.states, extras.tooltip);
        }
    }
};

// The caller owns the surface and must free it; it is null if SDL cannot create it. The format has
// 32 bits a pixel, which differing() relies on when it reads pixels as Uint32.
SDL_Surface* frameFor(const Scene& scene, int scale) {
    const SDL_Point size = frameSize(scene, scale);
    return SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888);
}

// How many pixels differ between two frames of one size.
std::size_t differing(const SDL_Surface* a, const SDL_Surface* b) {
    // Both frames must have the same size, since the loops run over a's width and height alone.
    // The pitch counts bytes, not pixels, so the start of a row is found through a Uint8 pointer
    // before the cast to Uint32.
    std::size_t n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            n += reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch)[x] !=
                 reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch)[x];
    return n;
}
}  // namespace

// A frame drawn again only where its parts changed is the frame drawn whole.
TEST(SdlFrameParts, EveryVisibleChangeIsDrawnAgainWhereItShows) {
    Drawer d;
    for (const Change& c : visibleChanges()) {
        SCOPED_TRACE(c.change);
        FrameScene f;
        // A function and not a stored Scene, so that the layout is worked out again after the
        // change has been applied.
        auto scene = [&] { return Scene{.base = &f.screen, .layout = layoutOf(f.screen)}; };
        SDL_Surface* again = frameFor(scene(), f.scale);
        d.draw(again, scene(), f.extras());
        // The parts have to be taken before the edit: they describe what `again` shows at this
        // moment, and changedAreas compares them with the parts taken afterwards.
        const FrameParts before = framePartsOf(scene(), f.extras());
        c.apply(f);
        // Sized from the changed scene, so it may differ from `again`; a taller window or scale 3
        // instead of 2 leads to the other branch below.
        SDL_Surface* whole = frameFor(scene(), f.scale);
        ASSERT_TRUE(again && whole);
        const std::vector<SDL_Rect> areas =
            changedAreas(before, framePartsOf(scene(), f.extras()), {whole->w, whole->h});
        // An empty list would mean that the change never reaches the window.
        ASSERT_FALSE(areas.empty());
        d.draw(whole, scene(), f.extras());
        // `again` still holds the old picture outside the areas, so a place that changedAreas
        // missed shows up as differing pixels. When the size has changed the old frame cannot be
        // reused, and the one area must cover the new frame completely.
        if (again->w == whole->w && again->h == whole->h) {
            d.draw(again, scene(), f.extras(), areas);
            EXPECT_EQ(differing(again, whole), 0u);
        } else {
            EXPECT_EQ(areas.size(), 1u) << "another size is drawn whole";
            EXPECT_EQ(areas[0].w * areas[0].h, whole->w * whole->h);
        }
        SDL_FreeSurface(again);
        SDL_FreeSurface(whole);
    }
}

// The pad's highlight rings its picture in the dialogs' focus colour.
TEST(SdlFrameParts, ThePadsHighlightRingsItsPicture) {
    Drawer d;
    FrameScene f;
    const Scene scene{.base = &f.screen, .layout = layoutOf(f.screen)};
    // The picture's place in the frame in device pixels, moved by the origin of the client area.
    // It is worked out once, because the highlight changes neither the layout nor the scale.
    const SDL_Rect r = twipsToDevice(f.screen.control("picture")->rect, f.scale, clientOrigin(scene, f.scale));
    auto edgeColour = [&] {
        SDL_Surface* frame = frameFor(scene, f.scale);
        d.draw(frame, scene, f.extras());
        Uint8 red, green, blue;
        // Reads one pixel, just inside the picture's left edge and halfway down, where the left
        // side of the ring passes.
        const Uint32 at = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                          (r.y + r.h / 2) * frame->pitch)[r.x + 1];
        SDL_GetRGB(at, frame->format, &red, &green, &blue);
        SDL_FreeSurface(frame);
        // Widened to int so that a failure prints the colours as numbers, not as characters.
        return std::vector<int>{red, green, blue};
    };
    const std::vector<int> focus{look::kFocus.r, look::kFocus.g, look::kFocus.b};
    // Without a highlight the same pixel must have another colour, or the check after it would
    // pass with no ring drawn.
    EXPECT_NE(edgeColour(), focus);
    f.states.pick = "picture";
    EXPECT_EQ(edgeColour(), focus);
    f.states.pick = "label";  // a label is never ringed
    EXPECT_NE(edgeColour(), focus);
}

// The title's landscape moves a little each tick: its next frame is drawn
// again only around its clouds, trees and hero, and is the frame drawn whole.
TEST(SdlFrameParts, TheTitleIsDrawnAgainOnlyWhereItsSpritesMove) {
    Drawer d;
    test::RecordingHost rec;
    Game game(rec.host);
    game.engine().show(game.frmtitle());
    const FrameExtras extras{.menus = 0, .states = {}, .tooltip = {}, .scale = 2};
    // Both surfaces are made once and kept for all the ticks, which relies on the title's frame
    // size staying the same.
    SDL_Surface* again = frameFor(sceneOf(game.engine()), 2);
    SDL_Surface* whole = frameFor(sceneOf(game.engine()), 2);
    ASSERT_TRUE(again && whole);
    // `again` starts as a complete frame and afterwards gets only partial drawings, one on top of
    // the other. An area missed in one tick therefore stays wrong and can still be caught in the
    // next.
    d.draw(again, sceneOf(game.engine()), extras);
    for (int tick = 0; tick < 3; ++tick) {
        // Taken before the engine advances, so that it describes the frame `again` now holds.
        const FrameParts before = framePartsOf(sceneOf(game.engine()), extras);
        game.engine().advance(100);
        const Scene scene = sceneOf(game.engine());
        const std::vector<SDL_Rect> areas = changedAreas(before, framePartsOf(scene, extras), {whole->w, whole->h});
        // Adds up the areas as they come, so a spot covered by two of them counts twice and the
        // sum can only overstate what is drawn again.
        long long drawn = 0;
        for (const SDL_Rect& r : areas) drawn += static_cast<long long>(r.w) * r.h;
        EXPECT_GT(drawn, 0) << "tick " << tick;
        // Less than three quarters of the frame, kept in whole numbers. For a frame of 640 x 480,
        // or 307200 pixels, the sum must stay below 230400.
        EXPECT_LT(drawn * 4, static_cast<long long>(whole->w) * whole->h * 3) << "tick " << tick;
        d.draw(again, scene, extras, areas);
        d.draw(whole, scene, extras);
        EXPECT_EQ(differing(again, whole), 0u) << "tick " << tick;
    }
    SDL_FreeSurface(again);
    SDL_FreeSurface(whole);
}

TEST(TextMetricCache, MeasuresEachFontSizeAndTextOnce) {
    TextMetricCache cache;
    // Goes up only when the cache calls the measuring function, so it tells a remembered size from
    // a newly measured one.
    int measured = 0;
    auto get = [&](const Font& f, int px, const std::string& text) {
        return cache.get(TextMetricCache::keyOf(f, px, text), [&] {
            ++measured;
            // A made-up size that needs no real font: the nine characters of "100 / 100" at 11 px
            // give 99 x 11. Bold or italic give the same size as plain, so for those only the
            // count shows that the key keeps them apart.
            return SDL_Point{static_cast<int>(text.size()) * px, px};
        });
    };
    const Font plain{.name = "MS Sans Serif", .points = 8.25};
    struct Case {
        const char* what;
        Font font;
        int px;
        std::string text;
    };
    // The cases after the first differ from it in a single part of the key. If keyOf left that
    // part out, the case would find the first one's entry and fail as not new. Empty text measures
    // 0 wide, and that too must be remembered and not taken for a missing entry.
    const Case cases[] = {
        {"the health caption", plain, 11, "100 / 100"},
        {"another text", plain, 11, "99 / 100"},
        {"another size", plain, 22, "100 / 100"},
        {"another family", {.name = "Arial", .points = 8.25}, 11, "100 / 100"},
        {"bold", {.name = "MS Sans Serif", .points = 8.25, .bold = true}, 11, "100 / 100"},
        {"italic", {.name = "MS Sans Serif", .points = 8.25, .italic = true}, 11, "100 / 100"},
        {"underlined", {.name = "MS Sans Serif", .points = 8.25, .underline = true}, 11, "100 / 100"},
        {"empty text", plain, 11, ""},
    };
    for (const Case& c : cases) {
        const int before = measured;
        const SDL_Point first = get(c.font, c.px, c.text);
        EXPECT_EQ(measured, before + 1) << c.what << " is new";
        for (int tick = 0; tick < 60; ++tick) {
            const SDL_Point again = get(c.font, c.px, c.text);
            EXPECT_EQ(again.x, first.x) << c.what;
            EXPECT_EQ(again.y, first.y) << c.what;
        }
        EXPECT_EQ(measured, before + 1) << c.what << " is measured once";
    }
}

TEST(TextMetricCache, StaysBoundedAndKeepsWhatIsInUse) {
    // A small capacity, so the thousand different captions below overflow it many times.
    TextMetricCache cache(8);
    int hotMeasured = 0;
    const Font font{};
    const auto hot = TextMetricCache::keyOf(font, 11, "100 / 100");
    for (int money = 0; money < 1000; ++money) {
        // A caption that changes every time, beside one that never does.
        cache.get(TextMetricCache::keyOf(font, 11, std::to_string(money)), [] { return SDL_Point{1, 1}; });
        // Asked for after every new caption, so only one other text comes between two uses. A
        // cache that dropped its oldest entry regardless of use, or emptied itself when full,
        // would measure this one again.
        cache.get(hot, [&] {
            ++hotMeasured;
            return SDL_Point{9, 11};
        });
        ASSERT_LE(cache.size(), cache.capacity());
    }
    EXPECT_EQ(hotMeasured, 1) << "a text asked for all the time is never dropped";
}

// ---- The running window (SDL's dummy video driver)

namespace {
using test::pushClick;
using test::pushKey;

using test::Script;
}  // namespace

TEST(SdlFrames, AnIdleGameAndAKeyThatMovesNothingShowNoNewFrame) {
    fs::path work;
    ASSERT_TRUE(test::startDummyDesktop("frames", work)) << SDL_GetError();
    // Written by the script's steps on SDL's timer thread and read here once the desktop has
    // finished, hence atomic. The -1 marks a step that was never reached.
    std::atomic<int> idleStart{-1}, idleEnd{-1}, heldEnd{-1}, panelEnd{-1};
    {
        // The inner block makes sure the desktop and the game are gone before the dummy desktop is
        // stopped and the work folder deleted.
        std::ostringstream transcript;
        DesktopConfig config = test::quietDesktop(work);
        config.transcript = &transcript;
        Desktop desktop(config);
        ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
        Game game(desktop.host());
        // Without music the title comes at once; Enter starts a new game and
        // Enter again closes the story. The hero stands below a tree.
        test::press(SDLK_RETURN);
        test::press(SDLK_RETURN);
        Script script;
        auto frames = [&] { return desktop.framesShown(); };
        // The overworld is up once the title's animation has stopped: no
        // frame for 300 ms.
        int last = -1, still = 0;
        // Looks again until the count has stood still for six looks in a row. With counts of 4, 7
        // and then 7 six more times, `still` goes 0, 0, 1 up to 6, and idleStart becomes 7. A new
        // frame in between sets it back to 0.
        script.steps.push_back({100, [&] {
                                    const int now = frames();
                                    still = now == last ? still + 1 : 0;
                                    last = now;
                                    if (still < 6) return false;
                                    idleStart = now;
                                    return true;
                                }});
        // The count is read before Up is pushed, so a frame caused by the key falls into the held
        // period and not the idle one.
        script.steps.push_back({300, [&] {
                                    idleEnd = frames();
                                    pushKey(true, SDLK_UP);
                                    return true;
                                }});
        // Fifteen repeats 20 ms apart imitate about 300 ms of a held key; the last argument marks
        // them as repeats.
        for (int i = 0; i < 15; ++i)
            script.steps.push_back({20, [] {
                                        pushKey(true, SDLK_UP, KMOD_NONE, true);
                                        return true;
                                    }});
        script.steps.push_back({20, [] {
                                    pushKey(false, SDLK_UP);
                                    return true;
                                }});
        // The 200 ms after the release let a late frame arrive and be counted against the held
        // key, before Shift gives a real reason to draw.
        script.steps.push_back({200, [&] {
                                    heldEnd = frames();
                                    // Shift slides the item panel open: that is seen.
                                    pushKey(true, SDLK_LSHIFT);
                                    return true;
                                }});
        // Waits for the count to move instead of trusting a fixed delay, as the panel may need
        // longer to show its first frame.
        script.steps.push_back({100, [&] {
                                    panelEnd = frames();
                                    return panelEnd != heldEnd;
                                }});
        script.steps.push_back({0, [] {
                                    pushKey(false, SDLK_LSHIFT);
                                    test::pushQuitFromTheOverworld();
                                    return true;
                                }});
        // The timer is started before run, which does not return until the session ends; from then
        // on the steps work from the timer's thread. SDL_AddTimer returns 0 when it fails.
        ASSERT_NE(SDL_AddTimer(script.steps[0].afterMs, &Script::tick, &script), 0) << SDL_GetError();
        EXPECT_EQ(desktop.run(game), 0);
        // Shows that the two Enters led to the overworld. A title or story box standing still
        // would satisfy the idle check just as well.
        EXPECT_NE(transcript.str().find("show frmgame"), std::string::npos) << transcript.str();
    }
    test::stopDummyDesktop();
    fs::remove_all(work);
    // Has to come first: if no step had run, the values would all be -1 and the two equalities
    // below would hold without proving anything.
    ASSERT_GE(idleStart.load(), 1) << "the overworld was drawn";
    EXPECT_EQ(idleEnd.load(), idleStart.load()) << "the status tick redraws the same bar: no frame";
    EXPECT_EQ(heldEnd.load(), idleEnd.load()) << "a held key that moves nothing: no frame";
    EXPECT_GT(panelEnd.load(), heldEnd.load()) << "the item panel sliding open is drawn";
}

// A Space held down through a fight swings the bat again and again, but
// presses a message box's button only once: its repeats leave the next box
// (here the story after a new game) for the player to read.
TEST(SdlFrames, AHeldSpaceDoesNotAnswerAMessageBox) {
    fs::path work;
    ASSERT_TRUE(test::startDummyDesktop("held-space", work)) << SDL_GetError();
    std::atomic<bool> openAfterRepeats{false}, closedAfterPress{false};
    {
        Desktop desktop(test::quietDesktop(work));
        ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
        Game game(desktop.host());
        test::press(SDLK_RETURN);  // a new game: the story box
        Script script;
        // Tries again until the story box is open. The repeats are sent without a first press, as
        // they would arrive if Space had gone down before the box appeared.
        script.steps.push_back({100, [&] {
                                    if (!game.engine().inModalCall()) return false;
                                    for (int i = 0; i < 5; ++i) pushKey(true, SDLK_SPACE, KMOD_NONE, true);
                                    return true;
                                }});
        // The state is read before the release and the new press are queued, so it reflects the
        // repeats alone.
        script.steps.push_back({200, [&] {
                                    openAfterRepeats = game.engine().inModalCall();
                                    pushKey(false, SDLK_SPACE);
                                    test::press(SDLK_SPACE);
                                    return true;
                                }});
        script.steps.push_back({200, [&] {
                                    closedAfterPress = !game.engine().inModalCall();
                                    test::pushQuitFromTheOverworld();
                                    return true;
                                }});
        ASSERT_NE(SDL_AddTimer(script.steps[0].afterMs, &Script::tick, &script), 0) << SDL_GetError();
        EXPECT_EQ(desktop.run(game), 0);
    }
    test::stopDummyDesktop();
    fs::remove_all(work);
    EXPECT_TRUE(openAfterRepeats.load()) << "repeats of a held Space answered the box";
    EXPECT_TRUE(closedAfterPress.load()) << "a fresh press answers it";
}

// Ctrl+= makes the picture larger only while the widest window (the item
// panel open) still fits the desktop: at scale 2 on the dummy's 1024 x 768
// desktop it would be 1286 px wide. Ctrl+- still makes it smaller.
TEST(SdlFrames, CtrlPlusStopsWhereTheWidestWindowNoLongerFitsTheDesktop) {
    fs::path work;
    ASSERT_TRUE(test::startDummyDesktop("scale-keys", work)) << SDL_GetError();
    int scale = 0;
    {
        DesktopConfig config = test::quietDesktop(work);
        config.scale = 2;  // given on the command line: kept
        Desktop desktop(config);
        ASSERT_TRUE(desktop.openWindow()) << SDL_GetError();
        // Scale 2 is thus already more than fits, and it stands only because the configuration
        // asked for it.
        ASSERT_EQ(fittedScale(1024, 768), 1);
        Game game(desktop.host());
        pushKey(true, SDLK_LCTRL, KMOD_LCTRL);
        // The scale should go 2, 2, 1, 1: larger is refused, smaller works, larger is refused
        // again. Ending at 1 proves both rules, since a working Ctrl+= would leave 3 after the
        // last key and a dead Ctrl+- would leave 2.
        for (SDL_Keycode k : {SDLK_EQUALS, SDLK_MINUS, SDLK_EQUALS}) {
            pushKey(true, k, KMOD_LCTRL);
            pushKey(false, k, KMOD_LCTRL);
        }
        pushKey(false, SDLK_LCTRL);
        // All the events are queued before run starts and are taken in order, so this session
        // needs no timer script.
        test::pushQuit();
        EXPECT_EQ(desktop.run(game), 0);
        // Copied out while the desktop still exists, for the check after the block.
        scale = desktop.scale();
    }
    test::stopDummyDesktop();
    EXPECT_EQ(scale, 1);
    // Read back from the file after the desktop is gone, and before the folder that holds it is
    // removed.
    EXPECT_EQ(Settings((work / "settings.ini").string()).get("desktop", "scale"), "1") << "remembered";
    fs::remove_all(work);
}

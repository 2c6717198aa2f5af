// The desktop host's parts that can be checked without a window: key
// mapping, file names typed into the file dialogs, SVG sizes, the fitted
// scale, the settings file, twips to pixels, hit-testing and software drawing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/keys.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "shell/map_screen.h"
#include "shell/progress_screen.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/dialogs.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/input_keys.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/menu_bar.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/settings.h"
#include "platform/script/transcript.h"
#include "sdl_pictures.h"
#include "overworld_fixture.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;
using namespace pellam::sdl;
namespace fs = std::filesystem;

TEST(SdlKeys, SdlKeysBecomePcKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        int pc;
    };
    // Left and right modifiers share one code, and letters use their capital's code, so SDLK_a
    // (97) becomes 'A' (65). Function keys count up from F1 at 112, giving 118 for F7. Keys
    // without a mapping, such as Alt and Caps Lock, give 0.
    const Case cases[] = {
        {SDLK_LEFT, key::Left},   {SDLK_UP, key::Up},        {SDLK_RIGHT, key::Right},  {SDLK_DOWN, key::Down},
        {SDLK_SPACE, key::Space}, {SDLK_LSHIFT, key::Shift}, {SDLK_RSHIFT, key::Shift}, {SDLK_LCTRL, key::Ctrl},
        {SDLK_RCTRL, key::Ctrl},  {SDLK_z, key::Z},          {SDLK_a, 'A'},             {SDLK_RETURN, key::Enter},
        {SDLK_KP_ENTER, key::Enter}, {SDLK_ESCAPE, key::Esc}, {SDLK_F1, 112},           {SDLK_F7, 118},
        {SDLK_0, '0'},            {SDLK_9, '9'},             {SDLK_LALT, 0},            {SDLK_CAPSLOCK, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(pcKeyCode(c.sdl), c.pc) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(shiftState(KMOD_LSHIFT), key::ShiftMask);
    // Modifiers combine as bits, whichever side of the keyboard they come from.
    EXPECT_EQ(shiftState(KMOD_RCTRL | KMOD_LSHIFT), key::ShiftMask | key::CtrlMask);
    EXPECT_EQ(shiftState(KMOD_ALT), 0) << "Alt belongs to the menus";
}

TEST(SdlFileDialog, TypedNamesAreCheckedAndGetTheExtension) {
    struct Case {
        const char* typed;
        const char* name;  // "" refused
    };
    // Outer spaces are trimmed, and the extension is added only where the name has none: "my.save"
    // stays as it is, but the leading dot of ".hidden" doesn't start an extension. Slashes,
    // backslashes and ".." are refused with an empty result, even in the middle as in "x..y", so a
    // typed name can't point to another folder.
    const Case cases[] = {
        {"game1", "game1.pqs"},     {"game1.pqs", "game1.pqs"}, {"  spaced  ", "spaced.pqs"},
        {"my.save", "my.save"},     {".hidden", ".hidden.pqs"}, {"", ""},
        {"   ", ""},                {"../evil", ""},            {"a/b", ""},
        {"a\\b", ""},               {"..", ""},                 {"x..y", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sdl::FileDialog::cleanName(c.typed, "pqs"), c.name) << c.typed;
    // The bar separates the shown text from the pattern. The extension comes from the part after
    // it; the description is the part before, without its trailing space.
    EXPECT_EQ(sdl::FileDialog::filterExtension("Pellam2! Saved Games (*.pqs) |*.pqs"), "pqs");
    EXPECT_EQ(sdl::FileDialog::filterDescription("Pellam2! Saved Games (*.pqs) |*.pqs"), "Pellam2! Saved Games (*.pqs)");
}

TEST(SdlArtCache, SvgSizeComesFromTheRootElement) {
    EXPECT_EQ(svgSize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="156" height="53" viewBox="0 0 156 53">)"),
              std::make_pair(156, 53));
    // A declaration before the root, a line break inside the tag, single quotes and a fractional
    // 48.0 are all accepted.
    EXPECT_EQ(svgSize("<?xml version='1.0'?>\n<svg\n width='48.0' height='48'>"), std::make_pair(48, 48));
    // A viewBox alone gives no size; width and height have to be there.
    EXPECT_EQ(svgSize(R"(<svg viewBox="0 0 10 10">)"), std::nullopt);
    EXPECT_EQ(svgSize("no svg here"), std::nullopt);
}

// The fitted scale is the largest at which the game's biggest windows fit
// the usable desktop: the overworld with its item panel open (measured where
// the panel's slide stops; at scale 2 it is 1286 px wide, too wide for a
// 1280 desktop) with its frame (none on the full screen), and the map, the
// tallest.
using SdlScale = test::OnTheOverworld;
TEST_F(SdlScale, LargestWholeScaleAtWhichTheBiggestWindowsFitTheDesktop) {
    // Shift opens the item panel, and two seconds of game time let its slide finish. Measured
    // earlier, the window would be narrower and the scale check too lenient.
    game.engine().keyDown(key::Shift, key::ShiftMask);
    game.engine().advance(2000);
    const ScreenLayout open = layoutOf(game.frmgame());
    const ScreenLayout map = layoutOf(game.frmmap());
    ASSERT_EQ(open.width, 643) << "the slide stops at 9740 twips";
    // Full screen has no frame around the overworld.
    const auto fits = [&](int w, int h, int scale, bool framed) {
        // The frame is added once and not multiplied by the scale. The map is checked without a
        // frame in both modes.
        const int frameW = framed ? kFrameWidth : 0, frameH = framed ? kFrameHeight : 0;
        return open.width * scale + frameW <= w && open.height * scale + frameH <= h && map.width * scale <= w &&
               map.height * scale <= h;
    };
    struct Case {
        int w, h, framed, full;
    };
    // The last case separates the two modes: 2 * 643 = 1286 fits into 1288 on the full screen, but
    // not with a frame added. The huge desktop shows the cap of 8.
    const Case cases[] = {{1280, 720, 1, 1},  {1366, 768, 1, 1},  {1920, 1080, 2, 2},        {2560, 1440, 2, 2},
                          {3840, 2160, 4, 4}, {800, 600, 1, 1},   {100000, 100000, 8, 8}, {1288, 1080, 1, 2}};
    for (const Case& c : cases) {
        for (const bool framed : {true, false}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (framed ? " framed" : " full screen"));
            const int scale = framed ? c.framed : c.full;
            EXPECT_EQ(fittedScale(c.w, c.h, framed), scale);
            EXPECT_TRUE(fits(c.w, c.h, scale, framed));
            // At the cap a larger scale may well fit, so the check that nothing larger fits holds
            // only below it.
            if (scale < kMaxScale) {
                EXPECT_FALSE(fits(c.w, c.h, scale + 1, framed)) << "fits a larger one";
            }
        }
    }
    // 640 is less than the 643 pixels needed at scale 1, so nothing fits and the lower limit
    // decides.
    EXPECT_EQ(fittedScale(640, 480), 1) << "never below 1";
}

TEST(SdlSettings, ValuesSurviveAReloadAndBadLinesAreSkipped) {
    const fs::path dir = fs::temp_directory_path() / "pellam2-settings-test";
    // Clears what an interrupted run may have left, so the first get() finds nothing. It also
    // means "sub" doesn't exist yet and has to be created when the values are saved.
    fs::remove_all(dir);
    const std::string file = (dir / "sub" / "settings.ini").string();
    {
        Settings s(file);
        EXPECT_EQ(s.get("pellam2/p", "p"), std::nullopt);
        s.set("pellam2/p", "p", "31");
        s.set("desktop", "scale", "3");
        // Setting a key again replaces its value; the reload below must see 2, not 3.
        s.set("desktop", "scale", "2");
        // The file holds one entry per line, so a line break inside a value would split it. It is
        // stored as a space instead.
        s.set("odd", "key", "two\nlines");
    }
    {
        // Opened only after the first Settings is gone, and closed by its own scope before the
        // file is read again.
        std::ofstream append(file, std::ios::app);
        append << "garbage without equals\n[broken\n";
    }
    Settings again(file);
    EXPECT_EQ(again.get("pellam2/p", "p"), "31");
    EXPECT_EQ(again.get("desktop", "scale"), "2");
    EXPECT_EQ(again.get("odd", "key"), "two lines");
    fs::remove_all(dir);
}

TEST(SdlLayout, TwipsTileWithoutGapsAtEveryScale) {
    // Neighbouring grid cells overlap by 15 twips: one pixel at 1x.
    for (int scale = 1; scale <= 4; ++scale) {
        // At 15 twips to the pixel, 615 twips are 41 pixels and the 600 between the two left edges
        // are 40. At scale 3 that is 123 and 120, so the overlap grows with the scale and no gap
        // opens.
        const SDL_Rect a = twipsToDevice(Rect{240, 240, 615, 615}, scale);
        const SDL_Rect b = twipsToDevice(Rect{840, 240, 615, 615}, scale);
        EXPECT_EQ(a.w, 41 * scale);
        EXPECT_EQ(b.x - a.x, 40 * scale);
        EXPECT_EQ(twipsToDevice(-120, scale), -8 * scale);
    }
}

namespace {
// Two screens without a window behind them. The order of the add() calls matters, as later
// controls lie on top: "hidden" covers exactly the label, and "picture" overlaps the lower right
// of "button".
struct SdlScreenLayout : ::testing::Test {
    test::RecordingHost rec;
    Engine engine{rec.host};
    test::TestScreen big{engine, "frmbig"};
    test::TestScreen small{engine, "frmsmall"};
    SdlScreenLayout() {
        // In twips: 5940 by 6900 is 396 by 460 pixels, the outer size the layout test starts from.
        big.window = {.width = 5940, .height = 6900, .titleBar = true};
        big.menus = {{.name = "mnuGame", .caption = "&Game"}};
        small.window = {.width = px(206), .height = px(105), .titleBar = true};
        big.add({.name = "backdrop", .kind = ControlKind::Shape, .rect = {0, 0, 5000, 5000}});
        big.add({.name = "label", .kind = ControlKind::Label, .rect = {100, 100, 500, 300}});
        big.add({.name = "hidden", .kind = ControlKind::Button, .rect = {100, 100, 500, 300}, .visible = false});
        big.add({.name = "button", .kind = ControlKind::Button, .rect = {1000, 1000, 900, 400}});
        big.add({.name = "picture", .kind = ControlKind::Image, .rect = {1500, 1200, 615, 615}});
    }
};
}  // namespace

TEST_F(SdlScreenLayout, WindowInsideIsTheOuterSizeLessFrameAndCaption) {
    const ScreenLayout l = layoutOf(big);
    EXPECT_EQ(l.width, 396 - kFrameWidth);
    EXPECT_EQ(l.height, 460 - kFrameHeight);
    EXPECT_EQ(l.menuBar, kMenuBarHeight);
    big.menus[0].visible = false;
    EXPECT_EQ(layoutOf(big).menuBar, 0) << "only visible menus make a bar";
    // Without a title bar no frame is taken off, so the full 396 pixels remain.
    big.window.titleBar = false;
    EXPECT_EQ(layoutOf(big).width, 396);
}

TEST_F(SdlScreenLayout, ASmallScreenShownOverABigOneIsCentredOverIt) {
    engine.show(big);
    Scene alone = sceneOf(engine);
    EXPECT_EQ(alone.base, &big);
    EXPECT_EQ(alone.overlay, nullptr);
    engine.show(small);
    Scene both = sceneOf(engine);
    EXPECT_EQ(both.base, &big);
    EXPECT_EQ(both.overlay, &small);
    // Both screens lose the same frame width, so it cancels out: (396 - 206) / 2 = 95 pixels from
    // the left.
    EXPECT_EQ(both.overlayAt.x, (layoutOf(big).width - layoutOf(small).width) / 2);
}

TEST_F(SdlScreenLayout, PressesFindTheTopmostVisibleControlAndPassThroughShapes) {
    EXPECT_EQ(controlAt(big, {200, 200})->name, "label") << "the hidden button above it does not count";
    // The point lies in both the button (1000 to 1900 across, 1000 to 1400 down) and the picture,
    // which starts at 1500, 1200.
    EXPECT_EQ(controlAt(big, {1600, 1300})->name, "picture") << "later controls lie on top";
    EXPECT_EQ(controlAt(big, {1050, 1050})->name, "button");
    EXPECT_EQ(controlAt(big, {3000, 3000}), nullptr) << "a shape is bare background";
}

// The progress box over the overworld: every visible control lies inside
// the box drawn for it (its OK was cut off when the caption was taken from
// its designed size), its title bar is a caption strip above that box, and
// the whole window stays on the game's client area.
using SdlOverlayLayout = test::OnTheOverworld;
TEST_F(SdlOverlayLayout, TheProgressBoxShowsEveryControlUnderItsCaption) {
    game.engine().chooseMenu("Game Progress");
    const Scene scene = sceneOf(game.engine());
    ASSERT_EQ(scene.overlay, &game.frmprog());
    EXPECT_EQ(scene.overlayCaption, kOverlayCaptionHeight);
    for (int scale : {1, 2, 3}) {
        const SDL_Rect box = overlayClient(scene, scale);
        // 4680 twips are 312 pixels, less the frame, and the rest is multiplied by the scale.
        EXPECT_EQ(box.w, (4680 / kTwipsPerPixel - kFrameWidth) * scale);
        EXPECT_GE(box.y - kOverlayCaptionHeight * scale, scene.layout.menuBar * scale) << "below the menu bar";
        EXPECT_LE(box.y + box.h, frameSize(scene, scale).y);
        for (const Control& control : game.frmprog().controls) {
            if (!control.visible) continue;
            // Control positions are relative to the box, so its corner is passed as the origin to
            // bring both rectangles into the same coordinates.
            const SDL_Rect r = twipsToDevice(control.rect, scale, {box.x, box.y});
            // A control is wholly inside when its overlap with the box equals the control itself.
            // If any edge were cut off, the overlap would be smaller.
            SDL_Rect seen{};
            EXPECT_TRUE(SDL_IntersectRect(&r, &box, &seen) && SDL_RectEquals(&seen, &r))
                << control.name << " at scale " << scale;
        }
    }
}

TEST(SdlRecorder, AnswersGoBeforeTheInputOrWaitThatOpenedThem) {
    std::ostringstream out;
    Recorder r(&out);
    r.seed(42);
    r.input("start");
    r.waited(100);
    r.flushWaitWithAnswers();  // nothing asked: the wait stays pending
    // Adds to the pending 100, so the script gets a single "wait 116" instead of two waits.
    r.waited(16);
    // An answer given between beginInput() and endInput() is written at once, and the input's own
    // line only at the end. That puts "answer yes" ahead of the click that asked for it.
    r.beginInput();
    r.answer("answer yes");
    r.endInput("click Command1");
    r.waited(30);
    r.answer("answer ok-not-written-twice");
    // This time an answer came during the wait, so the wait is closed: the answer goes first, then
    // "wait 30". The 5 ms after it start a new wait, which finish() writes out.
    r.flushWaitWithAnswers();
    r.waited(5);
    r.finish();
    EXPECT_EQ(out.str(), "seed 42\nstart\nwait 116\nanswer yes\nclick Command1\nanswer ok-not-written-twice\nwait 30\n"
                         "wait 5\n");
    // Function keys are written by name, while a key such as 'A' appears as its number, 65.
    EXPECT_EQ(Recorder::keyLine(true, key::F1 + 1), "key down F2");
    EXPECT_EQ(Recorder::keyLine(false, 'A'), "key up 65");
    EXPECT_EQ(Recorder::answerMenu(""), "answer menu none");
    // A caption is quoted and its inner quotes escaped, which keeps it apart from the bare word
    // none for an empty choice.
    EXPECT_EQ(Recorder::answerMenu("Buy \"it\""), "answer menu \"Buy \\\"it\\\"\"");
}

namespace {
// Draws into an 8 by 4 surface in memory, so single pixels can be read back without a window.
struct SdlCanvas : ::testing::Test {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    Fonts fonts;
    ~SdlCanvas() override { SDL_FreeSurface(s); }
    // The pitch is in bytes and a pixel takes four, hence the division. The mask drops the alpha
    // byte, so tests compare only red, green and blue.
    Uint32 at(int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff; }
};
}  // namespace

TEST_F(SdlCanvas, NotXorFillMakesEachPixelTheComplementOfPenXorPixel) {
    Canvas c(s, fonts, 1);
    c.fill({0, 0, 8, 4}, {192, 192, 192});
    c.notXorFill({0, 0, 4, 4}, {0, 0, 255});
    // Worked per channel: red and green are 0xc0 xor 0x00 = 0xc0, complemented to 0x3f; blue is
    // 0xc0 xor 0xff = 0x3f, complemented to 0xc0.
    EXPECT_EQ(at(0, 0), 0x3f3fc0u) << "blue bar over button face: a dark blue";
    EXPECT_EQ(at(5, 0), 0xc0c0c0u) << "outside the rectangle nothing changes";
    c.notXorFill({0, 0, 4, 4}, {0, 0, 255});
    EXPECT_EQ(at(0, 0), 0xc0c0c0u) << "not-xor twice with the same pen gives the pixel back";
}

// --transcript: a run that is killed or crashes keeps every line written so far.
TEST(SdlTranscript, EachLineReachesTheFileAsItIsWritten) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pellam2-transcript-test-" + std::to_string(getpid()) + ".txt");
    auto out = pellam::sdl::openTranscript(file.string());
    ASSERT_TRUE(out && *out);
    // Transcript is given a plain pointer to the stream, so the stream has to outlive every line
    // written through it.
    pellam::script::Transcript transcript(out.get());
    transcript.line("show frmintro");
    // The stream is still open here, so the text is in the file only if line() flushes it. Text
    // left in the buffer would fail this check.
    EXPECT_EQ(pellam::test::fileText(file), "show frmintro\n");
    transcript.line("music open theme");
    EXPECT_EQ(pellam::test::fileText(file), "show frmintro\nmusic open theme\n");
    // Closes the file before it is removed; no line may be written after this.
    out.reset();
    std::filesystem::remove(file);
}

// Every picture the game can show has its artwork in assets/art, and no
// file can make a picture cost more than the size it is drawn at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/game.h"
#include "platform/common/data_files.h"
#include "platform/sdl/art_cache.h"
#include "sdl_pictures.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;

namespace {
// Leaves out empty pictures, pictures loaded from a player's file and pictures without an art key,
// since none of these name artwork to look for. The set drops keys that several controls share.
void collect(const Picture& p, std::set<std::string>& keys) {
    if (p && !p->fromFile && !p->art.empty()) keys.insert(p->art);
}

// Art keys come from three places: the pictures of the control templates, the picture each control
// holds now, and the sprites recorded in a control's drawing surface. Missing one of them would
// let an absent SVG go unnoticed.
void collectScreen(const Screen& s, std::set<std::string>& keys) {
    for (const Picture& p : s.templates.designPictures()) collect(p, keys);
    for (const Control& c : s.controls) {
        collect(c.picture, keys);
        for (const DrawOp& op : c.surface.ops)
            if (op.kind == DrawOp::Kind::Sprite) keys.insert(op.art);
    }
}
}  // namespace

TEST(SdlArtwork, EveryArtKeyHasAnSvg) {
    test::RecordingHost rec;
    Game game(rec.host);
    // Drawing-surface sprites only appear once a screen has drawn: show each
    // screen, as the game would, before collecting.
    std::set<std::string> keys = {"frmtitle/cloud", "frmtitle/grass", "frmtitle/tree", "frmtitle/hero"};
    for (Screen* s : game.engine().screens()) {
        // Showing a screen can end the program by throwing. That is swallowed here so that
        // whatever the screen drew before is still collected and the remaining screens get their
        // turn.
        try {
            game.engine().show(*s);
        } catch (const ProgramEnd&) {
        }
        collectScreen(*s, keys);
    }
    // Guards against an empty pass: if collecting broke and found few keys, the search below would
    // report nothing missing.
    ASSERT_GT(keys.size(), 40u);
    std::string missing;
    for (const std::string& key : keys)
        if (!platform::findDataFile(PELLAM2_SOURCE_DIR "/assets", "art/" + key + ".svg")) missing += " " + key;
    EXPECT_EQ(missing, "") << "art keys without assets/art/<key>.svg:" << missing;
}

namespace {
// A data folder of its own with one SVG, and a picture file beside it.
class SdlArtSizes : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder,
        // which TearDown deletes with everything in it.
        dir_ = std::filesystem::temp_directory_path() / ("pellam2-art-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "art/frmtest");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writes one rectangle that fills the whole picture with #c33, so any pixel inside it can be
    // checked against 0xCC3333 whatever size it is drawn at. The key's own folder must exist
    // already; SetUp makes art/frmtest.
    void svg(const std::string& key, int w, int h) const {
        std::ofstream(dir_ / ("art/" + key + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 "
            << w << " " << h << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"#c33\"/></svg>";
    }
    std::string file(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir_ / name).string();
    }
    std::filesystem::path dir_;
};

// A one-pixel GIF whose header and image both claim `side` pixels each way.
std::vector<unsigned char> gifClaiming(unsigned side) {
    // GIF stores sizes with the low byte first: 30000 is 0x7530, so lo is 0x30 and hi is 0x75. A
    // side above 65535 would not fit in the two bytes.
    const auto lo = static_cast<unsigned char>(side & 0xFF), hi = static_cast<unsigned char>(side >> 8);
    return {'G', 'I', 'F', '8', '9', 'a', lo, hi, lo, hi, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
            0x2C, 0, 0, 0, 0, lo, hi, lo, hi, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
}
}  // namespace

TEST_F(SdlArtSizes, ArtIsRasterisedAtTheSizeItIsDrawn) {
    svg("frmtest/small", 40, 30);
    svg("frmtest/huge", 20000, 20000);
    sdl::ArtCache art(dir_.string());
    EXPECT_EQ(art.naturalSize("frmtest/small"), std::make_pair(40, 30));
    EXPECT_EQ(art.naturalSize("frmtest/huge"), std::nullopt) << "a sprite is never drawn at a declared 20000 px";
    // Both pictures come out at the 41 by 41 asked for, the huge one too: its declared size rules
    // out a natural size but not drawing it at a given one.
    for (const char* key : {"frmtest/small", "frmtest/huge"}) {
        SDL_Surface* s = art.art(key, 41, 41);
        ASSERT_NE(s, nullptr) << key;
        EXPECT_EQ(s->w, 41);
        EXPECT_EQ(s->h, 41);
    }
}

TEST_F(SdlArtSizes, APlayersPictureIsDecodedOnlyWithinItsLimits) {
    sdl::ArtCache art(dir_.string());
    const auto small = makePicture("palm", file("small.gif", gifClaiming(1)), true);
    // The file is only a few dozen bytes long, but decoding it as declared would take 30000 x
    // 30000 pixels, or 3.6 GB at four bytes each. The limit has to act on the claimed size, as the
    // file's length gives no hint.
    const auto bomb = makePicture("pine", file("bomb.gif", gifClaiming(30000)), true);
    SDL_Surface* s = art.picture(*small, 41, 41);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 41);
    EXPECT_EQ(art.picture(*bomb, 41, 41), nullptr);
}

// Tree pictures damaged by one byte each, every one of which crashed the
// image library's GIF decoder: each draws as a picture or as nothing.
TEST_F(SdlArtSizes, ADamagedPlayersPictureNeverCrashesTheDrawing) {
    sdl::ArtCache art(dir_.string());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PELLAM2_SOURCE_DIR "/tests/pictures/damaged")) {
        const auto tree = makePicture("palm", entry.path().string(), true);
        if (SDL_Surface* s = art.picture(*tree, 41, 41)) {
            EXPECT_EQ(s->w, 41) << entry.path();
        }
        ++files;
    }
    EXPECT_GE(files, 6);
    const auto palm = makePicture("palm", PELLAM2_SOURCE_DIR "/tests/pictures/palm.gif", true);
    SDL_Surface* drawn = art.picture(*palm, 64, 64);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(test::pixelAt(drawn, 0, 0) >> 24, 0u) << "transparent";
    EXPECT_EQ(test::pixelAt(drawn, 32, 60) >> 24, 0xFFu) << "the trunk";
}

// Art a player changed: numbers that overflow every float and a path of
// 50,000 points are drawn or count as missing, at once and without a crash.
TEST_F(SdlArtSizes, ArtWithHostileNumbersOrEndlessPathsDrawsOrIsMissing) {
    const std::string open = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">";
    auto gradient = [&](const std::string& y1) {
        return open + "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"" + y1 +
               "\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#c33\"/><stop offset=\"1\" "
               "stop-color=\"#33c\"/></linearGradient></defs><rect width=\"40\" height=\"30\" fill=\"url(#g)\"/></svg>";
    };
    std::string path = open + "<path fill=\"#3a3\" stroke=\"#000\" d=\"M0 0";
    for (int i = 0; i < 50000; ++i) path += " L" + std::to_string(i % 40) + " " + std::to_string((i * 7) % 30);
    path += "Z\"/></svg>";
    const std::pair<const char*, std::string> cases[] = {
        {"frmtest/huge", gradient("1e308")}, {"frmtest/over", gradient("1e39")}, {"frmtest/under", gradient("-1e39")},
        {"frmtest/path", path},
    };
    for (const auto& [key, text] : cases) std::ofstream(dir_ / ("art/" + std::string(key) + ".svg")) << text;
    sdl::ArtCache art(dir_.string());
    for (const auto& [key, text] : cases) {
        const auto start = std::chrono::steady_clock::now();
        if (SDL_Surface* s = art.art(key, 80, 60)) {
            EXPECT_EQ(s->w, 80) << key;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << key;
    }
}

// An unloaded screen's art is let go, and drawn anew from its file when the
// screen comes back; another screen's stays as it was drawn.
TEST_F(SdlArtSizes, AScreensArtIsForgottenWhenItIsUnloaded) {
    std::filesystem::create_directories(dir_ / "art/frmother");
    svg("frmtest/small", 40, 30);
    svg("frmother/small", 40, 30);
    sdl::ArtCache art(dir_.string());
    ASSERT_NE(art.art("frmtest/small", 20, 10), nullptr);
    ASSERT_NE(art.art("frmother/small", 20, 10), nullptr);
    for (const char* key : {"frmtest/small", "frmother/small"}) {
        std::string text = test::fileText(dir_ / ("art/" + std::string(key) + ".svg"));
        text.replace(text.find("#c33"), 4, "#33c");
        std::ofstream(dir_ / ("art/" + std::string(key) + ".svg")) << text;
    }
    art.forget("frmtest");
    EXPECT_EQ(test::pixelAt(art.art("frmtest/small", 20, 10), 10, 5) & 0xFFFFFF, 0x3333CCu) << "drawn anew";
    EXPECT_EQ(test::pixelAt(art.art("frmother/small", 20, 10), 10, 5) & 0xFFFFFF, 0xCC3333u) << "kept";
}

// A picture first needed only in part (one frame of a strip, a cloud at the
// frame's edge) is rasterised in that part alone, with the pixels the whole
// picture has there; a later need for more of it draws it whole.
TEST(SdlArtParts, APartHasTheWholePicturesPixelsAndMoreOfItDrawsItWhole) {
    struct Case {
        const char* key;
        int scale;
        SDL_Rect part;
    };
    const Case cases[] = {
        {"frmtitle/hero", 2, {0, 0, 78, 106}},      // the strip's first frame
        {"frmtitle/hero", 3, {117, 10, 117, 120}},  // the second, cut short
        {"frmtitle/cloud", 2, {0, 0, 8, 276}},      // the left edge, drifting in
        {"frmtitle/cloud", 1, {170, 40, 10, 98}},   // the right edge, drifting out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.scale));
        sdl::ArtCache parts(PELLAM2_SOURCE_DIR "/assets"), whole(PELLAM2_SOURCE_DIR "/assets");
        const auto size = parts.naturalSize(c.key);
        ASSERT_TRUE(size);
        const int w = size->first * c.scale, h = size->second * c.scale;
        const sdl::ArtPiece piece = parts.artShowing(c.key, w, h, c.part);
        ASSERT_NE(piece.surface, nullptr);
        // It holds the part, and little more.
        ASSERT_LE(piece.origin.x, c.part.x);
        ASSERT_LE(piece.origin.y, c.part.y);
        ASSERT_GE(piece.origin.x + piece.surface->w, c.part.x + c.part.w);
        ASSERT_GE(piece.origin.y + piece.surface->h, c.part.y + c.part.h);
        EXPECT_LE(piece.surface->w * piece.surface->h, (c.part.w + 4) * (c.part.h + 4));
        SDL_Surface* all = whole.art(c.key, w, h);
        ASSERT_NE(all, nullptr);
        int differing = 0;
        for (int y = 0; y < c.part.h; ++y)
            for (int x = 0; x < c.part.w; ++x) {
                const Uint32 a = test::pixelAt(piece.surface, c.part.x - piece.origin.x + x, c.part.y - piece.origin.y + y);
                const Uint32 b = test::pixelAt(all, c.part.x + x, c.part.y + y);
                for (int shift = 0; shift < 32; shift += 8)
                    if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 2) ++differing;
            }
        EXPECT_LE(differing * 1000, c.part.w * c.part.h * 4) << "no more than the rounding of an edge here and there";
        // The same part again is the piece already drawn; any more of it, the whole.
        EXPECT_EQ(parts.artShowing(c.key, w, h, c.part).surface, piece.surface);
        const sdl::ArtPiece more = parts.artShowing(c.key, w, h, {0, 0, w, h / 2});
        EXPECT_EQ(more.surface, parts.art(c.key, w, h));
        EXPECT_EQ(more.surface->w, w);
    }
}

TEST(SdlArtParts, OnlyASmallPartOfAnSvgThatFillsItsSizeIsCut) {
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="10 5 80 40"><rect/></svg>)";
    EXPECT_EQ(sdl::svgPart(square, 80, 40, {8, 4, 20, 10}),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="18 9 20 10"><rect/></svg>)");
    EXPECT_EQ(sdl::svgPart("<svg width='40' height='20'>", 40, 20, {0, 0, 10, 10}),
              "<svg width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">");
    // A document letterboxed in its size, or without one, is drawn whole.
    EXPECT_EQ(sdl::svgPart(R"(<svg width="40" height="20" viewBox="0 0 10 10">)", 40, 20, {0, 0, 10, 10}), std::nullopt);
    EXPECT_EQ(sdl::svgPart(R"(<svg viewBox="0 0 10 10">)", 10, 10, {0, 0, 5, 5}), std::nullopt);
    EXPECT_EQ(sdl::svgPart(R"(<svg width="40" height="20"/>)", 40, 20, {0, 0, 5, 5}), std::nullopt);
    EXPECT_EQ(sdl::svgPart(R"(<svg width="40" height="20">)", 40, 20, {0, 0, 0, 5}), std::nullopt);

    // Half the picture or more is not worth a raster of its own.
    sdl::ArtCache art(PELLAM2_SOURCE_DIR "/assets");
    const sdl::ArtPiece half = art.artShowing("frmtitle/tree", 52, 72, {0, 0, 26, 72});
    EXPECT_EQ(half.surface, art.art("frmtitle/tree", 52, 72));
    EXPECT_EQ(art.artShowing("frmtitle/tree", 52, 72, {60, 0, 10, 10}).surface, nullptr) << "nothing of it shown";
}

// A part of a strip is given only the frames it reaches: the rest would cost
// the rasteriser as much as the frames it shows.
TEST(SdlArtParts, APartOfAStripKeepsOnlyTheFramesItReaches) {
    const std::string head = R"svg(<svg width="30" height="10" viewBox="0 0 30 10"><g fill="red">)svg";
    const std::string one = R"svg(<g id="frame1"><g fill="blue"><rect width="9"/></g><circle r="1"/></g>)svg";
    const std::string two = R"svg(<g id="frame2" transform="translate(10,0)"><rect width="9"/><g fill="none"/></g>)svg";
    const std::string three = R"svg(<g id="frame3" transform="translate(20,0)"><rect width="9"/></g>)svg";
    const std::string strip = head + one + two + three + "</g></svg>";
    struct Case {
        SDL_Rect part;  // in pixels of the strip drawn at 60 x 20
        std::string kept;
    };
    const Case cases[] = {
        {{20, 0, 20, 20}, two},                // the second frame's slot alone
        {{16, 0, 10, 20}, one + two},          // across the first two
        {{0, 0, 60, 10}, one + two + three},   // all of it
        {{40, 5, 20, 5}, three},               // the last, cut short
    };
    for (const Case& c : cases) {
        const auto cut = sdl::svgPart(strip, 60, 20, c.part);
        ASSERT_TRUE(cut);
        const std::size_t body = cut->find("<g fill=\"red\">");
        ASSERT_NE(body, std::string::npos);
        EXPECT_EQ(cut->substr(body), "<g fill=\"red\">" + c.kept + "</g></svg>") << c.part.x << "," << c.part.w;
    }
    // A single frame, or frames not closed, are left as they are.
    const std::string unclosed = head + one + R"svg(<g id="frame2"><rect/></svg>)svg";
    EXPECT_NE(sdl::svgPart(unclosed, 60, 20, {40, 0, 10, 10})->find("frame1"), std::string::npos);
    const std::string single = head + one + "</g></svg>";
    EXPECT_NE(sdl::svgPart(single, 60, 20, {40, 0, 10, 10})->find("frame1"), std::string::npos);
}

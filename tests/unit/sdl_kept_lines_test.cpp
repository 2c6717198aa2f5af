// The first frame's text kept between runs: what comes back, what is dropped
// when a font file changes, and a font whose file fontconfig would now choose
// differently.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/sdl/drawing_libraries.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/kept_lines.h"
#include "sdl_pictures.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
// Checks the store of kept text answers by playing two runs over one temporary folder. A first
// KeptLines is filled, saved and destroyed, then a second opened on the same folder shows what
// survived. Between the two, tests change or remove a font file or rewrite the listing, so a font
// file's state has to be settled before the second store is built. The later fixture repeats this
// through Fonts with a real font, planting false answers in the listing to tell what was read back
// from what was worked out afresh.
class SdlKeptLines : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the name, so TearDown has to empty it for the next.
        dir_ = fs::temp_directory_path() / ("pellam2-kept-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fontA_ = write("a.ttf", "font a");
        fontB_ = write("b.ttf", "font b");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Replaces the file if it exists. The temporary stream closes at the end of its statement, so
    // the bytes are written out before the path is returned. The folder must already be there, as
    // a stream does not create one.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
        return (dir_ / name).string();
    }
    std::string kept() const { return (dir_ / "kept").string(); }
    std::string listing() const { return test::fileText(dir_ / "kept/lines.txt"); }
    fs::path dir_;
    std::string fontA_, fontB_;
};
}  // namespace

TEST_F(SdlKeptLines, WhatWasKeptComesBackAtTheNextStart) {
    const FaceKey a{fontA_, 22, 0};
    // Text may hold anything, the file's own separators too.
    const std::string odd = "tab\there\\ new\nline";
    {
        KeptLines lines(kept());
        lines.keepFile("MS Sans Serif|", fontA_);
        lines.keepSize(a, "Start A New Game...", {199, 26});
        // The listing separates fields with tabs and answers with newlines, so this text comes
        // back only if both are escaped; a bare newline would cut its record in two.
        lines.keepSize(a, odd, {50, 26});
        lines.keepLineHeight(a, 26);
        SDL_Surface* s = test::plainPicture(5, 3, 0xFF112233);
        lines.keepPicture(a, {0, 0, 0, 255}, "Start A New Game...", s);
        SDL_FreeSurface(s);
        lines.save();
    }
    KeptLines lines(kept());
    EXPECT_EQ(lines.file("MS Sans Serif|"), fontA_);
    EXPECT_EQ(lines.file("Arial|"), std::nullopt);
    auto size = lines.size(a, "Start A New Game...");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->x, 199);
    EXPECT_EQ(size->y, 26);
    EXPECT_TRUE(lines.size(a, odd));
    EXPECT_FALSE(lines.size(FaceKey{fontA_, 23, 0}, "Start A New Game...")) << "another size";
    EXPECT_EQ(lines.lineHeight(a), 26);
    // The caller owns the picture handed back and frees it.
    SDL_Surface* back = lines.picture(a, {0, 0, 0, 255}, "Start A New Game...");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 5);
    SDL_FreeSurface(back);
    EXPECT_EQ(lines.picture(a, {255, 0, 0, 255}, "Start A New Game..."), nullptr) << "another colour";
}

TEST_F(SdlKeptLines, AnswersAboutAFontFileThatChangedAreDropped) {
    const FaceKey a{fontA_, 22, 0}, b{fontB_, 22, 0};
    {
        KeptLines lines(kept());
        lines.keepFile("MS Sans Serif|", fontA_);
        lines.keepFile("Arial|", fontB_);
        lines.keepSize(a, "Exit", {40, 26});
        lines.keepSize(b, "Exit", {41, 26});
        lines.keepLineHeight(a, 26);
        SDL_Surface* s = test::plainPicture(5, 3, 0xFF112233);
        lines.keepPicture(a, {0, 0, 0, 255}, "Exit", s);
        SDL_FreeSurface(s);
        lines.save();
    }
    // The length changes as well, from 6 bytes to 23, so the difference does not rest on the
    // modification time alone.
    write("a.ttf", "font a, a newer version");
    KeptLines lines(kept());
    EXPECT_EQ(lines.file("MS Sans Serif|"), std::nullopt);
    EXPECT_FALSE(lines.size(a, "Exit"));
    EXPECT_EQ(lines.lineHeight(a), std::nullopt);
    EXPECT_EQ(lines.picture(a, {0, 0, 0, 255}, "Exit"), nullptr);
    EXPECT_EQ(lines.file("Arial|"), fontB_) << "the other file is as it was";
    EXPECT_TRUE(lines.size(b, "Exit"));

    fs::remove(fontB_);
    // A fresh store is needed here: lines was opened while the file still existed and has already
    // given its answer for it.
    EXPECT_EQ(KeptLines(kept()).file("Arial|"), std::nullopt) << "a file gone";
}

TEST_F(SdlKeptLines, ALineThatIsNotAnAnswerIsSkipped) {
    {
        KeptLines lines(kept());
        lines.keepSize({fontA_, 22, 0}, "Good", {40, 26});
        lines.save();
    }
    const std::string good = listing();
    // The first line with its newline, so that good.substr(header.size()) is the answers alone.
    const std::string header = good.substr(0, good.find('\n') + 1);
    const std::string a = fontA_;
    struct Case {
        const char* what;
        std::string text;
        // Whether the answer for "Good" survives. It is false where the header is wrong or absent,
        // which voids the whole listing, and in the unstamped case, whose text never contains that
        // answer.
        bool goodKept;
    };
    const Case cases[] = {
        {"another header", "pellam2 kept lines 0\n" + good.substr(header.size()), false},
        {"no header", good.substr(header.size()), false},
        {"too few fields", good + "size\t" + a + "\t22\t0\t40\n", true},
        {"a negative width", good + "size\t" + a + "\t22\t0\t-4\t26\tBad\n", true},
        {"an absurd height", good + "size\t" + a + "\t22\t0\t4\t99999999999\tBad\n", true},
        {"not a number", good + "height\t" + a + "\tx\t0\t26\n", true},
        {"an unknown kind", good + "glyph\t" + a + "\t22\t0\t26\n", true},
        {"an empty file name", good + "file\tMS Sans Serif|\t\n", true},
        {"a file never stamped", header + "file\tArial|\t" + fontB_ + "\n", false},
        {"half a line", good + "size\t" + a + "\t2", true},
    };
    for (const Case& c : cases) {
        // The save above created the kept folder, and each case overwrites the listing of the one
        // before.
        write("kept/lines.txt", c.text);
        KeptLines lines(kept());
        EXPECT_EQ(lines.size({fontA_, 22, 0}, "Good").has_value(), c.goodKept) << c.what;
        EXPECT_FALSE(lines.size({fontA_, 22, 0}, "Bad")) << c.what;
        EXPECT_EQ(lines.lineHeight({fontA_, 22, 0}), std::nullopt) << c.what;
        EXPECT_EQ(lines.file("Arial|"), std::nullopt) << c.what;
        EXPECT_EQ(lines.file("MS Sans Serif|"), std::nullopt) << c.what;
    }
}

namespace {
// The real fonts, as the desktop draws them.
class SdlKeptFonts : public SdlKeptLines {
protected:
    void SetUp() override {
        // The base comes first because it makes the folder the tests write to; the libraries are
        // started before the probe asks for a font. A skip here also skips the test body.
        SdlKeptLines::SetUp();
        startDrawingLibraries();
        Fonts probe;
        if (probe.fileFor(kSans).empty()) GTEST_SKIP() << "no font for MS Sans Serif on this machine";
    }
    // Rewrites what was kept, line by line.
    void edit(const std::function<std::string(const std::string&)>& change) const {
        // The listing is read into memory before write truncates it. The change is called for the
        // header and every other line too, so it must return unchanged what it does not mean to
        // alter.
        std::istringstream in(listing());
        std::string out, line;
        while (std::getline(in, line)) out += change(line) + "\n";
        write("kept/lines.txt", out);
    }
    static inline const engine::Font kSans{.name = "MS Sans Serif", .points = 8.25};
};
}  // namespace

TEST_F(SdlKeptFonts, TheNextStartMeasuresItsLinesAsTheLastOneKeptThem) {
    SDL_Point measured{};
    {
        Fonts fonts(kept());
        fonts.keepLines(true);
        // Nothing is kept yet, so this is a true measurement, the reference for the run with
        // keeping turned off.
        measured = fonts.measure(kSans, 2, "Start A New Game...");
        ASSERT_NE(fonts.render(kSans, 2, "Start A New Game...", {0, 0, 0, 255}), nullptr);
        EXPECT_FALSE(fonts.confirmFiles());
    }
    // Proof that it is read back: the kept width, made wider.
    edit([](const std::string& line) {
        if (line.rfind("size\t", 0) != 0) return line;
        std::string l = line;
        // Finds the fields from the right, where the text is last: a line ending in 0, 199, 26,
        // text has w at the tab before 199 and h at the tab before 26, and becomes 0, 999, 26,
        // text. This relies on the text holding no bare tab.
        const auto text = l.rfind('\t'), h = l.rfind('\t', text - 1), w = l.rfind('\t', h - 1);
        return l.substr(0, w + 1) + "999" + l.substr(h);
    });
    // With keeping on, the planted 999 must come back; with it off, the same listing must be
    // ignored and the true width returned.
    for (const bool keeping : {true, false}) {
        Fonts fonts(kept());
        fonts.keepLines(keeping);
        EXPECT_EQ(fonts.measure(kSans, 2, "Start A New Game...").x, keeping ? 999 : measured.x) << keeping;
        EXPECT_EQ(fonts.measure(kSans, 2, "Exit Pellam2!").x > 0, true) << "not kept: measured";
    }
}

TEST_F(SdlKeptFonts, AFontFileFontconfigNoLongerChoosesIsForgottenOnceTheFrameShows) {
    std::string real;
    {
        Fonts fonts(kept());
        fonts.keepLines(true);
        real = fonts.fileFor(kSans);
        // Leaves a size recorded under the real file as well, so that more than the choice of font
        // has to be forgotten later.
        fonts.measure(kSans, 2, "Exit Pellam2!");
        fonts.confirmFiles();
    }
    // As if the last run had found another file: a copy of the font.
    const std::string copy = (dir_ / "copy.ttf").string();
    fs::copy_file(real, copy);
    edit([&](std::string line) {
        // Each search starts again from the beginning of the line, so the loop ends only because
        // the copy's path does not contain the real one.
        for (std::size_t at; (at = line.find(real)) != std::string::npos;) line.replace(at, real.size(), copy);
        // The copy needs a stamp of its own. With the old file's stamp it would count as changed
        // and be dropped on opening, before confirmFiles had anything to correct.
        if (line.rfind("font\t", 0) == 0) line = "font\t" + copy + "\t" + fileStamp(copy);
        return line;
    });
    Fonts fonts(kept());
    fonts.keepLines(true);
    EXPECT_EQ(fonts.fileFor(kSans), copy) << "taken from the last run";
    EXPECT_TRUE(fonts.confirmFiles()) << "the frame is drawn again";
    EXPECT_EQ(fonts.fileFor(kSans), real);
    // Read while fonts is still alive, so the corrected listing must already be on disk.
    EXPECT_EQ(listing().find(copy), std::string::npos) << "nothing about the old file is kept";
}

// The fonts the screens name: opened from the files of the font packages
// the game depends on, which must be the files fontconfig itself would
// choose; a family with no packaged file is still found through fontconfig.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/fonts.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
bool fontPackagesInstalled() {
    return !packagedFile("Liberation Sans", false, false).empty() && !packagedFile("DejaVu Sans", true, false).empty();
}
}  // namespace

TEST(SdlFonts, EachPackagedFileIsTheOneFontconfigChoosesForItsFamilyAndStyle) {
    int checked = 0;
    for (const PackagedFont& f : packagedFonts()) {
        std::error_code ec;
        if (!fs::is_regular_file(f.file, ec)) continue;  // a package not installed here
        EXPECT_EQ(fontconfigFile(f.family, f.bold, f.italic), f.file)
            << f.family << (f.bold ? " bold" : "") << (f.italic ? " italic" : "");
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no font package of the game is installed";
}

TEST(SdlFonts, EachScreenFontComesToItsFamilysFileInTheStyleAsked) {
    if (!fontPackagesInstalled()) GTEST_SKIP() << "fonts-liberation2 or fonts-dejavu-core is missing";
    struct Case {
        engine::Font font;
        const char* file;  // in the font packages' folders
    };
    const Case cases[] = {
        {{.name = "MS Sans Serif", .points = 8.25}, "LiberationSans-Regular.ttf"},
        {{.name = "MS Sans Serif", .points = 8.25, .bold = true}, "LiberationSans-Bold.ttf"},
        {{.name = "ms sans serif", .points = 10}, "LiberationSans-Regular.ttf"},  // as a screen may spell it
        {{.name = "Arial MT Black", .points = 48}, "LiberationSans-Bold.ttf"},    // bold whatever is asked
        {{.name = "Arial Rounded MT Bold", .points = 14.25}, "DejaVuSans-Bold.ttf"},
        {{.name = "Times New Roman", .points = 12, .italic = true}, "LiberationSerif-Italic.ttf"},
        {{.name = "Courier New", .points = 10, .bold = true}, "LiberationMono-Bold.ttf"},
    };
    Fonts fonts;
    for (const Case& c : cases) {
        const std::string file = fonts.fileFor(c.font);
        EXPECT_EQ(fs::path(file).filename(), c.file) << c.font.name << (c.font.bold ? " bold" : "");
    }
}

TEST(SdlFonts, AFamilyWithNoPackagedFileIsFoundThroughFontconfig) {
    const std::string sans = fontconfigFile("sans-serif", false, false);
    if (sans.empty()) GTEST_SKIP() << "no font installed at all";
    Fonts fonts;
    // Not in the table: the name itself, then fontconfig's sans-serif.
    EXPECT_EQ(fonts.fileFor({.name = "No Such Family Anywhere", .points = 10}), sans);
}

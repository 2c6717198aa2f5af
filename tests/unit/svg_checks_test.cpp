// What an SVG may hold before the rasteriser sees it: every picture of the
// game's art passes, and numbers or transforms that would overflow it, or
// more numbers than it can draw in good time, do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/common/svg_checks.h"

using pellam::platform::svgWithinLimits;

namespace {
// The viewBox has the same size as the picture, so the outer element adds no scaling and the inner
// text alone decides the result.
std::string svg(const std::string& inside) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">" + inside +
           "</svg>";
}
// y1 goes in as raw text so that spellings such as 0e99999 reach the check unparsed. The gradient
// has no stops at all, which is accepted, so only the number is under test.
std::string gradientAt(const std::string& y1) {
    return svg("<linearGradient id=\"shade\" x1=\"0\" y1=\"" + y1 + "\" x2=\"0\" y2=\"1\"/><rect fill=\"url(#shade)\"/>");
}
// The path holds 2 + 2 * points numbers: 9982 for 4990 points and 100002 for 50000. Coordinates
// wrap at 40 and 30 to stay inside the picture, leaving their number as the only thing that can be
// refused.
std::string pathOf(int points) {
    std::string d = "M0 0";
    for (int i = 0; i < points; ++i) d += " L" + std::to_string(i % 40) + " " + std::to_string(i % 30);
    return svg("<path d=\"" + d + "\"/>");
}
// Nested transforms multiply. Three levels of scale(100) stretch by 1000000, though each level
// alone is modest, so a check of single transforms would miss it.
std::string nested(const std::string& transform, int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) open += "<g transform=\"" + transform + "\">", close += "</g>";
    return svg(open + "<rect width=\"1\" height=\"1\"/>" + close);
}
}  // namespace

TEST(SvgLimits, EveryPictureOfTheGamesArtPasses) {
    int pictures = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(PELLAM2_SOURCE_DIR "/assets/art")) {
        if (e.path().extension() != ".svg") continue;
        std::ifstream in(e.path());
        // The extra brackets round the first iterator keep this from being parsed as a function
        // declaration. Stream buffer iterators also keep the white space that >> would skip.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(svgWithinLimits(text)) << e.path();
        ++pictures;
    }
    // Without a lower bound, an empty art folder would pass with nothing checked.
    EXPECT_GT(pictures, 200);
}

// 1e39 fits a double but not a float, whose largest value is about 3.4e38, so parsing as a double
// is not enough. The number 0e99999 is refused for its exponent although it equals zero. Malformed
// transforms are refused as well, whatever their effect would be.
TEST(SvgLimits, NumbersAndTransformsThatWouldOverflowAreRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"a gradient at 1e308", gradientAt("1e308")},
        {"a gradient at 1e39", gradientAt("1e39")},
        {"a gradient at -1e39", gradientAt("-1e39")},
        {"nought to an endless power", gradientAt("0e99999")},
        {"more digits than a double holds", gradientAt("1000000000000000000000000000000000000000")},
        {"past the largest", gradientAt("100001")},
        {"below the smallest", gradientAt("0.0001")},
        {"a viewBox of a speck", "<svg width=\"40\" height=\"30\" viewBox=\"0 0 1e-9 1e-9\"></svg>"},
        {"a path of 50,000 points", pathOf(50000)},
        {"scales nested past the stretch", nested("scale(100)", 3)},
        {"a matrix that stretches", nested("matrix(20000 0 0 1 0 0)", 1)},
        {"a skew near a right angle", nested("skewX(89.999)", 1)},
        {"a turn of no angle", nested("rotate()", 1)},
        {"a turn without its brackets", nested("rotate 0 24 24)", 1)},
        {"a turn about half a centre", nested("rotate(45 1)", 1)},
        {"a turn about a centre of a lone sign", nested("rotate(- 5)", 1)},
        {"a shift of nothing", nested("translate ( )", 1)},
        {"a matrix of two numbers", nested("matrix(1 2)", 1)},
        {"a skew of nothing", nested("skewY()", 1)},
        {"a scale spaced from its numbers", nested("scale (100)", 3)},
        {"a gradient of one stop", svg("<radialGradient id=\"h\"><stop offset=\"0\"/></radialGradient>")},
        {"a second stop hidden in a comment",
         svg("<linearGradient id=\"h\"><stop offset=\"0\"/><!-- <stop offset=\"1\"/> --></linearGradient>")},
        {"one stop given after the gradient closed",
         svg("<linearGradient id=\"h\"/><rect fill=\"url(#h)\"/>< stop offset=\"1\"/>")},
    };
    for (const auto& [what, text] : cases) EXPECT_FALSE(svgWithinLimits(text)) << what;
}

// These are the near neighbours of the refused cases. Four levels of scale(10) stretch by 10000
// and pass, while a matrix of 20000 does not. A mirror's -1 stretches nothing, turns and shifts do
// not add up to a stretch, and 1e3e99 inside a colour must not be read as a number.
TEST(SvgLimits, OrdinaryPicturesPass) {
    const std::pair<const char*, std::string> cases[] = {
        {"a gradient", gradientAt("0.5")},
        {"a gradient of two stops, and one that borrows them",
         svg("<linearGradient id=\"h\"><stop offset=\"0\"/><stop offset=\"1\"/></linearGradient>"
             "<linearGradient id=\"k\" href=\"#h\" x2=\"1\"/>")},
        {"colours and references with digits and e", svg("<rect fill=\"#1e3e99\" stroke=\"url(#e5e5e5)\"/>")},
        {"a path at the most numbers", pathOf(4990)},
        {"turns and shifts, any number of them", nested("rotate(45 20 15) translate(-300 2000)", 40)},
        {"scales that stay within the stretch", nested("scale(10)", 4)},
        {"a mirror", nested("matrix(-1 0 0 1 48 0)", 1)},
        {"small exponents", gradientAt("2.5e2")},
    };
    for (const auto& [what, text] : cases) EXPECT_TRUE(svgWithinLimits(text)) << what;
}

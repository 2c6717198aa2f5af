#include "platform/common/svg_checks.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace pellam::platform {

namespace {

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A number as the rasteriser reads one: digits, a fraction, an exponent.
// Its text is parsed whole here, so that an exponent the rasteriser would
// raise 10 to (0e99999 is 0 times infinity to it) is seen.
struct Number {
    double value = 0;
    std::size_t end = 0;
    bool sane = true;
};

Number readNumber(std::string_view text, std::size_t at) {
    Number n;
    std::size_t i = at;
    while (i < text.size() && digit(text[i])) ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && digit(text[i])) ++i;
    }
    const std::size_t mantissaEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t digitsFrom = j;
        while (j < text.size() && digit(text[j])) ++j;
        if (j > digitsFrom) {
            // Past two digits of exponent no number of these limits is written.
            if (j - digitsFrom > 2) n.sane = false;
            i = j;
        }
    }
    n.end = i;
    if (mantissaEnd - at > 24) n.sane = false;  // more digits than a double holds
    const std::string token(text.substr(at, i - at));
    n.value = std::strtod(token.c_str(), nullptr);
    return n;
}

bool withinSize(double v) {
    const double a = std::fabs(v);
    return a == 0 || (a >= kSmallestSvgNumber && a <= kLargestSvgNumber);
}

// The arguments of a transform function, between `open` and `close`, read
// as the rasteriser reads them: a number starts at a sign, a point or a
// digit, and one of no digits ("-") counts as 0.
std::vector<double> arguments(std::string_view text, std::size_t open, std::size_t close) {
    std::vector<double> out;
    for (std::size_t i = open + 1; i < close;) {
        const char c = text[i];
        if (!(digit(c) || c == '-' || c == '+' || c == '.')) {
            ++i;
            continue;
        }
        const std::size_t from = i;
        if (c == '-' || c == '+') ++i;
        const bool negative = c == '-';
        double value = 0;
        if (i < close && (digit(text[i]) || text[i] == '.')) {
            const Number n = readNumber(text, i);
            value = n.sane ? n.value : kLargestSvgNumber * 10;
            i = std::max(n.end, i + 1);
        }
        out.push_back(negative ? -value : value);
        if (i == from) ++i;
    }
    return out;
}

// A transform function the rasteriser knows: its name (it looks for the
// '(' after it, blanks or not), the fewest arguments it reads without
// reading past what was given, and the counts it must not be given.
struct TransformKind {
    std::string_view name;
    std::size_t fewest;
    std::size_t notThisMany;  // rotate reads a centre only when given both of it
    int stretch;              // 0 none (turns and shifts), 1 scale, 2 matrix, 3 skew
};
constexpr TransformKind kTransforms[] = {
    {"matrix", 6, 0, 2}, {"translate", 1, 0, 0}, {"scale", 1, 0, 1},
    {"rotate", 1, 2, 0}, {"skewX", 1, 0, 3},     {"skewY", 1, 0, 3},
};

// How much the transform function named at `at` may stretch a picture
// (infinite when its arguments are too few for it, or it has no brackets);
// nullopt when no function is named there.
std::optional<double> stretchAt(std::string_view text, std::size_t at) {
    for (const TransformKind& k : kTransforms) {
        if (text.substr(at, k.name.size()) != k.name) continue;
        const std::size_t open = text.find('(', at + k.name.size());
        const std::size_t close = open == std::string_view::npos ? open : text.find(')', open);
        // Without its brackets the rasteriser still turns, shifts or
        // scales by whatever its arguments held before.
        if (close == std::string_view::npos) return HUGE_VAL;
        const std::vector<double> a = arguments(text, open, close);
        if (a.size() < k.fewest || (k.notThisMany && a.size() == k.notThisMany)) return HUGE_VAL;
        double stretch = 1;
        if (k.stretch == 1)
            for (std::size_t i = 0; i < a.size() && i < 2; ++i) stretch = std::max(stretch, std::fabs(a[i]));
        else if (k.stretch == 2)
            for (std::size_t i = 0; i < 4; ++i) stretch += std::fabs(a[i]);
        else if (k.stretch == 3)
            stretch += std::fabs(std::tan(a[0] * 3.14159265358979323846 / 180));
        return std::isfinite(stretch) ? stretch : HUGE_VAL;
    }
    return std::nullopt;
}

// The rasteriser reads a gradient of a single stop as if it had 256 (past
// the end of its stops). It reads tags as from '<' to the next '>' with no
// regard for quotes or comments, and gives every stop to the gradient opened
// last, closed or not: so are they counted here.
bool everyGradientHasNoneOrTwoStops(std::string_view text) {
    std::vector<int> stops;  // per gradient, in order
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open)) {
        const std::size_t close = text.find('>', open + 1);
        std::string_view tag = text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        std::size_t i = 0;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        std::size_t end = i;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '/') ++end;
        const std::string_view name = tag.substr(i, end - i);
        if (name == "linearGradient" || name == "radialGradient")
            stops.push_back(0);
        else if (name == "stop" && !stops.empty())
            ++stops.back();
        if (close == std::string_view::npos) break;
        open = close + 1;
    }
    for (int n : stops)
        if (n == 1) return false;
    return true;
}

}  // namespace

bool svgWithinLimits(std::string_view text) {
    if (!everyGradientHasNoneOrTwoStops(text)) return false;
    std::size_t numbers = 0;
    double stretch = 1;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '#') {  // a colour or a reference: hex digits, not a number
            ++i;
            while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) ++i;
            continue;
        }
        if (digit(c) || (c == '.' && i + 1 < text.size() && digit(text[i + 1]))) {
            const Number n = readNumber(text, i);
            if (!n.sane || !withinSize(n.value) || ++numbers > kMostSvgNumbers) return false;
            i = n.end;
            continue;
        }
        if (c != 'm' && c != 't' && c != 's' && c != 'r') {  // no transform's name starts here
            ++i;
            continue;
        }
        if (const auto s = stretchAt(text, i)) {
            stretch *= *s;
            if (!(stretch <= kMostSvgStretch)) return false;
        }
        ++i;
    }
    return true;
}

}  // namespace pellam::platform

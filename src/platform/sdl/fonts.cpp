/*
 * Turns a screen's font request into a font file, then an open face, then a measured size or a
 * drawn line. A name passes through fileFor and lookUp to the mapping table, and from there family
 * by family to the packaged paths and fontconfig; open adds the pixel size, and render and measure
 * build on it. Each stage has a cache of its own. Failed file lookups and failed opens are
 * remembered as well, so one Fonts object does not notice a font installed later. It owns the
 * faces and surfaces and releases them before SDL2_ttf stops.
 */
#include "platform/sdl/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

namespace pellam::sdl {

// lookUp compares these names whole and without regard to case, so "Arial" does not catch "Arial
// MT Black". Rows marked bold force the bold file even when the screen asks for a regular one.
const std::vector<FontMapping>& fontMappings() {
    // Keep in step with docs/fonts.md.
    static const std::vector<FontMapping> table = {
        {.gameName = "MS Sans Serif", .families = {"Liberation Sans", "DejaVu Sans"}},
        {.gameName = "Arial MT Black", .families = {"Liberation Sans", "DejaVu Sans"}, .bold = true},
        {.gameName = "Arial Rounded MT Bold", .families = {"DejaVu Sans", "Liberation Sans"}, .bold = true},
        {.gameName = "Arial", .families = {"Liberation Sans", "DejaVu Sans"}},
        {.gameName = "Times New Roman", .families = {"Liberation Serif", "DejaVu Serif"}},
        {.gameName = "Courier New", .families = {"Liberation Mono", "DejaVu Sans Mono"}},
        {.gameName = "Courier", .families = {"Liberation Mono", "DejaVu Sans Mono"}},
    };
    return table;
}

const std::vector<PackagedFont>& packagedFonts() {
    // Keep in step with docs/fonts.md and the packages in scripts/packages.txt.
    static const std::string liberation = "/usr/share/fonts/truetype/liberation2/";
    static const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    static const std::vector<PackagedFont> table = {
        {.family = "Liberation Sans", .file = liberation + "LiberationSans-Regular.ttf"},
        {.family = "Liberation Sans", .bold = true, .file = liberation + "LiberationSans-Bold.ttf"},
        {.family = "Liberation Sans", .italic = true, .file = liberation + "LiberationSans-Italic.ttf"},
        {.family = "Liberation Sans", .bold = true, .italic = true, .file = liberation + "LiberationSans-BoldItalic.ttf"},
        {.family = "Liberation Serif", .file = liberation + "LiberationSerif-Regular.ttf"},
        {.family = "Liberation Serif", .bold = true, .file = liberation + "LiberationSerif-Bold.ttf"},
        {.family = "Liberation Serif", .italic = true, .file = liberation + "LiberationSerif-Italic.ttf"},
        {.family = "Liberation Serif", .bold = true, .italic = true, .file = liberation + "LiberationSerif-BoldItalic.ttf"},
        {.family = "Liberation Mono", .file = liberation + "LiberationMono-Regular.ttf"},
        {.family = "Liberation Mono", .bold = true, .file = liberation + "LiberationMono-Bold.ttf"},
        {.family = "Liberation Mono", .italic = true, .file = liberation + "LiberationMono-Italic.ttf"},
        {.family = "Liberation Mono", .bold = true, .italic = true, .file = liberation + "LiberationMono-BoldItalic.ttf"},
        {.family = "DejaVu Sans", .file = dejavu + "DejaVuSans.ttf"},
        {.family = "DejaVu Sans", .bold = true, .file = dejavu + "DejaVuSans-Bold.ttf"},
        {.family = "DejaVu Serif", .file = dejavu + "DejaVuSerif.ttf"},
        {.family = "DejaVu Serif", .bold = true, .file = dejavu + "DejaVuSerif-Bold.ttf"},
        {.family = "DejaVu Sans Mono", .file = dejavu + "DejaVuSansMono.ttf"},
        {.family = "DejaVu Sans Mono", .bold = true, .file = dejavu + "DejaVuSansMono-Bold.ttf"},
    };
    return table;
}

// Only the exact style counts: "DejaVu Sans" italic has no row, so it gives "" and the caller
// turns to fontconfig. The error_code overload makes an unreadable path count as not installed
// instead of throwing.
std::string packagedFile(std::string_view family, bool bold, bool italic) {
    for (const PackagedFont& f : packagedFonts()) {
        if (f.family != family || f.bold != bold || f.italic != italic) continue;
        std::error_code ec;
        return std::filesystem::is_regular_file(f.file, ec) ? f.file : "";
    }
    return "";
}

// 8.25 pt gives 11 px at scale 1 and 22 px at scale 2. The lower bound of 1 keeps tiny scales from
// asking for a face of size 0.
int fontPixelSize(const engine::Font& font, double scale) {
    return std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0 * scale)));
}

namespace {

constexpr int kLargestHintedSize = 19;  // pixels: 14.25 pt at the normal scale

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Underline is left out because it does not change which file is used; render adds it to its own
// key. Bold italic Arial gives "Arial|bi".
std::string fontKey(const engine::Font& f) {
    return f.name + (f.bold ? "|b" : "|") + (f.italic ? "i" : "");
}

}  // namespace

std::string fontconfigFile(std::string_view family, bool bold, bool italic) {
    FcInit();  // reads the font configuration the first time
    FcPattern* pattern = FcPatternCreate();
    std::string fam(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: they apply the configured aliases and fill in
    // the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* got = nullptr;
        FcChar8* path = nullptr;
        bool sameFamily = false;
        // FcFontMatch answers with the nearest font even when the family is absent, so the name
        // has to be checked. A font may carry several family names, and one equal to the request
        // is enough.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &got) == FcResultMatch; ++i)
            if (lower(reinterpret_cast<const char*>(got)) == lower(family)) sameFamily = true;
        // "sans-serif" and friends are fontconfig aliases: any answer will do.
        if (family == "sans-serif" || family == "serif" || family == "monospace") sameFamily = true;
        // The path belongs to the match, so it is copied into the string before the match is
        // destroyed.
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The style is a bit set: bold 1, italic 2, underline 4, so bold underlined text has style 5.
// Colour is absent because it does not affect the size.
TextMetricCache::Key TextMetricCache::keyOf(const engine::Font& font, int pixelSize, const std::string& text) {
    const unsigned style = (font.bold ? 1u : 0u) | (font.italic ? 2u : 0u) | (font.underline ? 4u : 0u);
    return {font.name, pixelSize, style, text};
}

std::size_t TextMetricCache::Hash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= std::hash<std::string>{}(k.fontName) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.pixelSize) << 3 | k.style;
    return h;
}

// The default capacity of 4096 gives generations of 2048. A capacity of 0 or 1 still gets one
// entry per generation, so capacity() then reports 2.
TextMetricCache::TextMetricCache(std::size_t capacity) : half_(std::max<std::size_t>(1, capacity / 2)) {}

SDL_Point TextMetricCache::get(const Key& key, const std::function<SDL_Point()>& measure) {
    if (auto it = newer_.find(key); it != newer_.end()) return it->second;
    SDL_Point size;
    if (auto it = older_.find(key); it != older_.end()) {
        size = it->second;
        // The entry is taken out here and put into the newer generation below, so no key sits in
        // both maps and size() counts it once.
        older_.erase(it);
    } else {
        size = measure();
    }
    // A full newer generation replaces the older one, dropping whatever was not asked for since
    // the last turnover. The clear is needed because a moved-from map is only guaranteed to be in
    // some valid state.
    if (newer_.size() >= half_) {
        older_ = std::move(newer_);
        newer_.clear();
    }
    newer_.emplace(key, size);
    return size;
}

Fonts::Fonts() : started_(TTF_Init() == 0) {}

// Faces must be closed while SDL2_ttf is still running, hence TTF_Quit last. Failed opens are
// stored as null and skipped.
Fonts::~Fonts() {
    freeRendered();
    for (auto& [k, f] : open_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

// First of two caches: this one goes by the game's font name, while matched_ in lookUp goes by the
// resolved families and style.
std::string Fonts::fileFor(const engine::Font& font) {
    const std::string key = fontKey(font);
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    return files_[key] = lookUp(font);
}

// Game fonts that come to the same families and style ("MS Sans Serif"
// bold, "Arial MT Black") are looked up once.
std::string Fonts::lookUp(const engine::Font& font) {
    std::vector<std::string_view> families;
    bool bold = font.bold;
    for (const FontMapping& m : fontMappings()) {
        if (lower(m.gameName) == lower(font.name)) {
            families = m.families;
            bold = bold || m.bold;
        }
    }
    // A name not in the table is tried as it is, then a plain sans.
    if (families.empty()) families.push_back(font.name);
    // This alias ends every list. fontconfigFile accepts whatever font answers it, so the result
    // is "" only when fontconfig offers no file at all.
    families.push_back("sans-serif");
    // Bold "MS Sans Serif" and plain "Arial MT Black" both give "b|Liberation Sans|DejaVu
    // Sans|sans-serif", and so share one entry.
    std::string asked = std::string(bold ? "b" : "") + (font.italic ? "i" : "");
    for (std::string_view fam : families) asked.append("|").append(fam);
    if (auto it = matched_.find(asked); it != matched_.end()) return it->second;
    // Both sources are tried for a family before the next family gets its turn, so the table's
    // order of preference outranks where a file comes from.
    for (std::string_view fam : families) {
        std::string file = packagedFile(fam, bold, font.italic);
        if (file.empty()) file = fontconfigFile(fam, bold, font.italic);
        if (!file.empty()) return matched_[asked] = file;
    }
    return matched_[asked] = "";
}

// Every surface pointer handed out by render is invalid after this.
void Fonts::freeRendered() {
    for (auto& [k, s] : rendered_) SDL_FreeSurface(s);
    rendered_.clear();
}

// Bold and italic are already in the chosen file; only underline is left for SDL2_ttf to add.
// Underlined and plain text therefore use separate open faces, and neither has to switch style.
FaceKey Fonts::faceOf(const engine::Font& font, int pixelSize) {
    return {fileFor(font), pixelSize, font.underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL};
}

TTF_Font* Fonts::open(const engine::Font& font, int pixelSize) {
    const FaceKey face = faceOf(font, pixelSize);
    if (face.file.empty() || !started_) return nullptr;
    if (auto it = open_.find(face); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(face.file.c_str(), pixelSize);
    if (f) {
        TTF_SetFontStyle(f, face.style);
        // Hinting evens out text a few pixels high; above kLargestHintedSize
        // it changes nothing one can see, and it costs each face a scan of
        // its glyphs before its first line.
        TTF_SetFontHinting(f, pixelSize <= kLargestHintedSize ? TTF_HINTING_LIGHT : TTF_HINTING_NONE);
    }
    // A null result is stored too, so a file that will not open is tried once per size and style,
    // not on every draw.
    open_[face] = f;
    return f;
}

SDL_Surface* Fonts::render(const engine::Font& font, double scale, const std::string& text, SDL_Color color) {
    if (text.empty()) return nullptr;
    const int size = fontPixelSize(font, scale);
    // Everything that alters the pixels is part of the key, alpha included. The size is the
    // rounded one, so nearby scales that come to the same pixel size share a surface.
    std::string key = fontKey(font) + (font.underline ? "u" : "") + "|" + std::to_string(size) + "|" +
                      std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + "," +
                      std::to_string(color.a) + "|" + text;
    if (auto it = rendered_.find(key); it != rendered_.end()) return it->second;
    SDL_Surface* s = drawLine(font, size, text, color);
    if (!s) return nullptr;
    // Changing labels (money, counters) would grow the cache without end.
    if (rendered_.size() > 2000) freeRendered();
    // Stored after the possible purge, so the line just drawn survives it. Surfaces from earlier
    // calls may not, so callers should not keep the pointer across another render.
    rendered_[key] = s;
    return s;
}

// The result is ARGB8888 with alpha blending set, or null on failure. The caller takes ownership;
// render hands it to the cache.
SDL_Surface* Fonts::drawLine(const engine::Font& font, int pixelSize, const std::string& text, SDL_Color color) {
    TTF_Font* f = open(font, pixelSize);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), color);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* raw = s;
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
    }
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

// Without a usable face the size is estimated at half the pixel size per byte: 10 bytes at 11 px
// give 55 by 11. Empty text is 0 wide but keeps a full line's height, so empty labels still take
// up a row.
SDL_Point Fonts::measure(const engine::Font& font, double scale, const std::string& text) {
    const int size = fontPixelSize(font, scale);
    return metrics_.get(TextMetricCache::keyOf(font, size, text), [&]() -> SDL_Point {
        TTF_Font* f = open(font, size);
        if (!f) return {static_cast<int>(text.size()) * size / 2, size};
        int w = 0, h = 0;
        if (text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
            w = 0;
            h = TTF_FontLineSkip(f);
        }
        return SDL_Point{w, std::max(h, TTF_FontLineSkip(f))};
    });
}

// Without a face, a quarter is added to the pixel size, so 11 px gives a line of 13.
int Fonts::lineHeight(const engine::Font& font, double scale) {
    const int size = fontPixelSize(font, scale);
    TTF_Font* f = open(font, size);
    return f ? TTF_FontLineSkip(f) : size + size / 4;
}

}  // namespace pellam::sdl

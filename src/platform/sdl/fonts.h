#pragma once
// Text for the desktop window. The screens name their fonts ("MS Sans
// Serif", "Arial MT Black", ...); a mapping table turns each name into font
// families that a Debian desktop has, opened from their packages or found
// through fontconfig, and drawn with SDL2_ttf at the size the text is drawn
// at, so it stays crisp at every scale. The table is documented in
// docs/fonts.md.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/controls.h"

namespace pellam::sdl {

// One row of the font mapping table.
struct FontMapping {
    std::string_view gameName;                // as the screens write it
    std::vector<std::string_view> families;   // tried in order
    bool bold = false;                        // the face is bold whatever the screen asks
};
const std::vector<FontMapping>& fontMappings();

// Where the font packages the game depends on put a family's file in one
// style. Opened straight from there, the first frame need not wait for
// fontconfig to read the whole font configuration (some 3 ms at every
// start); a family or style not found there is looked up through fontconfig.
struct PackagedFont {
    std::string_view family;
    bool bold = false;
    bool italic = false;
    std::string file;
};
const std::vector<PackagedFont>& packagedFonts();
// The packaged file of the family in that style, when it is installed ("" otherwise).
std::string packagedFile(std::string_view family, bool bold, bool italic);
// The file fontconfig has for the family in that style, with the whole font
// configuration read; "" when it has no such family (it would otherwise
// offer its default font). "sans-serif" and the other aliases take any.
std::string fontconfigFile(std::string_view family, bool bold, bool italic);

// Pixel size of a font at a drawing scale: 1 pt is 96/72 px at 1x.
int fontPixelSize(const engine::Font& font, double scale);

// Sizes of lines of text already measured, per font, pixel size and text:
// the status strip asks for the same caption every tick, and shaping it
// again each time is most of what an idle game costs. Bounded: two
// generations of at most capacity/2 entries each; a lookup brings an entry
// of the older one forward, and when the newer is full the older is dropped.
// Captions that keep changing (money, counters) cannot grow it without end.
class TextMetricCache {
public:
    struct Key {
        std::string fontName;
        int pixelSize = 0;
        unsigned style = 0;  // bold, italic, underline
        std::string text;
        friend bool operator==(const Key&, const Key&) = default;
    };
    static Key keyOf(const engine::Font& font, int pixelSize, const std::string& text);

    explicit TextMetricCache(std::size_t capacity = 4096);
    // The size for the key, measured by `measure` only when not yet known.
    SDL_Point get(const Key& key, const std::function<SDL_Point()>& measure);
    std::size_t size() const { return newer_.size() + older_.size(); }
    std::size_t capacity() const { return 2 * half_; }

private:
    struct Hash {
        std::size_t operator()(const Key& k) const;
    };
    using Map = std::unordered_map<Key, SDL_Point, Hash>;
    std::size_t half_;
    Map newer_, older_;
};

// An open face: the font file, its pixel size and its TTF style.
struct FaceKey {
    std::string file;
    int pixelSize = 0;
    int style = 0;
    auto operator<=>(const FaceKey&) const = default;
};

class Fonts {
public:
    // Starts SDL2_ttf for as long as it lives (its start is counted).
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The file of a game font: from its family's package, or as fontconfig finds it ("" when none).
    std::string fileFor(const engine::Font& font);
    // An open font at this pixel size, or nullptr when no font file is usable.
    TTF_Font* open(const engine::Font& font, int pixelSize);

    // The text drawn at `scale` (owned by the cache; nullptr for empty text
    // or no font). One line: line breaks are the caller's business.
    SDL_Surface* render(const engine::Font& font, double scale, const std::string& text, SDL_Color color);
    // Width and height in device pixels of one line at `scale`.
    SDL_Point measure(const engine::Font& font, double scale, const std::string& text);
    int lineHeight(const engine::Font& font, double scale);
    // Forgets the lines drawn so far (a screen was unloaded); sizes stay known.
    void forgetLines() { freeRendered(); }

private:
    std::string lookUp(const engine::Font& font);
    FaceKey faceOf(const engine::Font& font, int pixelSize);
    SDL_Surface* drawLine(const engine::Font& font, int pixelSize, const std::string& text, SDL_Color color);
    void freeRendered();

    bool started_;
    std::map<std::string, std::string> files_;     // game font key -> file
    std::map<std::string, std::string> matched_;   // families and style asked -> file
    std::map<FaceKey, TTF_Font*> open_;
    std::map<std::string, SDL_Surface*> rendered_;  // rendered lines
    TextMetricCache metrics_;
};

}  // namespace pellam::sdl

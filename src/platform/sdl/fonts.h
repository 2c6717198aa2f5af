#pragma once
// Text for the desktop window. The screens name the fonts of the original
// desktop ("MS Sans Serif", "Arial MT Black", ...); a mapping table turns each
// name into font families that a Debian desktop has, found through
// fontconfig and drawn with SDL2_ttf at the size the text is drawn at, so it
// stays crisp at every scale. The table is documented in docs/fonts.md.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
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

// Pixel size of a font at a drawing scale: 1 pt is 96/72 px at 1x.
int fontPixelSize(const engine::Font& font, double scale);

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The file fontconfig finds for a game font ("" when none).
    std::string fileFor(const engine::Font& font);
    // An open font at this pixel size, or nullptr when no font file is usable.
    TTF_Font* open(const engine::Font& font, int pixelSize);

    // The text drawn at `scale` (owned by the cache; nullptr for empty text
    // or no font). One line: line breaks are the caller's business.
    SDL_Surface* render(const engine::Font& font, double scale, const std::string& text, SDL_Color color);
    // Width and height in device pixels of one line at `scale`.
    SDL_Point measure(const engine::Font& font, double scale, const std::string& text);
    int lineHeight(const engine::Font& font, double scale);

private:
    std::map<std::string, std::string> files_;     // game font key -> file
    std::map<std::string, TTF_Font*> open_;        // file|size|style -> font
    std::map<std::string, SDL_Surface*> rendered_;  // rendered lines
};

}  // namespace pellam::sdl

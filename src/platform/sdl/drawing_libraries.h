#pragma once
// SDL2_image, SDL2_ttf and fontconfig, opened at run time (see
// runtime_library.h): with the twenty-odd libraries they bring (freetype,
// harfbuzz, glib, png, jpeg, tiff, webp, ...) they load on the thread that
// starts the game while the main thread opens the display. Every call of
// theirs goes through img(), ttf() and fc().
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/sdl/runtime_library.h"

namespace pellam::sdl {

#define PELLAM2_IMAGE_FUNCTIONS(F) F(IMG_Init) F(IMG_Quit) F(IMG_Load_RW) F(IMG_LoadSizedSVG_RW) F(IMG_SavePNG)

#define PELLAM2_TTF_FUNCTIONS(F)                                                                          \
    F(TTF_Init) F(TTF_Quit) F(TTF_OpenFont) F(TTF_CloseFont) F(TTF_SetFontStyle)          \
    F(TTF_SetFontHinting) F(TTF_RenderUTF8_Blended) F(TTF_SizeUTF8) F(TTF_FontLineSkip)

#define PELLAM2_FONTCONFIG_FUNCTIONS(F)                                                                   \
    F(FcInit) F(FcPatternCreate) F(FcPatternDestroy) F(FcPatternAddString) F(FcPatternAddInteger)        \
    F(FcPatternAddBool) F(FcPatternGetString) F(FcConfigSubstitute) F(FcDefaultSubstitute) F(FcFontMatch)

PELLAM2_RUNTIME_LIBRARY(ImageLibrary, PELLAM2_IMAGE_FUNCTIONS);
PELLAM2_RUNTIME_LIBRARY(TtfLibrary, PELLAM2_TTF_FUNCTIONS);
PELLAM2_RUNTIME_LIBRARY(FontconfigLibrary, PELLAM2_FONTCONFIG_FUNCTIONS);

// The loaded libraries; LibraryMissing when one cannot be loaded.
inline const ImageLibrary& img() { return ImageLibrary::require(); }
inline const TtfLibrary& ttf() { return TtfLibrary::require(); }
inline const FontconfigLibrary& fc() { return FontconfigLibrary::require(); }

// The three libraries loaded and the image and font libraries started, for
// as long as it lives. Throws LibraryMissing when one cannot be loaded or
// the fonts cannot start.
class DrawingLibraries {
public:
    DrawingLibraries();
    ~DrawingLibraries();
    DrawingLibraries(const DrawingLibraries&) = delete;
    DrawingLibraries& operator=(const DrawingLibraries&) = delete;
};

}  // namespace pellam::sdl

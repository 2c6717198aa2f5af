#pragma once
// SDL2_image, SDL2_ttf and fontconfig, opened at run time (see
// runtime_library.h): with the twenty-odd libraries they bring (freetype,
// harfbuzz, glib, png, jpeg, tiff, webp, ...) they load only once something
// needs them. A first frame read back from the last run needs none of them:
// the desktop then loads them after that frame is on screen. Every call of
// theirs goes through img(), ttf() and fc().
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/sdl/runtime_library.h"

namespace pellam::sdl {

#define PELLAM2_IMAGE_FUNCTIONS(F) F(IMG_Init) F(IMG_LoadSizedSVG_RW) F(IMG_SavePNG_RW)

#define PELLAM2_TTF_FUNCTIONS(F)                                                                          \
    F(TTF_Init) F(TTF_OpenFont) F(TTF_CloseFont) F(TTF_SetFontStyle)          \
    F(TTF_SetFontHinting) F(TTF_RenderUTF8_Blended) F(TTF_SizeUTF8) F(TTF_FontLineSkip)

#define PELLAM2_FONTCONFIG_FUNCTIONS(F)                                                                   \
    F(FcInit) F(FcPatternCreate) F(FcPatternDestroy) F(FcPatternAddString) F(FcPatternAddInteger)        \
    F(FcPatternAddBool) F(FcPatternGetString) F(FcConfigSubstitute) F(FcDefaultSubstitute) F(FcFontMatch)

PELLAM2_RUNTIME_LIBRARY(ImageLibrary, PELLAM2_IMAGE_FUNCTIONS);
PELLAM2_RUNTIME_LIBRARY(TtfLibrary, PELLAM2_TTF_FUNCTIONS);
PELLAM2_RUNTIME_LIBRARY(FontconfigLibrary, PELLAM2_FONTCONFIG_FUNCTIONS);

// The loaded libraries, the image and font libraries started; each loads on
// the first call, from whichever thread makes it (the others wait for it).
// LibraryMissing when one cannot be loaded or started.
const ImageLibrary& img();
const TtfLibrary& ttf();
const FontconfigLibrary& fc();

// All three loaded and started, for the program's life; LibraryMissing when
// one cannot be.
void startDrawingLibraries();

}  // namespace pellam::sdl

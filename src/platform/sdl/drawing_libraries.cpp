#include "platform/sdl/drawing_libraries.h"

namespace pellam::sdl {

const char* ImageLibrary::soname() { return "libSDL2_image-2.0.so.0"; }
const char* TtfLibrary::soname() { return "libSDL2_ttf-2.0.so.0"; }
const char* FontconfigLibrary::soname() { return "libfontconfig.so.1"; }

DrawingLibraries::DrawingLibraries() {
    img();
    fc();  // its configuration is read where the first font is looked up
    if (ttf().TTF_Init() != 0)
        throw LibraryMissing(TtfLibrary::soname(), std::string("TTF_Init failed: ") + SDL_GetError());
    img().IMG_Init(IMG_INIT_PNG);
}

DrawingLibraries::~DrawingLibraries() {
    img().IMG_Quit();
    ttf().TTF_Quit();
}

}  // namespace pellam::sdl

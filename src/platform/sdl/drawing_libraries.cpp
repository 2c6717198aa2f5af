#include "platform/sdl/drawing_libraries.h"

namespace pellam::sdl {

const char* ImageLibrary::soname() { return "libSDL2_image-2.0.so.0"; }
const char* TtfLibrary::soname() { return "libSDL2_ttf-2.0.so.0"; }
const char* FontconfigLibrary::soname() { return "libfontconfig.so.1"; }

namespace {
const ImageLibrary& startImage() {
    const ImageLibrary& image = ImageLibrary::require();
    image.IMG_Init(IMG_INIT_PNG);
    return image;
}

const TtfLibrary& startTtf() {
    const TtfLibrary& fonts = TtfLibrary::require();
    if (fonts.TTF_Init() != 0)
        throw LibraryMissing(TtfLibrary::soname(), std::string("TTF_Init failed: ") + SDL_GetError());
    return fonts;
}
}  // namespace

// Started once and never stopped: the process's end closes them.
const ImageLibrary& img() {
    static const ImageLibrary& started = startImage();
    return started;
}

const TtfLibrary& ttf() {
    static const TtfLibrary& started = startTtf();
    return started;
}

const FontconfigLibrary& fc() { return FontconfigLibrary::require(); }

void startDrawingLibraries() {
    img();
    ttf();
    fc();  // its configuration is read where the first font is looked up
}

}  // namespace pellam::sdl

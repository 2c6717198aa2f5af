/*
 * Names the mixer's shared object, unless the build defines its own.
 */
#include "platform/sdl/mixer_library.h"

#ifndef PELLAM2_MIXER_SONAME
#define PELLAM2_MIXER_SONAME "libSDL2_mixer-2.0.so.0"
#endif

namespace pellam::sdl {

const char* MixerLibrary::soname() { return PELLAM2_MIXER_SONAME; }

}  // namespace pellam::sdl

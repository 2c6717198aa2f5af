#include "platform/sdl/mixer_library.h"

#include <SDL_loadso.h>

#ifndef PELLAM2_MIXER_SONAME
#define PELLAM2_MIXER_SONAME "libSDL2_mixer-2.0.so.0"
#endif

namespace pellam::sdl {

namespace {
const MixerLibrary* open() {
    void* handle = SDL_LoadObject(PELLAM2_MIXER_SONAME);
    if (!handle) return nullptr;
    static MixerLibrary mixer;
    bool complete = true;
#define PELLAM2_MIXER_RESOLVE(name)                                                  \
    mixer.name = reinterpret_cast<decltype(mixer.name)>(SDL_LoadFunction(handle, #name)); \
    complete = complete && mixer.name != nullptr;
    PELLAM2_MIXER_FUNCTIONS(PELLAM2_MIXER_RESOLVE)
#undef PELLAM2_MIXER_RESOLVE
    if (complete) return &mixer;  // kept loaded for the program's life
    SDL_UnloadObject(handle);
    return nullptr;
}
}  // namespace

const MixerLibrary* MixerLibrary::load() {
    static const MixerLibrary* loaded = open();
    return loaded;
}

}  // namespace pellam::sdl

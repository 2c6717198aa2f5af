#pragma once
// SDL2_mixer, opened when the sound starts rather than when the program
// does: the mixer brings FluidSynth and some thirty libraries with it, and
// loading them at start-up would hold back the first frame. Without the
// library the game plays in silence, as it does without a sound device.
#include <SDL_mixer.h>

namespace pellam::sdl {

#define PELLAM2_MIXER_FUNCTIONS(F)                                                                              \
    F(Mix_Init) F(Mix_Quit) F(Mix_OpenAudio) F(Mix_CloseAudio) F(Mix_AllocateChannels) F(Mix_Volume)           \
    F(Mix_VolumeMusic) F(Mix_SetSoundFonts) F(Mix_HookMusicFinished) F(Mix_LoadWAV) F(Mix_FreeChunk)           \
    F(Mix_PlayChannel) F(Mix_HaltChannel) F(Mix_Playing) F(Mix_Pause) F(Mix_Resume) F(Mix_LoadMUS)             \
    F(Mix_FreeMusic) F(Mix_PlayMusic) F(Mix_HaltMusic) F(Mix_RewindMusic) F(Mix_PlayingMusic)                 \
    F(Mix_PauseMusic) F(Mix_ResumeMusic)

// The mixer's functions, each under its own name.
struct MixerLibrary {
#define PELLAM2_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    PELLAM2_MIXER_FUNCTIONS(PELLAM2_MIXER_POINTER)
#undef PELLAM2_MIXER_POINTER

    // The library, loaded on the first call from whichever thread makes it;
    // nullptr when it or one of its functions is missing.
    static const MixerLibrary* load();
};

}  // namespace pellam::sdl

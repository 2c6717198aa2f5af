#pragma once
// SDL2_mixer, opened when the sound starts rather than when the program
// does: the mixer brings FluidSynth and some thirty libraries with it, and
// loading them at start-up would hold back the first frame. Without the
// library the game plays in silence, as it does without a sound device.
#include <SDL_mixer.h>

#include "platform/sdl/runtime_library.h"

namespace pellam::sdl {

#define PELLAM2_MIXER_FUNCTIONS(F)                                                                              \
    F(Mix_Init) F(Mix_Quit) F(Mix_OpenAudio) F(Mix_CloseAudio) F(Mix_AllocateChannels) F(Mix_Volume)           \
    F(Mix_VolumeMusic) F(Mix_SetSoundFonts) F(Mix_HookMusicFinished) F(Mix_LoadWAV) F(Mix_FreeChunk)           \
    F(Mix_PlayChannel) F(Mix_HaltChannel) F(Mix_Playing) F(Mix_Pause) F(Mix_Resume) F(Mix_LoadMUS)             \
    F(Mix_FreeMusic) F(Mix_PlayMusic) F(Mix_HaltMusic) F(Mix_RewindMusic) F(Mix_PlayingMusic)                 \
    F(Mix_PauseMusic) F(Mix_ResumeMusic)

PELLAM2_RUNTIME_LIBRARY(MixerLibrary, PELLAM2_MIXER_FUNCTIONS);

}  // namespace pellam::sdl

#pragma once
// Sound effects and music through SDL2_mixer. WAV
// effects play on mixer channels, fire-and-forget or to their end. Music
// (MIDI through fluidsynth with the TimGM6mb soundfont, or a WAV) uses
// SDL_mixer's one music stream: the engine may have several channels open,
// the latest "play" wins. A natural end of the piece is reported from the
// audio thread as an SDL user event; the game thread turns it into the
// channel's reachedEnd(). With no audio device every
// music open fails, so the game's can't-play paths run, and sounds are
// silent; a missing file or soundfont never stops the game.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "engine/music.h"
#include <SDL_mixer.h>

namespace pellam::sdl {

class Audio {
public:
    // Opens the audio device; quietly does without one.
    Audio(std::string dataFolder, bool enabled);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool available() const { return open_; }

    // Effects. The channel number playing, or -1.
    int playSound(const std::string& path);
    bool soundPlaying(int channel) const;

    // Music commands; each returns its error code (0 on success).
    int open(const engine::MusicChannel& channel, const std::string& path);
    int play(const engine::MusicChannel& channel);
    int stop(const engine::MusicChannel& channel);
    int rewind(const engine::MusicChannel& channel);
    int close(const engine::MusicChannel& channel);
    void release(const engine::MusicChannel& channel);

    // The loudness of the music and of the effects, 0-100 of the full mix;
    // nothing is heard while muted. Kept for a device opened later.
    void setVolumes(int music, int effects, bool mute);

    // Until the window shows its first frame: sounds are not played, and the
    // piece asked for waits, to start with the picture.
    void holdBack();
    void letGo();

    // Holds every sound and the music while the game is paused, and goes on.
    void pauseAll();
    void resumeAll();

    // A MIDI piece ends when its music does, not when its last notes have
    // died away: reports that end once it is due. Milliseconds until then,
    // or -1 when no timed piece plays.
    void reportEndIfDue();
    std::int64_t msUntilPieceEnds() const;

    // The SDL event type of "the music reached its end"; 0 without audio.
    Uint32 endEventType() const { return endEvent_; }
    // The channel whose piece an end event belongs to, or nullptr when the
    // event is stale (another piece started, the channel was let go).
    const engine::MusicChannel* channelOfEnd(const SDL_Event& event) const;

private:
    static void musicFinished();
    void applyVolumes();
    void halt();

    std::string data_;
    bool ownsSubsystem_ = false;
    bool open_ = false;
    bool held_ = false;
    const engine::MusicChannel* waiting_ = nullptr;  // held back: plays on letGo()
    Uint32 endEvent_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<const engine::MusicChannel*, std::string> files_;  // opened channels: their file
    const engine::MusicChannel* playing_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    Uint32 generation_ = 0;
    Uint64 endsAt_ = 0;    // when the playing MIDI piece's music is over (0: untimed)
    Uint64 pausedAt_ = 0;
    bool endReported_ = false;
    int musicPercent_ = 100, effectsPercent_ = 100;
    bool muted_ = false;
};

// Where the General MIDI soundfont lives on a Debian system ("" when none).
std::string findSoundFont();

}  // namespace pellam::sdl

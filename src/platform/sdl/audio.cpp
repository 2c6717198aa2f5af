/*
 * Plays effects and one music stream through SDL_mixer, and tells the game thread when a piece has
 * ended. A channel is first opened, which ties it to a checked file; play() then loads that file,
 * or parks the channel while sound is held back. An end enters the event queue from the mixer's
 * finish hook or from the timed check for MIDI, stamped with a generation number. halt() raises
 * that number, so channelOfEnd() can drop an event queued for an earlier piece.
 */
#include "platform/sdl/audio.h"

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/common/data_files.h"
#include "platform/sdl/midi_length.h"

namespace pellam::sdl {

namespace {
// The mixer calls its hook on the audio thread: it only pushes an event.
std::atomic<bool> gHalting{false};
// Copies of endEvent_ and generation_ for pushEnd(), which may run on the audio thread and has no
// Audio object to ask.
std::atomic<Uint32> gEndEvent{0};
std::atomic<Uint32> gGeneration{0};

// The file starts like a piece the mixer can play.
bool playableFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    // A file that can't be opened yields no bytes and is refused here too.
    if (in.gcount() < 4) return false;
    const std::string magic(head, 4);
    // The last test finds an MPEG frame sync, eleven set bits: FF FB passes because 0xfb & 0xe0 is
    // 0xe0.
    return magic == "MThd" || magic == "RIFF" || magic == "OggS" || magic == "fLaC" || magic == "ID3\x03" ||
           (static_cast<unsigned char>(head[0]) == 0xff && (static_cast<unsigned char>(head[1]) & 0xe0) == 0xe0);
}
}  // namespace

std::string findSoundFont() {
    for (const char* p : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                          "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        // With an error code the check doesn't throw; a path that can't be examined counts as
        // absent.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return "";
}

Audio::Audio(std::string dataFolder, bool enabled) : data_(std::move(dataFolder)) {
    if (!enabled) return;
    // The program may have started the subsystem already.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        ownsSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The destructor does nothing while open_ is false, so a failed open has to undo its own
        // start here.
        Mix_Quit();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return;
    }
    open_ = true;
    Mix_AllocateChannels(16);
    // Must follow the allocation: Mix_Volume(-1) reaches only channels that exist.
    applyVolumes();
    const std::string font = findSoundFont();
    if (!font.empty()) Mix_SetSoundFonts(font.c_str());
    endEvent_ = SDL_RegisterEvents(1);
    // SDL has no event number left; 0 makes pushEnd() push nothing.
    if (endEvent_ == static_cast<Uint32>(-1)) endEvent_ = 0;
    gEndEvent = endEvent_;
    Mix_HookMusicFinished(&Audio::musicFinished);
}

Audio::~Audio() {
    if (!open_) return;
    Mix_HookMusicFinished(nullptr);
    halt();
    if (music_) Mix_FreeMusic(music_);
    Mix_HaltChannel(-1);
    // Failed loads are remembered as null entries.
    for (auto& [k, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
void pushEnd() {
    SDL_Event e{};
    e.type = gEndEvent.load();
    e.user.code = static_cast<Sint32>(gGeneration.load());
    if (e.type != 0) SDL_PushEvent(&e);
}
}  // namespace

void Audio::musicFinished() {
    if (gHalting.load()) return;
    pushEnd();
}

void Audio::reportEndIfDue() {
    if (!open_ || !playing_ || endsAt_ == 0 || endReported_ || pausedAt_ != 0) return;
    if (SDL_GetTicks64() < endsAt_) return;
    // Keeps later calls from reporting the same end again.
    endReported_ = true;
    pushEnd();  // the last notes ring on until the game moves on
}

std::int64_t Audio::msUntilPieceEnds() const {
    if (!open_ || !playing_ || endsAt_ == 0 || endReported_ || pausedAt_ != 0) return -1;
    const Uint64 now = SDL_GetTicks64();
    // The comparison comes first because the ticks are unsigned and a negative difference would
    // wrap. Due at 5000, asked at 4200: 800; past due: 0.
    return endsAt_ > now ? static_cast<std::int64_t>(endsAt_ - now) : 0;
}

const engine::MusicChannel* Audio::channelOfEnd(const SDL_Event& event) const {
    if (!open_ || event.type != endEvent_) return nullptr;
    // If an end was pushed in generation 4 and halt() has since made it 5, the event is dropped.
    if (static_cast<Uint32>(event.user.code) != generation_) return nullptr;
    return playing_;
}

void Audio::halt() {
    // Mix_HaltMusic calls the finish hook as well; the flag keeps a deliberate stop from passing
    // for a natural end.
    gHalting = true;
    Mix_HaltMusic();
    gHalting = false;
    playing_ = nullptr;
    endsAt_ = 0;
    endReported_ = false;
    ++generation_;
    gGeneration = generation_;
}

void Audio::holdBack() { held_ = open_; }

void Audio::letGo() {
    if (!held_) return;
    // Cleared before play(), which would otherwise only park the piece again.
    held_ = false;
    const engine::MusicChannel* waiting = std::exchange(waiting_, nullptr);
    if (waiting) play(*waiting);
}

int Audio::playSound(const std::string& path) {
    if (!open_ || held_) return -1;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = nullptr;
        if (auto file = platform::findDataFile(data_, path)) chunk = Mix_LoadWAV(file->c_str());
        // A null chunk is stored too, so a missing file is searched for only once.
        it = chunks_.emplace(path, chunk).first;
    }
    if (!it->second) return -1;
    // The mixer picks a free channel; with all 16 busy it returns -1 and the sound is dropped.
    return Mix_PlayChannel(-1, it->second, 0);
}

bool Audio::soundPlaying(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

int Audio::open(const engine::MusicChannel& channel, const std::string& path) {
    if (!open_) return engine::kMusicFileNotFound;  // no device: nothing can be opened
    auto file = platform::findDataFile(data_, path);
    if (!file || !playableFile(*file)) return engine::kMusicFileNotFound;
    files_[&channel] = *file;
    return 0;
}

int Audio::play(const engine::MusicChannel& channel) {
    if (!open_) return engine::kMusicNotOpen;
    auto it = files_.find(&channel);
    if (it == files_.end()) return engine::kMusicNotOpen;
    if (held_) {
        waiting_ = &channel;  // it will play: the device is open and the file is there
        return 0;
    }
    // Once the end is reported the piece may be started afresh, even while its last notes still
    // sound.
    if (playing_ == &channel && Mix_PlayingMusic() && !endReported_) return 0;  // already playing
    halt();
    // The loaded piece survives halt(), so playing the same file again needs no new load.
    if (!music_ || musicFile_ != it->second) {
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(it->second.c_str());
        musicFile_ = music_ ? it->second : "";
    } else {
        Mix_RewindMusic();
    }
    if (!music_ || Mix_PlayMusic(music_, 0) != 0) return engine::kMusicFileNotFound;
    playing_ = &channel;
    const std::int64_t length = midiFileLengthMs(it->second);
    // A piece of 90000 ms started at tick 2000 is due at 92000. Without a length, 0 leaves the end
    // to the hook.
    endsAt_ = length > 0 ? SDL_GetTicks64() + static_cast<Uint64>(length) : 0;
    endReported_ = false;
    return 0;
}

int Audio::stop(const engine::MusicChannel& channel) {
    if (waiting_ == &channel) waiting_ = nullptr;
    if (playing_ == &channel) halt();
    return 0;
}

int Audio::rewind(const engine::MusicChannel& channel) {
    if (playing_ == &channel) Mix_RewindMusic();
    return 0;
}

// waiting_, playing_ and files_ hold the channel's address, so all three must forget it before the
// channel is destroyed.
int Audio::close(const engine::MusicChannel& channel) {
    if (waiting_ == &channel) waiting_ = nullptr;
    if (playing_ == &channel) halt();
    files_.erase(&channel);
    return 0;
}

void Audio::release(const engine::MusicChannel& channel) { close(channel); }

void Audio::pauseAll() {
    // A second pause must not move pausedAt_, or the resumed piece would fall due too early.
    if (!open_ || pausedAt_ != 0) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
    pausedAt_ = SDL_GetTicks64();
}

void Audio::resumeAll() {
    if (!open_ || pausedAt_ == 0) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
    // Paused at 3000 and resumed at 8000, an end due at 10000 moves to 15000.
    if (endsAt_ != 0) endsAt_ += SDL_GetTicks64() - pausedAt_;
    pausedAt_ = 0;
}

void Audio::setVolumes(int music, int effects, bool mute) {
    musicPercent_ = std::clamp(music, 0, 100);
    effectsPercent_ = std::clamp(effects, 0, 100);
    muted_ = mute;
    applyVolumes();
}

void Audio::applyVolumes() {
    if (!open_) return;
    // The full mix: fluidsynth renders MIDI at 1.2 times the volume given
    // here out of 128; 40 keeps the loudest tune just under full scale, and
    // effects sit a little below full so that they never drown the music.
    constexpr int kFullMusic = 40, kFullEffects = 96;
    // Multiplying before dividing keeps the integer result from dropping to 0: at 50 percent music
    // gets 20, effects 48.
    Mix_VolumeMusic(muted_ ? 0 : kFullMusic * musicPercent_ / 100);
    Mix_Volume(-1, muted_ ? 0 : kFullEffects * effectsPercent_ / 100);
}

}  // namespace pellam::sdl

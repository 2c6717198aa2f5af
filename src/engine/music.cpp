/*
 * Tracks whether a channel is open and playing, passes its commands to the host and raises Done
 * when playback ends. Each command checks that the owner screen is loaded before it reaches the
 * host. Stop, close, reachedEnd and an open during playback all end it through finish, while
 * release drops the state silently.
 */
#include "engine/music.h"

#include "engine/engine.h"
#include "engine/screen.h"

namespace pellam::engine {

MusicChannel::MusicChannel(Screen& owner, std::string name)
    : owner_(owner), name_(std::move(name)), status_(owner.engine().clock(), 1000, false, &owner.loaded_) {
    status_.onTick = [this] {
        if (!playing_) return;
        if (auto report = onStatus) report();
    };
}

Engine& MusicChannel::engine() { return owner_.engine(); }

bool MusicChannel::live() const { return owner_.loaded_; }

bool MusicChannel::refused() {
    if (live()) return false;
    error_ = kMusicNotOpen;
    return true;
}

void MusicChannel::open() {
    if (refused()) return;
    if (playing_) {
        finish();
        if (playing_ || !live()) return;  // the Done handler has the last word
    }
    error_ = engine().host().musicOpen(*this, fileName);
    open_ = error_ == 0;
}

void MusicChannel::play() {
    if (refused()) return;
    int err = engine().host().musicPlay(*this);
    // The host is called even when the channel is not open, but error_ then reads kMusicNotOpen
    // whatever the host returned, so playback never starts.
    error_ = open_ ? err : kMusicNotOpen;
    if (error_ == 0 && !playing_) {
        playing_ = true;
        status_.start();
    }
}

void MusicChannel::stop() {
    if (refused()) return;
    int err = engine().host().musicStop(*this);
    error_ = open_ ? err : kMusicNotOpen;
    if (playing_) finish();
}

void MusicChannel::prev() {
    if (refused()) return;
    int err = engine().host().musicPrev(*this);
    error_ = open_ ? err : kMusicNotOpen;
}

void MusicChannel::close() {
    if (refused()) return;
    int err = engine().host().musicClose(*this);
    error_ = open_ ? err : kMusicNotOpen;
    open_ = false;
    if (playing_) finish();
}

void MusicChannel::reachedEnd() {
    if (playing_) finish();
}

void MusicChannel::release() {
    if (open_ || playing_) engine().host().musicRelease(*this);
    open_ = false;
    playing_ = false;
    status_.stop();
    error_ = 0;
}

void MusicChannel::finish() {
    // Cleared before the handler runs, so a play made inside onDone starts afresh and is not
    // undone here.
    playing_ = false;
    status_.stop();
    engine().host().musicDone(*this);
    if (auto done = onDone) done();
}

}  // namespace pellam::engine

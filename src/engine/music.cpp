#include "engine/music.h"

#include "engine/engine.h"
#include "engine/screen.h"

namespace pellam::engine {

MusicChannel::MusicChannel(Screen& owner, std::string name)
    : owner_(owner), name_(std::move(name)), status_(owner.engine().clock(), 1000, false) {
    status_.onTick = [this] {
        if (playing_ && onStatus) onStatus();
    };
}

Engine& MusicChannel::engine() { return owner_.engine(); }

void MusicChannel::open() {
    if (playing_) finish();
    error_ = engine().host().musicOpen(*this, fileName);
    open_ = error_ == 0;
}

void MusicChannel::play() {
    int err = engine().host().musicPlay(*this);
    error_ = open_ ? err : kMusicNotOpen;
    if (error_ == 0 && !playing_) {
        playing_ = true;
        status_.start();
    }
}

void MusicChannel::stop() {
    int err = engine().host().musicStop(*this);
    error_ = open_ ? err : kMusicNotOpen;
    if (playing_) finish();
}

void MusicChannel::prev() {
    int err = engine().host().musicPrev(*this);
    error_ = open_ ? err : kMusicNotOpen;
}

void MusicChannel::close() {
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
    playing_ = false;
    status_.stop();
    engine().host().musicDone(*this);
    if (onDone) onDone();
}

}  // namespace pellam::engine

/*
 * Passes the game's text to speech-dispatcher through its C library, each new utterance cutting
 * off the last. Speech is the gate in front of the voice: it drops text while speech is off, the
 * link is down or the text is blank, and it remembers the last focused caption so that a repeat
 * stays quiet. After a failed connect or say, only turning speech off and on again tries to reach
 * the service anew.
 */
#include "platform/sdl/speech.h"

#include <libspeechd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>

namespace pellam::sdl {

namespace {
class SpeechDispatcherVoice : public Voice {
public:
    ~SpeechDispatcherVoice() override {
        if (connection_) spd_close(connection_);
    }
    bool connect() override {
        if (connection_) return true;
        char* error = nullptr;
        // The service starts on demand where it is installed, as for any
        // desktop program that speaks.
        connection_ = spd_open2("pellam2", "game", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
        std::free(error);
        return connection_ != nullptr;
    }
    bool say(const std::string& text) override {
        if (!connection_) return false;
        spd_cancel(connection_);
        if (spd_say(connection_, SPD_TEXT, text.c_str()) >= 0) return true;
        // Clearing the handle makes a later connect() open a new link instead of reporting the
        // dead one as good.
        spd_close(connection_);
        connection_ = nullptr;
        return false;
    }

private:
    SPDConnection* connection_ = nullptr;
};
}  // namespace

std::unique_ptr<Voice> speechDispatcherVoice() { return std::make_unique<SpeechDispatcherVoice>(); }

Speech::Speech(std::unique_ptr<Voice> voice, std::ostream& notes) : voice_(std::move(voice)), notes_(notes) {}

void Speech::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    // focus() records captions even while speech is off, so without this the item focused at the
    // switch could never be spoken.
    focus_.clear();
    if (!on_) {
        missing_ = false;
        return;
    }
    if (!connected_) connected_ = voice_->connect();
    if (!connected_) lost();
}

void Speech::lost() {
    connected_ = false;
    missing_ = true;
    if (told_) return;
    told_ = true;
    notes_ << "pellam2: speech is on, but no speech service (speech-dispatcher) answers: the game plays on silently\n";
}

void Speech::speak(const std::string& text) {
    if (!on_ || !connected_) return;
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isspace(ch); });
    if (blank) return;
    if (!voice_->say(text)) lost();
}

void Speech::say(const std::string& text) {
    // Forgets the focused caption, so the same item is read again when it regains the focus after
    // the box.
    focus_.clear();
    speak(text);
}

void Speech::focus(const std::string& caption) {
    if (caption == focus_) return;
    focus_ = caption;
    speak(caption);
}

}  // namespace pellam::sdl

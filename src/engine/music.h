#pragma once
// A music channel of a screen: a file name and the commands open, play, stop,
// prev (rewind) and close. Done is raised when a playing channel reaches its
// end, or is stopped or closed while playing (its handler runs before that
// command returns); a channel that is not playing raises nothing. While it
// plays it reports its status once a second, the first one second after play.
//
// "open" on a playing channel first ends that playback as "close" would:
// Done is raised and its handler runs before anything is opened. The handler
// has the last word: if it played the channel again or unloaded its screen,
// the open does nothing more; otherwise the new file is opened (not played).
// "open" on a channel that is open but not playing raises nothing.
//
// A channel of a screen that is not loaded plays nothing: every command is
// ignored (error kMusicNotOpen) and it raises neither Done nor status.
// Handlers run from a copy, so a handler may replace itself.
#include <functional>
#include <string>

#include "engine/clock.h"

namespace pellam::engine {

class Engine;
class Screen;

class MusicChannel {
public:
    MusicChannel(Screen& owner, std::string name);
    MusicChannel(const MusicChannel&) = delete;
    MusicChannel& operator=(const MusicChannel&) = delete;

    const std::string& name() const { return name_; }
    const Screen& screen() const { return owner_; }

    std::string fileName;    // relative to the data folder: "MIDI/theme.mid"
    std::string deviceType;  // "sequencer" or empty

    void open();
    void play();
    void stop();
    void prev();
    void close();
    int error() const { return error_; }
    bool isOpen() const { return open_; }
    bool isPlaying() const { return playing_; }

    // The piece played to its end (the host's playback finished).
    void reachedEnd();
    // The screen was unloaded: the channel goes without raising anything.
    void release();

    std::function<void()> onDone;
    std::function<void()> onStatus;

private:
    void finish();  // stops playing and raises Done
    Engine& engine();
    bool live() const;  // the screen is loaded
    bool refused();     // a command to a channel of an unloaded screen: error, nothing done

    Screen& owner_;
    std::string name_;
    bool open_ = false;
    bool playing_ = false;
    int error_ = 0;
    Timer status_;
};

// Error codes of music commands.
inline constexpr int kMusicNotOpen = 263;
inline constexpr int kMusicFileNotFound = 275;

}  // namespace pellam::engine

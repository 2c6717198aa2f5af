#pragma once
// Reading the game aloud for a player who asks for it (the settings'
// Speech, off by default): the text of every message box and
// question as it opens, and each menu item or button as it gets the focus.
// The words go to the desktop's speech service (speech-dispatcher); where
// none runs, the game plays on silently and says so once.
#include <iosfwd>
#include <memory>
#include <string>

namespace pellam::sdl {

// Where the words go.
class Voice {
public:
    virtual ~Voice() = default;
    // Reaches the speech service; false when none answers.
    virtual bool connect() = 0;
    // Says the text, cutting short what was being said; false when the
    // service is gone.
    virtual bool say(const std::string& text) = 0;
};

// The voice of speech-dispatcher, through its C library.
std::unique_ptr<Voice> speechDispatcherVoice();

class Speech {
public:
    // `notes` hears, once, that no service runs.
    Speech(std::unique_ptr<Voice> voice, std::ostream& notes);

    // Turning speech on reaches for the service at once, so that the
    // settings can tell whether one runs.
    void setOn(bool on);
    bool on() const { return on_; }
    // Speech is on but no service answered.
    bool serviceMissing() const { return missing_; }

    // A box's text, spoken whole as it opens.
    void say(const std::string& text);
    // What has the focus now, spoken when it changes ("": nothing has it).
    void focus(const std::string& caption);

private:
    void speak(const std::string& text);
    void lost();

    std::unique_ptr<Voice> voice_;
    std::ostream& notes_;
    bool on_ = false;
    bool connected_ = false;
    bool missing_ = false;
    bool told_ = false;
    std::string focus_;
};

}  // namespace pellam::sdl

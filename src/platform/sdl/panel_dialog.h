#pragma once
// The game's modal boxes are drawn in the window over the frozen screen; the
// desktop runs a nested loop (modal_loop.h) that feeds a box its events and
// draws it until finished(). Each is worked with the mouse and the keyboard
// (Enter the default button, Esc cancel/no/close, Tab and arrows between
// buttons, access letters). Coordinates are device pixels of the window.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/canvas.h"

namespace pellam::sdl {

class Modal {
public:
    virtual ~Modal() = default;
    virtual void paint(Canvas& canvas) = 0;
    virtual void event(const SDL_Event& e) = 0;
    bool finished() const { return finished_; }
    // Typing goes to a text field (SDL text input is on).
    virtual bool wantsText() const { return false; }
    // A caret blinks: draw again every so often.
    virtual bool blinks() const { return false; }
    // The pad's answering button: Enter, unless the box has a better use for it.
    virtual void padAnswer();
    // Every key is the box's, the desktop's own keys (F9, F11, M) too.
    virtual bool takesEveryKey() const { return false; }
    // Read aloud as the box opens, and whenever what has the focus changes
    // (speech.h); "" for nothing.
    virtual std::string spokenText() const { return ""; }
    virtual std::string spokenFocus() const { return ""; }
    // The pad's buttons themselves are the box's (a button being bound),
    // handed to padButton() as they go down.
    virtual bool takesPadButtons() const { return false; }
    virtual void padButton(SDL_GameControllerButton) {}

protected:
    bool finished_ = false;
};

// A box's title (a speaker's name, "Quit?") before its text, read aloud as
// one: "Quit? Are you sure?", "Pellam. Hello".
std::string spokenWithTitle(const std::string& title, const std::string& text);

// A box with a title strip, a body and a row of buttons.
class PanelDialog : public Modal {
public:
    explicit PanelDialog(std::string title) : title_(std::move(title)) {}
    void paint(Canvas& canvas) override;
    void event(const SDL_Event& e) override;
    // The id of the button that closed the box.
    int result() const { return result_; }
    std::string spokenText() const override { return title_; }
    // The button the player moved the focus to.
    std::string spokenFocus() const override;

protected:
    struct Button {
        std::string caption;  // with & for the access letter
        int id;
        SDL_Rect rect{};
    };
    // Device-pixel size of the body for the given room.
    virtual SDL_Point bodySize(Canvas& c, int maxWidth, int maxHeight) = 0;
    virtual void paintBody(Canvas& c, SDL_Rect body) = 0;
    // true when the body used the event.
    virtual bool bodyEvent(const SDL_Event&) { return false; }
    // A button was pressed; closes the box unless the subclass says otherwise.
    virtual bool accept(int id) { return id >= 0 || true; }
    void press(int id);

    std::string title_;
    std::vector<Button> buttons_;
    int focus_ = 0;      // button with the keyboard focus
    int cancelId_ = -1;  // Esc
    int result_ = -1;
    int scale_ = 1;
    SDL_Rect panel_{}, body_{};

private:
    int hover_ = -1, pressed_ = -1;
    bool focusMoved_ = false;
};

}  // namespace pellam::sdl

#pragma once
// The game's modal boxes, drawn in the window over the frozen screen: the
// message box, the yes/no and yes/no/cancel questions, text input, the pop-up
// menu and the open and save file dialogs. Each is worked with the mouse and
// the keyboard (Enter the default button, Esc cancel/no/close, Tab and arrows
// between buttons and through lists, access letters). The desktop host runs a
// nested loop that feeds a dialog its events and draws it until finished().
// Coordinates are device pixels of the window.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/host.h"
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

protected:
    bool finished_ = false;
};

// A box with a title strip, a body and a row of buttons.
class PanelDialog : public Modal {
public:
    explicit PanelDialog(std::string title) : title_(std::move(title)) {}
    void paint(Canvas& canvas) override;
    void event(const SDL_Event& e) override;
    // The id of the button that closed the box.
    int result() const { return result_; }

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
};

class MessageDialog : public PanelDialog {
public:
    MessageDialog(std::string text, std::string title, engine::MessageIcon icon);

protected:
    SDL_Point bodySize(Canvas& c, int maxWidth, int maxHeight) override;
    void paintBody(Canvas& c, SDL_Rect body) override;

private:
    std::string text_;
    engine::MessageIcon icon_;
    engine::Font font_;
    std::vector<std::string> lines_;
};

// Yes/No or Yes/No/Cancel; result() is an engine::Answer as int.
class QuestionDialog : public MessageDialog {
public:
    QuestionDialog(std::string text, std::string title, bool withCancel);
    engine::Answer answer() const { return static_cast<engine::Answer>(result()); }
};

// A one-line text field with caret, selection, clipboard paste.
class TextField {
public:
    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;  // selection is [min(anchor, caret), max(...))

    void setText(std::string t, bool selectAll);
    bool key(const SDL_Keysym& k);  // true when used
    void insert(const std::string& utf8);
    void clickAt(Canvas& c, const engine::Font& font, int x);
    void paint(Canvas& c, SDL_Rect box, const engine::Font& font, bool caretOn);

private:
    void eraseSelection();
    bool hasSelection() const { return anchor != caret; }
    int scroll_ = 0;
    SDL_Rect box_{};
};

class TextDialog : public PanelDialog {
public:
    TextDialog(std::string prompt, std::string title, std::string initial);
    std::optional<std::string> answer() const;
    bool wantsText() const override { return true; }
    bool blinks() const override { return true; }

protected:
    SDL_Point bodySize(Canvas& c, int maxWidth, int maxHeight) override;
    void paintBody(Canvas& c, SDL_Rect body) override;
    bool bodyEvent(const SDL_Event& e) override;

private:
    std::string prompt_;
    std::vector<std::string> lines_;
    TextField field_;
    SDL_Rect fieldRect_{};
};

class FileDialog : public PanelDialog {
public:
    FileDialog(const engine::FileDialog& request, bool save);
    // The chosen absolute path.
    std::optional<std::string> answer() const { return chosen_; }
    // The chosen name relative to the folder.
    const std::string& chosenName() const { return chosenName_; }
    bool wantsText() const override { return true; }
    bool blinks() const override { return true; }

    // A name typed by the player: "" when it is refused (path separators,
    // "..", empty), otherwise the file name with ".pqs" added when it has no
    // extension (extension taken from the filter).
    static std::string cleanName(const std::string& typed, const std::string& extension);
    // "Pellam2! Saved Games (*.pqs) |*.pqs" -> "pqs".
    static std::string filterExtension(const std::string& filter);
    static std::string filterDescription(const std::string& filter);

protected:
    SDL_Point bodySize(Canvas& c, int maxWidth, int maxHeight) override;
    void paintBody(Canvas& c, SDL_Rect body) override;
    bool bodyEvent(const SDL_Event& e) override;
    bool accept(int id) override;

private:
    void select(int index);
    void listFiles();

    engine::FileDialog request_;
    bool save_;
    std::string extension_;
    std::vector<std::string> files_;
    int selected_ = -1;
    int top_ = 0;
    int visibleRows_ = 8;
    TextField field_;
    SDL_Rect listRect_{}, fieldRect_{};
    int rowH_ = 1;
    std::string problem_;
    std::optional<std::string> chosen_;
    std::string chosenName_;
    Uint32 lastClick_ = 0;
    int lastClickRow_ = -1;
};

class PopupMenu : public Modal {
public:
    // anchor: device pixels in the window.
    PopupMenu(std::vector<std::string> items, SDL_Point anchor);
    // Index into the items, or -1 when dismissed.
    int chosen() const { return chosen_; }
    void paint(Canvas& canvas) override;
    void event(const SDL_Event& e) override;

private:
    void move(int step);
    std::vector<std::string> items_;
    SDL_Point anchor_;
    std::vector<SDL_Rect> rows_;
    SDL_Rect box_{};
    int hover_ = -1;
    int chosen_ = -1;
    bool released_ = false;
};

}  // namespace pellam::sdl

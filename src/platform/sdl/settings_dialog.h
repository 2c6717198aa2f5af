#pragma once
// The settings screen: pages of rows (a label, a value, a note beside it),
// worked with the keyboard (Up and Down choose a row, Left and Right change
// it, Enter switches a choice or takes a new key) and the mouse (the row's
// arrows, or a click on its value). Every change is the row's to apply and
// keep at once; the screen only shows and asks.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/panel_dialog.h"

namespace pellam::sdl {

struct SettingsRow {
    std::string label;
    std::function<std::string()> value;
    // Left/Right (-1, +1) or Enter (0). Unset for a key row.
    std::function<void(int step)> change;
    // A key row: takes the key pressed, and returns why not ("" when taken).
    std::function<std::string(SDL_Keycode key)> takeKey;
    // A pad button row: the same for the pad's button pressed.
    std::function<std::string(SDL_GameControllerButton button)> takeButton;
    // Said beside the value when not empty (a choice that cannot work here).
    std::function<std::string()> note;
};

struct SettingsPage {
    std::string caption;  // its button, with & before the access letter
    std::vector<SettingsRow> rows;
    std::function<void()> reset;  // "Reset to defaults" for this page
};

class SettingsDialog : public PanelDialog {
public:
    explicit SettingsDialog(std::vector<SettingsPage> pages);

    // While a key row waits for its key, every key is the row's.
    bool takesEveryKey() const override { return capturing_; }
    bool takesPadButtons() const override { return capturing_ && rows()[row_].takeButton; }
    void padButton(SDL_GameControllerButton button) override;

protected:
    SDL_Point bodySize(Canvas& c, int maxWidth, int maxHeight) override;
    void paintBody(Canvas& c, SDL_Rect body) override;
    bool bodyEvent(const SDL_Event& e) override;
    bool accept(int id) override;

private:
    static constexpr int kResetId = 100;
    static constexpr int kCloseId = 101;
    void showPage(std::size_t page);
    void chooseRow(std::size_t row);
    void activate(int step);
    void taken(const std::string& refusal);
    const std::vector<SettingsRow>& rows() const { return pages_[page_].rows; }

    std::vector<SettingsPage> pages_;
    std::size_t page_ = 0;
    std::size_t row_ = 0;
    bool capturing_ = false;
    std::string status_;
    bool statusIsProblem_ = false;
    // Where the last paint put each row and its value (device pixels).
    std::vector<SDL_Rect> tabRects_, rowRects_;
    int valueX_ = 0, valueW_ = 0;
};

}  // namespace pellam::sdl

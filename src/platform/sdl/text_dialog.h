/*
 * Adds a prompt and an editable line to the panel dialog's title and buttons, and gives the typed
 * text back through answer().
 */
#pragma once
// The box that asks for a line of text.
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/panel_dialog.h"
#include "platform/sdl/text_field.h"

namespace pellam::sdl {

class TextDialog : public PanelDialog {
public:
    TextDialog(std::string prompt, std::string title, std::string initial);
    std::optional<std::string> answer() const;
    bool wantsText() const override { return true; }
    bool blinks() const override { return true; }
    std::string spokenText() const override { return spokenWithTitle(title_, prompt_); }

protected:
    SDL_Point bodySize(Canvas& c, int maxWidth, int maxHeight) override;
    void paintBody(Canvas& c, SDL_Rect body) override;
    bool bodyEvent(const SDL_Event& e) override;

private:
    std::string prompt_;
    // The prompt as wrapped by the last bodySize call, kept so that painting breaks the lines
    // where the measured height assumed.
    std::vector<std::string> lines_;
    TextField field_;
    SDL_Rect fieldRect_{};
};

}  // namespace pellam::sdl

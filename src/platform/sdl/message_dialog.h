#pragma once
// The message box, and the yes/no and yes/no/cancel questions.
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/host.h"
#include "platform/sdl/panel_dialog.h"

namespace pellam::sdl {

class MessageDialog : public PanelDialog {
public:
    MessageDialog(std::string text, std::string title, engine::MessageIcon icon);
    // The speaker's name (the title) and what is said.
    std::string spokenText() const override;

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

}  // namespace pellam::sdl

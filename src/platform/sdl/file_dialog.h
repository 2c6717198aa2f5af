#pragma once
// The open and save dialogs: the saved games of a folder in a list, and a
// name typed or chosen from it.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/host.h"
#include "platform/sdl/panel_dialog.h"
#include "platform/sdl/text_field.h"

namespace pellam::sdl {

class FileDialog : public PanelDialog {
public:
    FileDialog(const engine::FileDialog& request, bool save);
    // The chosen absolute path.
    std::optional<std::string> answer() const { return chosen_; }
    // The chosen name relative to the folder.
    const std::string& chosenName() const { return chosenName_; }
    bool wantsText() const override { return true; }
    bool blinks() const override { return true; }
    // With no name to save under, the pad (which cannot type) is offered
    // the first free "Game N"; its next press saves.
    void padAnswer() override;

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

}  // namespace pellam::sdl

#pragma once
// The backlog's box: every entry kept, its title in bold, its text, and the
// answer given, in one read-only list that scrolls (arrows, PgUp/PgDn,
// Home/End, the wheel). It opens at the newest entry; Esc or Close ends it.
#include <string>
#include <vector>

#include "platform/sdl/backlog.h"
#include "platform/sdl/panel_dialog.h"

namespace pellam::sdl {

class BacklogView : public PanelDialog {
public:
    explicit BacklogView(const Backlog& backlog);

    // The first line shown, and how many lines there are and fit (after a paint).
    int firstLine() const { return first_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    int linesShown() const { return shown_; }
    // The lines as laid out.
    std::vector<std::string> lineTexts() const;
    // Once scrolled, the line now at the top is read aloud.
    std::string spokenFocus() const override;

protected:
    SDL_Point bodySize(Canvas& c, int maxWidth, int maxHeight) override;
    void paintBody(Canvas& c, SDL_Rect body) override;
    bool bodyEvent(const SDL_Event& e) override;

private:
    enum class Kind { Title, Text, Answer, Gap };
    struct Line {
        std::string text;
        Kind kind;
    };
    void layOut(Canvas& c, int width);
    void scrollBy(int lines);

    const Backlog& backlog_;
    std::vector<Line> lines_;
    int laidOutWidth_ = -1;
    int lineHeight_ = 1;
    int first_ = 0;
    int shown_ = 1;
    bool atNewest_ = true;  // the first paint scrolls to the end
    bool scrolled_ = false;
};

}  // namespace pellam::sdl

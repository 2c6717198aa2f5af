/*
 * Shows a text with an optional icon, and asks questions with the same body under other buttons.
 * bodySize picks the font and wraps the text, and paintBody draws the stored result, so measuring
 * has to come before painting.
 */
#include "platform/sdl/message_dialog.h"

#include "platform/sdl/dialog_look.h"

namespace pellam::sdl {

using namespace engine;
using namespace look;

namespace {
void paintInfoIcon(Canvas& c, int x, int y) {
    // The inner disc is inset by 2, which leaves a darker ring; the dot and stem form the "i".
    const int s = c.scale();
    c.roundFill({x, y, 32 * s, 32 * s}, 16 * s, {47, 111, 208});
    c.roundFill({x + 2 * s, y + 2 * s, 28 * s, 28 * s}, 14 * s, {72, 140, 232});
    c.roundFill({x + 13 * s, y + 6 * s, 6 * s, 6 * s}, 3 * s, {255, 255, 255});
    c.roundFill({x + 13 * s, y + 14 * s, 6 * s, 13 * s}, 2 * s, {255, 255, 255});
}
}  // namespace

MessageDialog::MessageDialog(std::string text, std::string title, MessageIcon icon)
    : PanelDialog(std::move(title)), text_(std::move(text)), icon_(icon), font_(kTextFont) {
    buttons_ = {{"&OK", 0}};
    // Cancelling gives the same id as OK.
    cancelId_ = 0;
}

std::string MessageDialog::spokenText() const { return spokenWithTitle(title_, text_); }

SDL_Point MessageDialog::bodySize(Canvas& c, int maxWidth, int maxHeight) {
    const int s = c.scale();
    // The icon is 32 wide with a gap of 12; paintBody shifts the text by the same 44.
    const int iconW = icon_ == MessageIcon::Information ? 44 * s : 0;
    // A long story gets a smaller type until it fits the window.
    // The player's size first; when even its smallest does not fit, the usual sizes.
    std::vector<Font> fonts;
    for (double points : {9.0, 8.25, 7.5, 6.75, 6.0}) fonts.push_back(dialogTextFont(points));
    if (dialogTextResized())
        for (double points : {9.0, 8.25, 7.5, 6.75, 6.0}) fonts.push_back({.name = kTextFont.name, .points = points});
    for (const Font& f : fonts) {
        font_ = f;
        lines_ = wrapText(c, font_, text_, maxWidth - iconW);
        const int h = static_cast<int>(lines_.size()) * c.lineHeight(font_);
        // If no size fits, the last and smallest one tried stays in font_ and lines_.
        if (h <= maxHeight) break;
    }
    int w = 0;
    for (const std::string& l : lines_) w = std::max(w, c.measure(font_, l).x);
    const int h = std::max(static_cast<int>(lines_.size()) * c.lineHeight(font_), iconW ? 32 * s : 0);
    // The icon sets a least height of 32 * s, but maxHeight caps it, and a negative maxHeight
    // gives 0.
    return {w + iconW, std::min(h, std::max(maxHeight, 0))};
}

void MessageDialog::paintBody(Canvas& c, SDL_Rect body) {
    const int s = c.scale();
    int x = body.x;
    if (icon_ == MessageIcon::Information) {
        paintInfoIcon(c, body.x, body.y);
        x += 44 * s;
    }
    int y = body.y;
    for (const std::string& l : lines_) {
        c.text(font_, l, kInk, x, y);
        y += c.lineHeight(font_);
    }
}

QuestionDialog::QuestionDialog(std::string text, std::string title, bool withCancel)
    : MessageDialog(std::move(text), std::move(title), MessageIcon::None) {
    // Replaces the base's OK button. The ids are Answer values, so answer() can cast the result
    // back. Without a Cancel button, No stands in as the cancel answer.
    buttons_ = {{"&Yes", static_cast<int>(Answer::Yes)}, {"&No", static_cast<int>(Answer::No)}};
    cancelId_ = static_cast<int>(Answer::No);
    if (withCancel) {
        buttons_.push_back({"Cancel", static_cast<int>(Answer::Cancel)});
        cancelId_ = static_cast<int>(Answer::Cancel);
    }
}

}  // namespace pellam::sdl

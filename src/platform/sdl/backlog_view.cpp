/*
 * Shows the backlog as one scrolling list of wrapped lines in a panel dialog. bodySize() has to
 * run before paintBody(), since it wraps the entries for the width, works out how many lines fit
 * and brings the scroll position into range. Keys and the wheel move the list through scrollBy(),
 * which keeps the first line shown within bounds.
 */
#include "platform/sdl/backlog_view.h"

#include <algorithm>

#include "platform/sdl/dialog_look.h"

namespace pellam::sdl {

using namespace look;

namespace {
const engine::Font kAnswerFont{.name = "MS Sans Serif", .points = 9, .italic = true};
const Rgba kAnswerInk{64, 70, 184};
const Rgba kTrack{236, 226, 200};
constexpr int kWidest = 480;     // logical pixels of the list
constexpr int kTallest = 360;
constexpr int kBarWidth = 8;     // the scroll bar beside the list
constexpr int kWheelLines = 3;
}  // namespace

// Only a reference is kept, so the backlog must outlive the box.
BacklogView::BacklogView(const Backlog& backlog) : PanelDialog("Message Backlog"), backlog_(backlog) {
    buttons_ = {{"&Close", 0}};
    cancelId_ = 0;
}

std::vector<std::string> BacklogView::lineTexts() const {
    std::vector<std::string> out;
    for (const Line& l : lines_) out.push_back(l.text);
    return out;
}

std::string BacklogView::spokenFocus() const {
    // Until the first scroll the dialog's own text is spoken; the second test guards the index.
    if (!scrolled_ || first_ >= lineCount()) return PanelDialog::spokenFocus();
    return lines_[static_cast<std::size_t>(first_)].text;
}

void BacklogView::layOut(Canvas& c, int width) {
    lines_.clear();
    laidOutWidth_ = width;
    if (backlog_.entries().empty()) {
        lines_.push_back({"No messages yet.", Kind::Text});
        return;
    }
    for (const BacklogEntry& e : backlog_.entries()) {
        // The gap goes between entries, so none stands above the first.
        if (!lines_.empty()) lines_.push_back({"", Kind::Gap});
        if (!e.title.empty())
            for (std::string& l : wrapText(c, kTitleFont, e.title, width)) lines_.push_back({std::move(l), Kind::Title});
        // An empty text still takes one row, as wrapText returns at least one line.
        for (std::string& l : wrapText(c, kTextFont, e.text, width)) lines_.push_back({std::move(l), Kind::Text});
        if (!e.answer.empty())
            for (std::string& l : wrapText(c, kAnswerFont, "Answer: " + e.answer, width))
                lines_.push_back({std::move(l), Kind::Answer});
    }
}

SDL_Point BacklogView::bodySize(Canvas& c, int maxWidth, int maxHeight) {
    const int s = c.scale();
    const int w = std::max(0, std::min(maxWidth, kWidest * s));
    const int h = std::max(0, std::min(maxHeight, kTallest * s));
    // Leaves room for the bar and a gap of the same width: at scale 2, 960 pixels leave 928 for
    // text.
    const int textWidth = std::max(1, w - 2 * kBarWidth * s);
    // laidOutWidth_ starts at -1 and textWidth is at least 1, so the first call lays the lines
    // out.
    if (textWidth != laidOutWidth_) layOut(c, textWidth);
    lineHeight_ = std::max(1, c.lineHeight(kTextFont));
    shown_ = std::max(1, h / lineHeight_);
    // Deliberately one past the last line; scrollBy(0) pulls it back. With 50 lines and 20 shown,
    // first_ becomes 30.
    if (atNewest_) first_ = lineCount();
    atNewest_ = false;
    scrollBy(0);
    return {w, h};
}

void BacklogView::scrollBy(int lines) {
    const int last = std::max(0, lineCount() - shown_);
    first_ = std::clamp(first_ + lines, 0, last);
    // Set even when the list is already at its end and can't move.
    scrolled_ = scrolled_ || lines != 0;
}

void BacklogView::paintBody(Canvas& c, SDL_Rect body) {
    const int s = c.scale();
    int y = body.y;
    for (int i = first_; i < lineCount() && i < first_ + shown_; ++i) {
        const Line& l = lines_[static_cast<std::size_t>(i)];
        const engine::Font& font = l.kind == Kind::Title ? kTitleFont : l.kind == Kind::Answer ? kAnswerFont : kTextFont;
        c.text(font, l.text, l.kind == Kind::Answer ? kAnswerInk : kInk, body.x, y);
        y += lineHeight_;
    }
    // The scroll bar: where the lines shown lie among all of them.
    const SDL_Rect track{body.x + body.w - kBarWidth * s, body.y, kBarWidth * s, body.h};
    c.roundFill(track, 4 * s, kTrack);
    if (lineCount() > shown_) {
        // With 20 of 100 lines shown on a 360-pixel track the thumb is 72 high; at first_ 40 of 80
        // it sits 144 down. The minimum keeps it visible in long lists.
        const int thumbH = std::max(12 * s, track.h * shown_ / lineCount());
        const int room = track.h - thumbH;
        const int last = lineCount() - shown_;
        const int thumbY = track.y + (last > 0 ? room * first_ / last : 0);
        c.roundFill({track.x, thumbY, track.w, thumbH}, 4 * s, kButtonEdge);
    }
}

bool BacklogView::bodyEvent(const SDL_Event& e) {
    if (e.type == SDL_MOUSEWHEEL) {
        const int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        // A positive wheel step means up, towards earlier lines, hence the minus.
        scrollBy(-y * kWheelLines);
        return true;
    }
    if (e.type != SDL_KEYDOWN) return false;
    // One line less than a full page, so that a line from the old view stays in sight.
    const int page = std::max(1, shown_ - 1);
    switch (e.key.keysym.sym) {
        case SDLK_UP: scrollBy(-1); return true;
        case SDLK_DOWN: scrollBy(1); return true;
        case SDLK_PAGEUP: scrollBy(-page); return true;
        case SDLK_PAGEDOWN: scrollBy(page); return true;
        // The whole count is more than enough to reach either end; scrollBy() trims it.
        case SDLK_HOME: scrollBy(-lineCount()); return true;
        case SDLK_END: scrollBy(lineCount()); return true;
        default: return false;
    }
}

}  // namespace pellam::sdl

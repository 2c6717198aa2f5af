/*
 * Shows a list of items at a point and records the index of the one picked. paint() fills rows_
 * with one rectangle per item, separators ("-") included, so an index means the same in items_,
 * rows_, hover_ and chosen_. Mouse and arrows share hover_ as the highlight, and event() sets
 * chosen_ and finished_ together when the menu ends.
 */
#include "platform/sdl/popup_menu.h"

#include <algorithm>

#include "platform/sdl/dialog_look.h"
#include "platform/sdl/menu_bar.h"

namespace pellam::sdl {

using namespace engine;
using namespace look;

PopupMenu::PopupMenu(std::vector<std::string> items, SDL_Point anchor) : items_(std::move(items)), anchor_(anchor) {}

void PopupMenu::paint(Canvas& c) {
    const int s = c.scale();
    const Font font{.name = "MS Sans Serif", .points = 8.25};
    const int rowH = c.lineHeight(font) + 6 * s, sepH = 8 * s;
    int w = 80 * s;
    for (const std::string& it : items_) w = std::max(w, c.measure(font, engine::shownCaption(it)).x + 40 * s);
    int h = 6 * s;
    for (const std::string& it : items_) h += it == "-" ? sepH : rowH;
    box_ = {anchor_.x, anchor_.y, w, h};
    // A menu that would stick out is shifted back rather than shrunk: 120 wide at x = 750 in an
    // 800 window starts at 680. One larger than the window starts at 0 and runs off the far side.
    if (box_.x + w > c.width()) box_.x = std::max(0, c.width() - w);
    if (box_.y + h > c.height()) box_.y = std::max(0, c.height() - h);
    rows_.clear();
    int y = box_.y + 3 * s;
    for (const std::string& it : items_) {
        const int rh = it == "-" ? sepH : rowH;
        // Separators get a row too, or the indices after them would slip.
        rows_.push_back({box_.x + 3 * s, y, w - 6 * s, rh});
        y += rh;
    }
    c.fill({box_.x + 3 * s, box_.y + 3 * s, w, h}, {0, 0, 0, 60});
    c.fill(box_, {250, 250, 247});
    c.frame(box_, {120, 120, 120}, s);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const SDL_Rect& r = rows_[i];
        if (items_[i] == "-") {
            c.fill({r.x + 4 * s, r.y + r.h / 2, r.w - 8 * s, s}, {190, 190, 190});
            continue;
        }
        const bool hot = static_cast<int>(i) == hover_;
        if (hot) c.roundFill(r, 3 * s, {49, 106, 197});
        const Rgba color = hot ? Rgba{255, 255, 255} : Rgba{0, 0, 0};
        c.caption(font, items_[i], color, r.x + 16 * s, r.y + (r.h - c.lineHeight(font)) / 2);
    }
}

std::string PopupMenu::spokenFocus() const {
    return hover_ >= 0 ? plainCaption(items_[static_cast<std::size_t>(hover_)]) : "";
}

// Steps to the next item that is not a separator, wrapping at the ends. With Open, "-", Quit, a
// step down from 0 passes 1 and lands on 2. With nothing highlighted, down starts at the first
// item and up at the last.
void PopupMenu::move(int step) {
    const int n = static_cast<int>(items_.size());
    for (int tries = 0; tries < n; ++tries) {
        hover_ = hover_ < 0 ? (step > 0 ? 0 : n - 1) : (hover_ + step + n) % n;
        if (items_[static_cast<std::size_t>(hover_)] != "-") return;
    }
    // Reached when the list is empty or holds nothing but separators; the n tries keep the loop
    // from circling forever.
    hover_ = -1;
}

void PopupMenu::event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE) {
                // Esc reports -1 even if an item was highlighted.
                chosen_ = -1;
                finished_ = true;
            } else if (k == SDLK_DOWN || k == SDLK_TAB) {
                move(1);
            } else if (k == SDLK_UP) {
                move(-1);
            } else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) && hover_ >= 0) {
                // Needs a highlighted item; otherwise Enter and Space leave the menu open.
                chosen_ = hover_;
                finished_ = true;
            } else if (k >= SDLK_a && k <= SDLK_z) {
                const char letter = static_cast<char>('A' + (k - SDLK_a));
                for (std::size_t i = 0; i < items_.size(); ++i)
                    if (accessLetter(items_[i]) == letter) {
                        // A letter picks its item at once, without highlighting it first; the
                        // first match wins.
                        chosen_ = static_cast<int>(i);
                        finished_ = true;
                        break;
                    }
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            // Off the rows or over a separator nothing stays highlighted, so Enter cannot pick an
            // item the pointer has left.
            hover_ = -1;
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (items_[i] != "-" && inside({e.motion.x, e.motion.y}, rows_[i])) hover_ = static_cast<int>(i);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // A press outside dismisses the menu; one inside waits for the release.
            if (!inside({e.button.x, e.button.y}, box_)) {
                chosen_ = -1;
                finished_ = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // The row under the pointer at release is chosen, whichever row was pressed. A release
            // on a separator or outside the rows keeps the menu open.
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (items_[i] != "-" && inside({e.button.x, e.button.y}, rows_[i])) {
                    chosen_ = static_cast<int>(i);
                    finished_ = true;
                }
            break;
        default:
            break;
    }
}

}  // namespace pellam::sdl

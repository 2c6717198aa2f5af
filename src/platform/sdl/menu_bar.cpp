/*
 * Tracks which menu title is highlighted (top_) and which drop-downs are open (open_, one entry
 * per level), and turns key and mouse events into changes of that state. Painting and input start
 * by copying the screen's menus into shown_; titles and boxes then derive the rectangles from
 * state and text widths, so what is drawn and what is hit agree. Boxes point into shown_, so they
 * are good until the next refresh and must be rebuilt once open_ has changed. Choosing an item
 * closes the menus and reports it to the caller in a Result.
 */
#include "platform/sdl/menu_bar.h"

#include <algorithm>
#include <cctype>

#include "platform/sdl/layout.h"

namespace pellam::sdl {

using namespace engine;

namespace {
const Font kMenuFont{.name = "MS Sans Serif", .points = 8.25};
const Rgba kBarBack{236, 233, 216};
const Rgba kText{0, 0, 0};
const Rgba kGrey{150, 150, 150};
const Rgba kHighlight{49, 106, 197};
const Rgba kHighlightText{255, 255, 255};

// SDL leaves out the right and bottom edges, so a point on the border of two adjoining titles or
// rows hits one of them, not both.
bool inside(SDL_Point p, SDL_Rect r) { return SDL_PointInRect(&p, &r); }
}  // namespace

// toupper is undefined for negative values, hence the cast to unsigned char. "Se&ttings..." gives
// 'T', the upper-case form in which keyDown builds its letters.
char accessLetter(const std::string& caption) {
    int at = -1;
    std::string text = engine::shownCaption(caption, &at);
    if (at < 0) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[static_cast<std::size_t>(at)])));
}

// Starting from a fresh copy keeps the desktop's items from piling up over repeated calls. They go
// at the end, so the indices open_ holds for the game's own items do not shift.
void MenuBar::refresh(const Screen& screen) {
    shown_ = screen.menus;
    // The desktop's own items, at the end of the game's first menu.
    for (MenuItem& menu : shown_)
        if (menu.name == kGameMenuName) {
            menu.items.push_back({.name = "mnuDesktopSettingsSep", .caption = "-"});
            menu.items.push_back({.name = kBacklogItemName, .caption = "Message &Backlog...", .shortcut = "F8"});
            menu.items.push_back({.name = kSettingsItemName, .caption = "Se&ttings...", .shortcut = "F9"});
        }
}

// Reads shown_ as the last paint or event left it. A drop-down with no highlighted row falls back
// to the menu's title.
std::string MenuBar::focused(Canvas& m) const {
    if (top_ < 0 || top_ >= static_cast<int>(shown_.size())) return "";
    if (const MenuItem* hi = highlighted(boxes(m))) return plainCaption(hi->caption);
    return plainCaption(shown_[static_cast<std::size_t>(top_)].caption);
}

void MenuBar::close() {
    top_ = -1;
    open_.clear();
    mouseTracking_ = false;
}

// The offsets keep -1 entries positive: the first menu highlighted but closed gives 7, and open
// with no highlighted row 7 * 131 + 2 = 919. Captions and enabled states play no part in it.
std::size_t MenuBar::fingerprint() const {
    std::size_t h = static_cast<std::size_t>(top_ + 7);
    for (int i : open_) h = h * 131 + static_cast<std::size_t>(i + 3);
    return h;
}

std::vector<MenuBar::Title> MenuBar::titles(Canvas& m) const {
    std::vector<Title> out;
    int x = m.d(2);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const MenuItem& item = shown_[i];
        // Hidden menus take no room, so a title's place in the result can differ from its index in
        // shown_, which is what top_ holds.
        if (!item.visible) continue;
        const int w = m.measure(kMenuFont, engine::shownCaption(item.caption)).x + m.d(14);
        out.push_back({static_cast<int>(i), {x, m.d(1), w, m.d(kMenuBarHeight - 2)}});
        x += w;
    }
    return out;
}

// Walks down from the highlighted menu, placing one box per open level against the one before. The
// walk stops at a level with no highlighted row, so the result may be shorter than open_; callers
// therefore reach the deepest box's entry through bs.size() - 1.
std::vector<MenuBar::Box> MenuBar::boxes(Canvas& m) const {
    std::vector<Box> out;
    if (top_ < 0 || open_.empty() || top_ >= static_cast<int>(shown_.size())) return out;
    SDL_Rect anchor{};
    for (const Title& t : titles(m))
        if (t.index == top_) anchor = {t.rect.x, t.rect.y + t.rect.h, 0, 0};
    const std::vector<MenuItem>* items = &shown_[static_cast<std::size_t>(top_)].items;
    for (std::size_t level = 0; level < open_.size() && items; ++level) {
        Box box{items, {anchor.x, anchor.y, 0, 0}, {}};
        int widest = m.d(60), shortcutW = 0;
        for (const MenuItem& it : *items) {
            if (!it.visible || it.separator()) continue;
            widest = std::max(widest, m.measure(kMenuFont, engine::shownCaption(it.caption)).x);
            if (!it.shortcut.empty()) shortcutW = std::max(shortcutW, m.measure(kMenuFont, it.shortcut).x);
        }
        const int rowH = m.d(19), sepH = m.d(8);
        // Must leave room for what paint draws: the caption starts 3 + 22 = 25 from the left edge
        // and the shortcut ends 3 + 14 = 17 from the right one.
        box.rect.w = m.d(28) + widest + (shortcutW ? m.d(24) + shortcutW : 0) + m.d(22);
        int y = box.rect.y + m.d(3);
        for (std::size_t i = 0; i < items->size(); ++i) {
            const MenuItem& it = (*items)[i];
            if (!it.visible) continue;
            const int h = it.separator() ? sepH : rowH;
            box.rows.push_back({static_cast<int>(i), {box.rect.x + m.d(3), y, box.rect.w - m.d(6), h}});
            y += h;
        }
        box.rect.h = y - box.rect.y + m.d(3);
        // Keep the drop-down inside the window.
        if (box.rect.x + box.rect.w > m.width()) box.rect.x = std::max(0, m.width() - box.rect.w);
        // The rows were placed before the box was pushed back inside, so they have to follow its
        // final x or the mouse would miss them.
        for (Row& r : box.rows) r.rect.x = box.rect.x + m.d(3);
        const int hi = open_[level];
        out.push_back(box);
        // The next level is the highlighted item's sub-menu, if it is open.
        items = nullptr;
        if (level + 1 < open_.size() && hi >= 0) {
            const MenuItem& parent = (*out.back().items)[static_cast<std::size_t>(hi)];
            items = &parent.items;
            // Starting 3 higher cancels the margin above a box's first row, so the sub-menu's
            // first row lines up with its parent item.
            for (const Row& r : out.back().rows)
                if (r.index == hi) anchor = {box.rect.x + box.rect.w - m.d(4), r.rect.y - m.d(3), 0, 0};
        }
    }
    return out;
}

void MenuBar::paint(Canvas& c, const Screen& screen, int windowWidth) {
    refresh(screen);
    const int bh = c.d(kMenuBarHeight);
    c.fill({0, 0, windowWidth, bh}, kBarBack);
    c.fill({0, bh - c.d(1), windowWidth, c.d(1)}, {172, 168, 153});
    const int lh = c.lineHeight(kMenuFont);
    for (const Title& t : titles(c)) {
        const MenuItem& item = shown_[static_cast<std::size_t>(t.index)];
        const bool hot = t.index == top_;
        // A title highlighted with no drop-down open gets a paler back and keeps its dark text.
        if (hot) c.fill(t.rect, open_.empty() ? Rgba{200, 215, 240} : kHighlight);
        const Rgba color = hot && !open_.empty() ? kHighlightText : kText;
        c.caption(kMenuFont, item.caption, color, t.rect.x + c.d(7), t.rect.y + (t.rect.h - lh) / 2);
    }
    std::vector<Box> bs = boxes(c);
    // Outer levels come first, so a sub-menu is painted over the parent it overlaps.
    for (std::size_t level = 0; level < bs.size(); ++level) {
        const Box& b = bs[level];
        // The shadow goes down before the box, which then covers it except for a strip at the
        // right and bottom.
        c.fill({b.rect.x + c.d(3), b.rect.y + c.d(3), b.rect.w, b.rect.h}, {0, 0, 0, 60});
        c.fill(b.rect, {250, 250, 247});
        c.frame(b.rect, {120, 120, 120}, c.d(1));
        for (const Row& r : b.rows) {
            const MenuItem& it = (*b.items)[static_cast<std::size_t>(r.index)];
            if (it.separator()) {
                c.fill({r.rect.x + c.d(4), r.rect.y + r.rect.h / 2, r.rect.w - c.d(8), c.d(1)}, {190, 190, 190});
                continue;
            }
            const bool hot = open_[level] == r.index;
            // A disabled row can hold the highlight, but it shows no bar and its text stays grey.
            if (hot && it.enabled) c.roundFill(r.rect, c.d(3), kHighlight);
            const Rgba color = !it.enabled ? kGrey : hot ? kHighlightText : kText;
            const int y = r.rect.y + (r.rect.h - lh) / 2;
            c.caption(kMenuFont, it.caption, color, r.rect.x + c.d(22), y);
            if (!it.shortcut.empty()) {
                const int sw = c.measure(kMenuFont, it.shortcut).x;
                c.text(kMenuFont, it.shortcut, color, r.rect.x + r.rect.w - c.d(14) - sw, y);
            }
            if (!it.items.empty()) {
                // A small arrow for a sub-menu.
                const int ax = r.rect.x + r.rect.w - c.d(10), ay = r.rect.y + r.rect.h / 2;
                // Draws the arrow column by column: where c.d(4) is 4, the heights are 8, 6, 4 and
                // 2, ending in a point at the right.
                for (int i = 0; i < c.d(4); ++i) c.fill({ax + i, ay - c.d(4) + i, c.d(1), 2 * (c.d(4) - i)}, color);
            }
        }
    }
}

const MenuItem* MenuBar::highlighted(const std::vector<Box>& bs) const {
    if (bs.empty()) return nullptr;
    const int hi = open_[bs.size() - 1];
    if (hi < 0) return nullptr;
    return &(*bs.back().items)[static_cast<std::size_t>(hi)];
}

// A disabled item or a separator is consumed without a choice and leaves the menus open. An item
// with a sub-menu opens it; the desktop's own items come back as flags, and the rest as a plain
// caption.
MenuBar::Result MenuBar::activate(const MenuItem& item, const std::vector<Box>& bs) {
    if (!item.enabled || item.separator()) return {true, std::nullopt};
    if (!item.items.empty()) {
        // Open the sub-menu with its first visible item highlighted.
        int first = -1;
        for (std::size_t i = 0; i < item.items.size(); ++i)
            if (item.items[i].visible && !item.items[i].separator()) {
                first = static_cast<int>(i);
                break;
            }
        // Adds a level only when each entry of open_ has its box, so bs must be built from the
        // current state.
        if (open_.size() == bs.size()) open_.push_back(first);
        return {true, std::nullopt};
    }
    if (item.name == kSettingsItemName) {
        close();
        return {.consumed = true, .settings = true};
    }
    if (item.name == kBacklogItemName) {
        close();
        return {.consumed = true, .backlog = true};
    }
    std::string caption = plainCaption(item.caption);
    // item lives in shown_, which close leaves alone, so the reference survives it.
    close();
    return {true, caption};
}

// Steps through the visible titles and wraps: with four of them, -1 from the first gives (0 - 1 +
// 4) % 4 = 3, the last. From an idle bar, step 0 picks the first.
void MenuBar::moveTop(int step) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].visible) shown.push_back(static_cast<int>(i));
    if (shown.empty()) return;
    auto it = std::find(shown.begin(), shown.end(), top_);
    int at = it == shown.end() ? 0 : static_cast<int>(it - shown.begin());
    at = (at + step + static_cast<int>(shown.size())) % static_cast<int>(shown.size());
    top_ = shown[static_cast<std::size_t>(at)];
    // Sub-menus belong to the menu just left, so one drop-down remains, with no row highlighted.
    if (!open_.empty()) open_.assign(1, -1);
}

// Moves the highlight of the deepest box, wrapping at both ends. Separators are skipped but
// disabled items are not.
void MenuBar::moveRow(int step, const std::vector<Box>& bs) {
    if (bs.empty()) return;
    const Box& b = bs.back();
    std::vector<int> choosable;
    for (const Row& r : b.rows)
        if (!(*b.items)[static_cast<std::size_t>(r.index)].separator()) choosable.push_back(r.index);
    if (choosable.empty()) return;
    int& hi = open_[bs.size() - 1];
    auto it = std::find(choosable.begin(), choosable.end(), hi);
    // With no row highlighted, -1 makes a step down land on the first row, and 0 makes a step up
    // wrap to the last.
    int at = it == choosable.end() ? (step > 0 ? -1 : 0) : static_cast<int>(it - choosable.begin());
    at = (at + step + static_cast<int>(choosable.size())) % static_cast<int>(choosable.size());
    hi = choosable[static_cast<std::size_t>(at)];
}

MenuBar::Result MenuBar::keyDown(const SDL_Keysym& key, const Screen& screen, Canvas& m) {
    refresh(screen);
    if (!hasMenuBar(screen)) return {};
    const SDL_Keycode k = key.sym;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    if (k == SDLK_LALT || k == SDLK_RALT) {
        altAlone_ = true;
        return {active(), std::nullopt};
    }
    // Another key in between means that releasing Alt must not toggle the bar, as after
    // Alt+letter.
    altAlone_ = false;
    auto topWithLetter = [&](char letter) {
        for (std::size_t i = 0; i < shown_.size(); ++i)
            if (shown_[i].visible && accessLetter(shown_[i].caption) == letter) return static_cast<int>(i);
        return -1;
    };
    const char letter = (k >= SDLK_a && k <= SDLK_z) ? static_cast<char>('A' + (k - SDLK_a))
                        : (k >= SDLK_0 && k <= SDLK_9) ? static_cast<char>('0' + (k - SDLK_0))
                                                        : 0;
    if (!active()) {
        if (k == SDLK_F10 && !(key.mod & (KMOD_SHIFT | KMOD_CTRL))) {
            moveTop(0);
            return {true, std::nullopt};
        }
        if (alt && letter) {
            int t = topWithLetter(letter);
            if (t < 0) return {};
            top_ = t;
            open_.assign(1, -1);
            // The boxes are built after open_ is set; earlier ones would be empty and moveRow
            // would do nothing.
            moveRow(1, boxes(m));
            return {true, std::nullopt};
        }
        return {};
    }
    // Shows the state before this key. Branches that change open_ and then move the highlight
    // build new boxes.
    std::vector<Box> bs = boxes(m);
    switch (k) {
        case SDLK_ESCAPE:
            // Out of a submenu, or out of the menus altogether: a bar left
            // highlighted would keep the arrow keys from the game.
            if (open_.size() > 1)
                open_.pop_back();
            else
                close();
            return {true, std::nullopt};
        case SDLK_F10:
            close();
            return {true, std::nullopt};
        case SDLK_LEFT:
            if (open_.size() > 1)
                open_.pop_back();
            else
                moveTop(-1);
            if (open_.size() == 1) moveRow(1, boxes(m));
            return {true, std::nullopt};
        case SDLK_RIGHT: {
            const MenuItem* hi = highlighted(bs);
            if (hi && !hi->items.empty()) return activate(*hi, bs);
            moveTop(1);
            // bs still describes the menu just left. If no drop-down was open, open_ is empty and
            // just the title moves.
            if (open_.size() == 1) moveRow(1, boxes(m));
            return {true, std::nullopt};
        }
        case SDLK_DOWN:
        case SDLK_UP:
            // The first arrow opens the drop-down: Down then lands on its first row and Up on its
            // last.
            if (open_.empty()) {
                open_.assign(1, -1);
                bs = boxes(m);
            }
            moveRow(k == SDLK_DOWN ? 1 : -1, bs);
            return {true, std::nullopt};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: {
            if (open_.empty()) {
                open_.assign(1, -1);
                moveRow(1, boxes(m));
                return {true, std::nullopt};
            }
            const MenuItem* hi = highlighted(bs);
            if (hi) return activate(*hi, bs);
            return {true, std::nullopt};
        }
        default:
            // Function keys are the game's shortcuts: they leave the menus and go through.
            if (k >= SDLK_F1 && k <= SDLK_F12) {
                close();
                return {};
            }
            break;
    }
    if (letter) {
        if (open_.empty()) {
            int t = topWithLetter(letter);
            if (t >= 0) {
                top_ = t;
                open_.assign(1, -1);
                moveRow(1, boxes(m));
            }
            return {true, std::nullopt};
        }
        const Box& b = bs.back();
        for (const Row& r : b.rows) {
            const MenuItem& it = (*b.items)[static_cast<std::size_t>(r.index)];
            // The first enabled row with the letter wins; a disabled one does not block a later
            // match.
            if (accessLetter(it.caption) == letter && it.enabled) {
                open_[bs.size() - 1] = r.index;
                return activate(it, bs);
            }
        }
        return {true, std::nullopt};
    }
    // Every other key is swallowed while the menus have the keyboard.
    return {true, std::nullopt};
}

// Alt counts as pressed alone if no other key or mouse press cleared altAlone_ since. Reaching the
// bar this way highlights a title without opening its drop-down.
MenuBar::Result MenuBar::keyUp(const SDL_Keysym& key, const Screen& screen) {
    refresh(screen);
    if ((key.sym == SDLK_LALT || key.sym == SDLK_RALT) && altAlone_) {
        altAlone_ = false;
        // Alt pressed and released alone reaches the bar, or leaves it.
        if (active())
            close();
        else if (hasMenuBar(screen))
            moveTop(0);
        return {true, std::nullopt};
    }
    return {active(), std::nullopt};
}

MenuBar::Result MenuBar::mouseDown(SDL_Point p, const Screen& screen, Canvas& m) {
    refresh(screen);
    altAlone_ = false;
    if (!hasMenuBar(screen)) return {};
    for (const Title& t : titles(m)) {
        if (!inside(p, t.rect)) continue;
        if (top_ == t.index && !open_.empty()) {
            close();
        } else {
            top_ = t.index;
            open_.assign(1, -1);
            mouseTracking_ = true;
        }
        return {true, std::nullopt};
    }
    // With the menus idle, a press on the bar beside the titles is still consumed; one below it
    // goes through.
    if (!active()) return {p.y < m.d(kMenuBarHeight), std::nullopt};
    std::vector<Box> bs = boxes(m);
    // A press inside a box chooses nothing yet: mouseUp does that on release.
    for (const Box& b : bs)
        if (inside(p, b.rect)) return {true, std::nullopt};
    // A press outside the menus closes them and goes no further.
    close();
    return {true, std::nullopt};
}

MenuBar::Result MenuBar::mouseMove(SDL_Point p, const Screen& screen, Canvas& m) {
    refresh(screen);
    if (!active() || open_.empty()) return {};
    for (const Title& t : titles(m)) {
        if (inside(p, t.rect) && t.index != top_) {
            top_ = t.index;
            open_.assign(1, -1);
            return {true, std::nullopt};
        }
    }
    std::vector<Box> bs = boxes(m);
    for (std::size_t level = 0; level < bs.size(); ++level) {
        for (const Row& r : bs[level].rows) {
            if (!inside(p, r.rect)) continue;
            const MenuItem& it = (*bs[level].items)[static_cast<std::size_t>(r.index)];
            // Cuts off the levels below the row under the pointer, closing sub-menus of other
            // rows.
            open_.resize(level + 1);
            open_[level] = it.separator() ? -1 : r.index;
            if (!it.separator() && !it.items.empty() && it.enabled) activate(it, boxes(m));
            return {true, std::nullopt};
        }
    }
    // Off the rows the state stays as it is, so an open sub-menu does not vanish on the way to it.
    return {true, std::nullopt};
}

MenuBar::Result MenuBar::mouseUp(SDL_Point p, const Screen& screen, Canvas& m) {
    refresh(screen);
    if (!active()) return {};
    std::vector<Box> bs = boxes(m);
    for (std::size_t level = 0; level < bs.size(); ++level) {
        for (const Row& r : bs[level].rows) {
            if (!inside(p, r.rect)) continue;
            const MenuItem& it = (*bs[level].items)[static_cast<std::size_t>(r.index)];
            if (it.separator() || !it.items.empty()) return {true, std::nullopt};
            // Brings open_ in line with the row released on, so that activate sees matching boxes.
            open_.resize(level + 1);
            open_[level] = r.index;
            return activate(it, boxes(m));
        }
    }
    mouseTracking_ = false;
    return {true, std::nullopt};
}

}  // namespace pellam::sdl

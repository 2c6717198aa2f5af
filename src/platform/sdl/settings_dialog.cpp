/*
 * Shows pages of settings rows as tabs and turns keys, clicks and pad buttons into calls on the
 * chosen row's callbacks. bodyEvent() works in two modes: normally it moves between rows and
 * pages, and after activate() has set capturing_ it holds on to input until the row gets its key
 * or button or Esc gives up. paintBody() stores the rectangles of tabs, rows and the value column,
 * and mouse clicks are tested against those, so a click has a target only after a paint. Values
 * and notes are asked of the rows at each paint, never cached.
 */
#include "platform/sdl/settings_dialog.h"

#include <algorithm>

#include "platform/sdl/dialog_look.h"
#include "platform/sdl/menu_bar.h"

namespace pellam::sdl {

using namespace look;

namespace {
const char* const kHint = "Up/Down: choose   Left/Right: change   PgUp/PgDn: page";
const char* const kKeyHint = "Up/Down: choose   Enter: press the new key   PgUp/PgDn: page";
const char* const kButtonHint = "Up/Down: choose   Enter: press a pad button   PgUp/PgDn: page";

int rowHeight(const Canvas& c) { return c.lineHeight(kTextFont) + c.d(3); }
int tabHeight(const Canvas& c) { return c.lineHeight(kButtonFont) + c.d(8); }
int arrowWidth(const Canvas& c) { return c.d(14); }
}  // namespace

// There must be at least one page: rows() indexes pages_ without a check.
SettingsDialog::SettingsDialog(std::vector<SettingsPage> pages) : PanelDialog("Settings"), pages_(std::move(pages)) {
    buttons_ = {{"Reset to &defaults", kResetId}, {"&Close", kCloseId}};
    focus_ = 1;
    cancelId_ = kCloseId;
    showPage(0);
}

void SettingsDialog::showPage(std::size_t page) {
    if (page >= pages_.size()) return;
    page_ = page;
    capturing_ = false;
    // The row number carries over from page to page, held to the new page's last row: row 7
    // becomes 4 on a page of five. An empty page gives 0, since size() - 1 would wrap to a huge
    // number. page_ must already be set, because rows() reads it.
    chooseRow(std::min(row_, rows().empty() ? 0 : rows().size() - 1));
}

// Also replaces the status line with the hint for this kind of row, so an earlier message or
// refusal disappears as soon as a row is chosen.
void SettingsDialog::chooseRow(std::size_t row) {
    row_ = row;
    status_ = row_ >= rows().size()        ? kHint
              : rows()[row_].takeKey    ? kKeyHint
              : rows()[row_].takeButton ? kButtonHint
                                        : kHint;
    statusIsProblem_ = false;
}

bool SettingsDialog::accept(int id) {
    if (id == kResetId) {
        if (pages_[page_].reset) pages_[page_].reset();
        // A row still waiting for a key stops waiting, or the next key pressed would overwrite the
        // fresh default.
        capturing_ = false;
        status_ = "Back to the defaults";
        statusIsProblem_ = false;
        return false;
    }
    return true;
}

// Measures the rows of all pages, not just the open one, so the size does not depend on which tab
// is showing. With pages of 8 and 5 rows, there is room for 8, plus the tabs and one status line.
SDL_Point SettingsDialog::bodySize(Canvas& c, int maxWidth, int) {
    int labelW = 0, valueW = c.d(90), noteW = 0, tabsW = 0;
    for (const SettingsPage& p : pages_) {
        // 20 units per tab are the 16 of padding and the 4 of gap that paintBody() uses; the two
        // must change together.
        tabsW += c.measureCaption(kButtonFont, p.caption).x + c.d(20);
        for (const SettingsRow& r : p.rows) {
            labelW = std::max(labelW, c.measure(kTextFont, r.label).x);
            valueW = std::max(valueW, c.measure(kTextFont, r.value()).x);
            if (r.note) noteW = std::max(noteW, c.measure(kTextFont, r.note()).x);
        }
    }
    valueW += 2 * arrowWidth(c) + c.d(8);
    labelW += c.d(16);
    if (noteW > 0) noteW += c.d(8);
    std::size_t most = 0;
    for (const SettingsPage& p : pages_) most = std::max(most, p.rows.size());
    const int statusW = std::max({c.measure(kTextFont, kKeyHint).x, c.measure(kTextFont, kButtonHint).x,
                                  c.measure(kTextFont, status_).x});
    const int w = std::min(maxWidth, std::max({labelW + valueW + noteW, tabsW, statusW}));
    const int h = tabHeight(c) + c.d(6) + static_cast<int>(most) * rowHeight(c) + c.d(6) + c.lineHeight(kTextFont);
    return {w, h};
}

void SettingsDialog::paintBody(Canvas& c, SDL_Rect body) {
    // The pages as tabs along the top.
    int x = body.x;
    const int tabH = tabHeight(c);
    tabRects_.clear();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const int w = c.measureCaption(kButtonFont, pages_[i].caption).x + c.d(16);
        const SDL_Rect tab{x, body.y, w, tabH};
        tabRects_.push_back(tab);
        const bool on = i == page_;
        c.roundFill(tab, c.d(5), on ? kFocus : kButtonEdge);
        c.roundFill({tab.x + c.d(1), tab.y + c.d(1), tab.w - c.d(2), tab.h - c.d(2)}, c.d(4), on ? kSelect : kButton);
        c.caption(kButtonFont, pages_[i].caption, on ? kTitleText : kInk, tab.x + c.d(8),
                  tab.y + (tabH - c.lineHeight(kButtonFont)) / 2);
        x += w + c.d(4);
    }
    int labelW = 0;
    for (const SettingsRow& r : rows()) labelW = std::max(labelW, c.measure(kTextFont, r.label).x);
    valueX_ = body.x + labelW + c.d(16);
    valueW_ = c.d(90);
    // The value column is as wide as the widest value on any page, so it keeps its width when the
    // page changes. Its start follows the open page's labels.
    for (const SettingsPage& p : pages_)
        for (const SettingsRow& r : p.rows) valueW_ = std::max(valueW_, c.measure(kTextFont, r.value()).x);
    valueW_ += 2 * arrowWidth(c) + c.d(8);

    const int rowH = rowHeight(c), lh = c.lineHeight(kTextFont);
    int y = body.y + tabH + c.d(6);
    rowRects_.clear();
    std::string longNote;
    for (std::size_t i = 0; i < rows().size(); ++i) {
        const SettingsRow& r = rows()[i];
        const SDL_Rect rect{body.x, y, body.w, rowH};
        rowRects_.push_back(rect);
        const bool chosen = i == row_;
        if (chosen) c.roundFill(rect, c.d(3), capturing_ ? kButtonHover : kSelect);
        const Rgba ink = chosen && !capturing_ ? kTitleText : kInk;
        const int ty = y + (rowH - lh) / 2;
        c.text(kTextFont, r.label, ink, body.x + c.d(4), ty);
        const std::string value = !capturing_ || !chosen ? r.value() : r.takeButton ? "press a button..." : "press a key...";
        const int vw = c.measure(kTextFont, value).x;
        if (r.change) {
            c.text(kTextFont, "<", ink, valueX_, ty);
            c.text(kTextFont, ">", ink, valueX_ + valueW_ - arrowWidth(c) + c.d(4), ty);
        }
        c.text(kTextFont, value, ink, valueX_ + (valueW_ - vw) / 2, ty);
        // A note too long for beside its value is said on the status line
        // while its row is chosen.
        const std::string note = r.note ? r.note() : "";
        const int noteX = valueX_ + valueW_ + c.d(8);
        // The note must end within the body: with noteX at 300 and the right edge at 400, a note
        // 100 wide still fits and one of 101 does not.
        if (!note.empty() && noteX + c.measure(kTextFont, note).x <= body.x + body.w)
            c.text(kTextFont, note, chosen && !capturing_ ? kTitleText : kProblem, noteX, ty);
        else if (!note.empty() && chosen)
            longNote = note;
        y += rowH;
    }
    const int statusY = body.y + body.h - lh;
    // A refusal comes before a long note, and a long note before the ordinary hint. While a row
    // waits for input, its prompt stays in view instead of the note.
    const bool problem = statusIsProblem_ || (!longNote.empty() && !capturing_);
    c.text(kTextFont, !longNote.empty() && !capturing_ && !statusIsProblem_ ? longNote : status_,
           problem ? kProblem : kInk, body.x + c.d(4), statusY);
}

void SettingsDialog::activate(int step) {
    if (row_ >= rows().size()) return;
    const SettingsRow& r = rows()[row_];
    if (r.takeKey || r.takeButton) {
        // Left and Right do nothing on a key or button row; only step 0, from Enter, Space or a
        // click, starts the wait.
        if (step != 0) return;
        capturing_ = true;
        status_ = std::string(r.takeKey ? "Press the new key" : "Press a pad button") + " for " + r.label +
                  " (Esc keeps the old one)";
        statusIsProblem_ = false;
    } else if (r.change) {
        r.change(step);
    }
}

// Ends the wait whether or not the key was accepted, so after a refusal the row has to be
// activated again. The callback has already run by now, so value() gives the new binding.
void SettingsDialog::taken(const std::string& refusal) {
    capturing_ = false;
    const SettingsRow& r = rows()[row_];
    statusIsProblem_ = !refusal.empty();
    status_ = refusal.empty() ? r.label + ": " + r.value() : refusal;
}

void SettingsDialog::padButton(SDL_GameControllerButton button) {
    if (capturing_ && row_ < rows().size() && rows()[row_].takeButton) taken(rows()[row_].takeButton(button));
}

bool SettingsDialog::bodyEvent(const SDL_Event& e) {
    if (capturing_) {
        if (e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT) return true;
        // Clicks are swallowed during the wait, so they cannot change the row that the next key
        // belongs to. Mouse motion is passed on.
        if (e.type != SDL_KEYDOWN) return e.type != SDL_MOUSEMOTION;
        // The Enter that started the wait may still be held, and its repeats would otherwise be
        // taken as the new key.
        if (e.key.repeat) return true;
        const SettingsRow& r = rows()[row_];
        // Tested before takeKey, so Esc always cancels and can never be bound from this screen.
        if (e.key.keysym.sym == SDLK_ESCAPE) {
            capturing_ = false;
            chooseRow(row_);
            return true;
        }
        // A button row waits for the pad; other keys are not its to take.
        if (r.takeKey) taken(r.takeKey(e.key.keysym.sym));
        return true;
    }
    const int count = static_cast<int>(rows().size());
    if (e.type == SDL_KEYDOWN) {
        const SDL_Keycode k = e.key.keysym.sym;
        // Repeats are left out: F9 also opens this screen, and holding it would shut the screen
        // again at once.
        if (k == SDLK_F9 && !e.key.repeat) {
            press(kCloseId);
        } else if ((k == SDLK_UP || k == SDLK_DOWN) && count > 0) {
            // Adding count - 1 steps back without going negative: with five rows, Up from 0 gives
            // 4 % 5 = 4, and Down from 4 gives 5 % 5 = 0. The check on count keeps the remainder
            // from dividing by zero.
            chooseRow(static_cast<std::size_t>((static_cast<int>(row_) + (k == SDLK_UP ? count - 1 : 1)) % count));
        } else if (k == SDLK_LEFT || k == SDLK_RIGHT) {
            activate(k == SDLK_LEFT ? -1 : 1);
        } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
            // Holding Enter must not flip a choice back and forth. Left and Right do accept
            // repeats, so a held arrow runs through a range.
            if (!e.key.repeat) activate(0);
        } else if (k == SDLK_PAGEUP || k == SDLK_PAGEDOWN) {
            const std::size_t n = pages_.size();
            showPage((page_ + (k == SDLK_PAGEUP ? n - 1 : 1)) % n);
        } else if (k >= SDLK_a && k <= SDLK_z) {
            const char letter = static_cast<char>('A' + (k - SDLK_a));
            for (std::size_t i = 0; i < pages_.size(); ++i)
                if (accessLetter(pages_[i].caption) == letter) {
                    showPage(i);
                    return true;
                }
            // A letter that belongs to no tab is reported as not handled here.
            return false;
        } else {
            return false;
        }
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const SDL_Point p = mouseOf(e);
        for (std::size_t i = 0; i < tabRects_.size(); ++i)
            if (inside(p, tabRects_[i])) {
                showPage(i);
                return true;
            }
        for (std::size_t i = 0; i < rowRects_.size(); ++i) {
            if (!inside(p, rowRects_[i])) continue;
            // Has to come before activate(), which works on row_ and may set a prompt that
            // chooseRow() would overwrite.
            chooseRow(i);
            if (p.x >= valueX_ && p.x < valueX_ + valueW_) {
                // The outer thirds act as the arrows: in a column 126 wide, a click 0 to 41 pixels
                // in steps down, 84 or more steps up, and the middle acts as Enter. Rows without a
                // change callback get Enter wherever the click falls.
                const int third = valueW_ / 3;
                activate(rows()[row_].takeKey || rows()[row_].takeButton || !rows()[row_].change ? 0
                         : p.x < valueX_ + third                      ? -1
                         : p.x >= valueX_ + valueW_ - third           ? 1
                                                                      : 0);
            }
            return true;
        }
    }
    return false;
}

}  // namespace pellam::sdl

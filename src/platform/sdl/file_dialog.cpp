/*
 * Lets the player pick or type a file name in one folder, for opening or for saving. The
 * constructor takes the wanted extension from the request's filter and lists the matching files.
 * List and name field stay linked: selecting a row copies its name into the field, and typing
 * drops the selection. The answer is read from the field alone, and accept() turns it into a path
 * or a problem line. bodySize() sets the row height and row count, and paintBody() the rectangles,
 * which later scrolling and clicks rely on.
 */
#include "platform/sdl/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/sdl/dialog_look.h"

namespace pellam::sdl {

using namespace engine;
using namespace look;
namespace fs = std::filesystem;

// Takes the letters and digits after the last "*.", so "Saves (*.sav)|*.sav" gives "sav". "*.*"
// gives "", which makes listFiles() take every regular file and cleanName() add nothing.
std::string FileDialog::filterExtension(const std::string& filter) {
    const auto star = filter.rfind("*.");
    if (star == std::string::npos) return "";
    std::string ext;
    for (std::size_t i = star + 2; i < filter.size() && std::isalnum(static_cast<unsigned char>(filter[i])); ++i)
        ext += filter[i];
    return ext;
}

std::string FileDialog::filterDescription(const std::string& filter) {
    std::string d = filter.substr(0, filter.find('|'));
    while (!d.empty() && d.back() == ' ') d.pop_back();
    return d;
}

// Trims outer spaces, then returns "" for a name that could lead out of the folder; ".." is
// refused anywhere, even in "a..b". With the extension "sav", "one" becomes "one.sav" and ".one"
// becomes ".one.sav", since a leading dot starts no extension, while "one.txt" stays as typed.
std::string FileDialog::cleanName(const std::string& typed, const std::string& extension) {
    std::string name = typed;
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty() || name == "." || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return "";
    const auto dot = name.rfind('.');
    if (!extension.empty() && (dot == std::string::npos || dot == 0)) name += "." + extension;
    return name;
}

FileDialog::FileDialog(const engine::FileDialog& request, bool save)
    : PanelDialog(request.title), request_(request), save_(save), extension_(filterExtension(request.filter)) {
    // accept() checks the name only for id 1; bodyEvent() presses the same id for Enter and a
    // double click.
    buttons_ = {{save ? "&Save" : "&Open", 1}, {"Cancel", 0}};
    cancelId_ = 0;
    listFiles();
}

void FileDialog::listFiles() {
    files_.clear();
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(request_.folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        std::string want = "." + extension_;
        auto lower = [](std::string s) {
            for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return s;
        };
        // Case is ignored, so "A.SAV" is listed for "sav".
        if (extension_.empty() || lower(ext) == lower(want)) files_.push_back(name);
    }
    std::sort(files_.begin(), files_.end());
}

// Callers may pass an index out of range: it is clamped, and an empty list is left alone. The list
// scrolls just far enough to show the row: with 8 rows visible from 0, index 10 moves top_ to 3,
// showing 3 to 10.
void FileDialog::select(int index) {
    if (files_.empty()) return;
    selected_ = std::clamp(index, 0, static_cast<int>(files_.size()) - 1);
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + visibleRows_) top_ = selected_ - visibleRows_ + 1;
    field_.setText(files_[static_cast<std::size_t>(selected_)], true);
    problem_.clear();
}

// When saving with an empty field, the first call only fills in the first free "Game n" name. The
// field is then no longer empty, so the next call goes on to Modal::padAnswer().
void FileDialog::padAnswer() {
    if (!save_ || !field_.text.empty()) {
        Modal::padAnswer();
        return;
    }
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const std::string name = "Game " + std::to_string(n) + (extension_.empty() ? "" : "." + extension_);
        if (!fs::exists(request_.folder + "/" + name, ec)) {
            field_.setText(name, true);
            problem_.clear();
            return;
        }
    }
    Modal::padAnswer();
}

bool FileDialog::accept(int id) {
    if (id != 1) return true;
    const std::string name = cleanName(field_.text, extension_);
    if (name.empty()) {
        problem_ = field_.text.empty() ? "Type a name or pick a file." : "A name can't hold / \\ or \"..\".";
        return false;
    }
    std::error_code ec;
    const std::string path = request_.folder + "/" + name;
    if (!save_ && !fs::is_regular_file(path, ec)) {
        problem_ = "There is no saved game called \"" + name + "\".";
        return false;
    }
    // Set only once the checks have passed, so a refused name leaves the earlier choice untouched.
    chosenName_ = name;
    chosen_ = path;
    return true;
}

SDL_Point FileDialog::bodySize(Canvas& c, int maxWidth, int maxHeight) {
    const int s = c.scale();
    const int lh = c.lineHeight(kTextFont);
    rowH_ = lh + 4 * s;
    // Everything but the rows. At scale 1 with a line height of 12 this is 96 and a row is 16, so
    // a maxHeight of 200 leaves room for 6 rows.
    const int fixed = lh + 4 * s /*folder*/ + 6 * s + lh + 10 * s /*field*/ + 4 * s + lh /*type*/ + 4 * s + lh /*problem*/ + 8 * s + lh;
    visibleRows_ = std::clamp((maxHeight - fixed) / rowH_, 3, 8);
    const int h = fixed + visibleRows_ * rowH_ + 4 * s;
    return {std::min(maxWidth, 320 * s), std::min(h, maxHeight)};
}

void FileDialog::paintBody(Canvas& c, SDL_Rect body) {
    const int s = c.scale();
    const int lh = c.lineHeight(kTextFont);
    int y = body.y;
    std::string folder = request_.folder;
    // Only the label is shortened: with HOME at /home/u, /home/u/saves reads ~/saves.
    if (const char* home = std::getenv("HOME"); home && *home && folder.rfind(home, 0) == 0)
        folder = std::string("~").append(folder, std::strlen(home));
    c.text(kTitleFont, "Look in:", kInk, body.x, y);
    c.text(kTextFont, folder, kInk, body.x + c.measure(kTitleFont, "Look in: ").x, y);
    y += lh + 4 * s;
    listRect_ = {body.x, y, body.w, visibleRows_ * rowH_ + 4 * s};
    c.fill(listRect_, kEdge);
    c.fill({listRect_.x + s, listRect_.y + s, listRect_.w - 2 * s, listRect_.h - 2 * s}, kFieldBack);
    if (files_.empty()) {
        c.text(kTextFont, "(no saved games here yet)", {140, 120, 100}, listRect_.x + 6 * s, listRect_.y + 4 * s);
    }
    for (int i = 0; i < visibleRows_ && top_ + i < static_cast<int>(files_.size()); ++i) {
        const int index = top_ + i;
        SDL_Rect row{listRect_.x + 2 * s, listRect_.y + 2 * s + i * rowH_, listRect_.w - 4 * s, rowH_};
        const bool sel = index == selected_;
        if (sel) c.roundFill(row, 3 * s, kSelect);
        c.text(kTextFont, files_[static_cast<std::size_t>(index)], sel ? Rgba{255, 255, 255} : kInk, row.x + 6 * s,
               row.y + 2 * s);
    }
    if (static_cast<int>(files_.size()) > visibleRows_) {
        // Where the visible rows lie in the whole list.
        const int trackH = listRect_.h - 4 * s;
        const int thumbH = std::max(8 * s, trackH * visibleRows_ / static_cast<int>(files_.size()));
        // The thumb covers the whole track as top_ runs from 0 to its last value: with 32 files, 8
        // rows and a track of 128, it is 32 high and moves from 0 to 96 while top_ goes from 0 to
        // 24.
        const int thumbY = listRect_.y + 2 * s + (trackH - thumbH) * top_ / std::max(1, static_cast<int>(files_.size()) - visibleRows_);
        c.roundFill({listRect_.x + listRect_.w - 7 * s, thumbY, 4 * s, thumbH}, 2 * s, {170, 150, 120});
    }
    y += listRect_.h + 6 * s;
    const int labelW = c.measure(kTitleFont, "File name: ").x;
    c.text(kTitleFont, "File name:", kInk, body.x, y + 5 * s);
    fieldRect_ = {body.x + labelW, y, body.w - labelW, lh + 10 * s};
    field_.paint(c, fieldRect_, kTextFont, (SDL_GetTicks() / 530) % 2 == 0);
    y += fieldRect_.h + 4 * s;
    c.text(kTitleFont, "Type:", kInk, body.x, y);
    c.text(kTextFont, filterDescription(request_.filter), kInk, body.x + labelW, y);
    y += lh + 4 * s;
    if (!problem_.empty()) c.text(kTextFont, problem_, kProblem, body.x, y);
}

bool FileDialog::bodyEvent(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) {
        field_.insert(e.text.text);
        // The typed text no longer stands for a row; after this, Up starts from the last file and
        // Down from the first.
        selected_ = -1;
        problem_.clear();
        return true;
    }
    if (e.type == SDL_KEYDOWN) {
        const SDL_Keycode k = e.key.keysym.sym;
        switch (k) {
            case SDLK_UP: select(selected_ < 0 ? static_cast<int>(files_.size()) - 1 : selected_ - 1); return true;
            case SDLK_DOWN: select(selected_ < 0 ? 0 : selected_ + 1); return true;
            case SDLK_PAGEUP: select(selected_ - visibleRows_); return true;
            case SDLK_PAGEDOWN: select(selected_ + visibleRows_); return true;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: press(1); return true;
            // The space itself arrives as SDL_TEXTINPUT; the key press is only marked as handled
            // here, as are plain letters below. Letters with Alt return false and are left to the
            // caller.
            case SDLK_SPACE: return true;
            default: break;
        }
        if (field_.key(e.key.keysym)) {
            problem_.clear();
            return true;
        }
        if (k >= SDLK_a && k <= SDLK_z && !(e.key.keysym.mod & KMOD_ALT)) return true;
        return false;
    }
    if (e.type == SDL_MOUSEWHEEL) {
        // Moves the view only; the selection may scroll out of sight.
        top_ = std::clamp(top_ - e.wheel.y, 0, std::max(0, static_cast<int>(files_.size()) - visibleRows_));
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        SDL_Point p{e.button.x, e.button.y};
        if (inside(p, listRect_)) {
            // Undoes the row layout of paintBody(), including its inset of two scaled pixels.
            const int row = (p.y - listRect_.y - 2 * scale_) / std::max(1, rowH_);
            const int index = top_ + row;
            if (row >= 0 && index < static_cast<int>(files_.size())) {
                // Compares file indexes, not screen rows, so scrolling between two clicks cannot
                // pair different files.
                const bool twice = index == lastClickRow_ && SDL_GetTicks() - lastClick_ < 450;
                select(index);
                lastClick_ = SDL_GetTicks();
                lastClickRow_ = index;
                if (twice) press(1);
            }
            return true;
        }
    }
    return false;
}

}  // namespace pellam::sdl

/*
 * Passes host input to the active screen and carries the game's requests back to the host. The
 * back of zorder_ is the active screen; show, hide and unload change that list and then call
 * refocus, which sends the focus events. Dialogs, pauses and waited sounds raise modalDepth_, and
 * advance moves the clock only while it is zero. Handlers may show, hide or unload screens at any
 * point, so state is updated before they run or checked again afterwards.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/keys.h"

namespace pellam::engine {

namespace {
// Marks a modal call for its whole duration.
class ModalScope {
public:
    // A depth rather than a flag, since modal calls can nest: closing an inner one must not
    // restart the clock under the outer. The destructor also lowers it when an exception such as
    // ProgramEnd unwinds the call.
    explicit ModalScope(int& depth) : depth_(depth) { ++depth_; }
    ~ModalScope() { --depth_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    int& depth_;
};

std::string resolveTitle(const std::optional<std::string>& title) { return title ? *title : kProgramTitle; }

MenuItem* findByCaption(std::vector<MenuItem>& items, std::string_view caption) {
    for (MenuItem& m : items) {
        // Only items without a submenu match, searched depth first, so the first of two equal
        // captions wins. Visibility and the enabled flag are not looked at.
        if (!m.separator() && m.items.empty() && plainCaption(m.caption) == caption) return &m;
        if (MenuItem* sub = findByCaption(m.items, caption)) return sub;
    }
    return nullptr;
}

MenuItem* findByShortcut(std::vector<MenuItem>& items, std::string_view shortcut) {
    for (MenuItem& m : items) {
        // A disabled item is passed over, but the search still goes into its submenu.
        if (!m.shortcut.empty() && m.shortcut == shortcut && m.enabled) return &m;
        if (MenuItem* sub = findByShortcut(m.items, shortcut)) return sub;
    }
    return nullptr;
}

// Every handler runs from a copy: it may rebuild the menus, replace itself or
// unload its screen without pulling the code from under its own feet.
void runHandler(const std::function<void()>& handler) {
    if (auto action = handler) action();
}

void run(const MenuItem* item) {
    if (item) runHandler(item->onClick);
}
}  // namespace

// Keys F1 to F12 give "F1" to "F12" unless Ctrl is held, and Ctrl with a letter gives "Ctrl+Z".
// Other keys give "", which keyDown takes as no shortcut.
std::string shortcutName(int key, int shift) {
    if (key >= key::F1 && key <= key::F1 + 11 && !(shift & key::CtrlMask))
        return std::string("F").append(std::to_string(key - key::F1 + 1));
    if ((shift & key::CtrlMask) && key >= 'A' && key <= 'Z') return std::string("Ctrl+") + static_cast<char>(key);
    return "";
}

// The latest of a name: a stand-in that a test builds takes the place of the game's own.
Screen* Engine::find(std::string_view name) const {
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
        if ((*it)->name() == name) return *it;
    return nullptr;
}

void Engine::takeDesigns() {
    for (Screen* s : screens_) s->takeDesign();
}

void Engine::remove(Screen& screen) {
    std::erase(screens_, &screen);
    std::erase(zorder_, &screen);
    if (focused_ == &screen) focused_ = nullptr;
}

void Engine::load(Screen& screen) {
    // Set before the load steps, because a timer tied to the loaded flag refuses to start while it
    // is false.
    screen.loaded_ = true;
    screen.prepareLoad();
    screen.onLoad();
}

void Engine::show(Screen& screen) {
    host_.screenShown(screen);
    if (!screen.loaded_) {
        load(screen);
        if (!screen.loaded_) return;  // the load step unloaded the screen again
    }
    screen.visible_ = true;
    // Taking the screen out first moves one already showing to the top, and keeps it in the list
    // once.
    std::erase(zorder_, &screen);
    zorder_.push_back(&screen);
    refocus();
}

// The screen stays loaded, so showing it again skips the load step and finds its state as it was.
void Engine::hide(Screen& screen) {
    host_.screenHidden(screen);
    screen.visible_ = false;
    std::erase(zorder_, &screen);
    refocus();
}

void Engine::unload(Screen& screen) {
    if (!screen.loaded_) return;
    host_.screenUnloaded(screen);
    // Runs while the screen still counts as loaded and before its grid is cleared and its design
    // restored, so the handler can read the final state.
    screen.onUnload();
    screen.loaded_ = false;
    screen.visible_ = false;
    std::erase(zorder_, &screen);
    for (auto& t : screen.timers_) t->stop();
    for (auto& ch : screen.channels_) ch->release();
    screen.grid.clearAll();
    screen.restoreDesign();
    // Forgetting the screen here means refocus sends it no focus-lost event after it has been
    // unloaded.
    if (focused_ == &screen) focused_ = nullptr;
    refocus();
}

void Engine::refocus() {
    Screen* now = active();
    if (now == focused_) return;
    Screen* before = focused_;
    // Stored before the events go out: a handler that shows or hides a screen calls refocus again,
    // and that inner call must compare with the new focus.
    focused_ = now;
    if (before && before->loaded_) before->onFocusLost();
    // The focus-lost handler may have moved the focus on; then the inner refocus has already told
    // the right screen, and this one is skipped.
    if (now && focused_ == now) now->onFocusGained();
}

void Engine::message(const std::string& text, std::optional<std::string> title, MessageIcon icon) {
    ModalScope modal(modalDepth_);
    host_.showMessage(text, resolveTitle(title), icon);
}

Answer Engine::askYesNo(const std::string& text, std::optional<std::string> title) {
    ModalScope modal(modalDepth_);
    return host_.askYesNo(text, resolveTitle(title));
}

Answer Engine::askYesNoCancel(const std::string& text, std::optional<std::string> title) {
    ModalScope modal(modalDepth_);
    return host_.askYesNoCancel(text, resolveTitle(title));
}

std::string Engine::askText(const std::string& prompt, std::optional<std::string> title, const std::string& initial) {
    ModalScope modal(modalDepth_);
    return host_.askText(prompt, resolveTitle(title), initial).value_or("");
}

std::string Engine::openFile(const std::string& filter, std::optional<std::string> title) {
    ModalScope modal(modalDepth_);
    return host_.openFile({host_.savesFolder(), filter, resolveTitle(title)}).value_or("");
}

std::string Engine::saveFile(const std::string& filter, std::optional<std::string> title) {
    ModalScope modal(modalDepth_);
    return host_.saveFile({host_.savesFolder(), filter, resolveTitle(title)}).value_or("");
}

void Engine::popup(Screen& screen, std::string_view menuName, Point anchor) {
    if (!screen.loaded_) return;
    MenuItem* menu = screen.menuItem(menuName);
    if (!menu) return;
    PopupRequest request{&screen, menu->name, {}, anchor};
    // Runs parallel to request.items, so the host's index counts visible items only. With the
    // first of three items hidden, choice 0 is the second item of the menu.
    std::vector<const MenuItem*> shown;
    for (const MenuItem& item : menu->items) {
        if (!item.visible) continue;
        shown.push_back(&item);
        request.items.push_back(item.caption);
    }
    ModalScope modal(modalDepth_);
    int chosen = host_.popupMenu(request);
    // An index outside the list, such as a negative one, runs nothing, nor does a separator. The
    // modal scope is still open here, so the clock also stands still during the chosen handler.
    if (chosen >= 0 && chosen < static_cast<int>(shown.size()) && !shown[chosen]->separator()) run(shown[chosen]);
}

void Engine::pause(int ms) {
    ModalScope modal(modalDepth_);
    host_.pause(ms);
}

void Engine::playSoundWait(const std::string& path) {
    ModalScope modal(modalDepth_);
    host_.playSoundWait(path);
}

void Engine::advance(std::int64_t ms) {
    if (modalDepth_ == 0) clock_.advance(ms);
}

// The throw leaves every handler in progress, so nothing after a call to quit is executed.
void Engine::quit() {
    host_.quit();
    throw ProgramEnd{};
}

void Engine::keyDown(int key, int shift) {
    Screen* screen = active();
    if (!screen) return;
    // Enter presses the default button, Esc the cancel button.
    if (key == key::Enter || key == key::Esc) {
        // The first visible button that matches takes the key; without one, Enter and Esc go on to
        // the shortcuts and the screen like other keys.
        for (Control& c : screen->controls) {
            if (c.kind != ControlKind::Button || !c.visible) continue;
            if ((key == key::Enter && c.isDefault) || (key == key::Esc && c.isCancel)) {
                click(c.name);
                return;
            }
        }
    }
    std::string shortcut = shortcutName(key, shift);
    if (!shortcut.empty()) {
        if (MenuItem* item = findByShortcut(screen->menus, shortcut)) {
            run(item);
            return;
        }
    }
    screen->onKeyDown(key, shift);
}

void Engine::keyUp(int key, int shift) {
    if (Screen* screen = active()) screen->onKeyUp(key, shift);
}

bool Engine::click(std::string_view name) {
    Screen* screen = active();
    if (!screen) return false;
    Control* c = screen->control(name);
    if (!c || !c->visible) return false;
    // Clicks on one control at 1000 and 1400 ms make a double-click. The pair is then forgotten,
    // so a third at 1600 counts as a first click again.
    const bool second = c == lastClicked_ && clock_.now() - lastClickAt_ <= kDoubleClickMs;
    lastClicked_ = second ? nullptr : c;
    lastClickAt_ = clock_.now();
    // Taken first: the click may unload the screen that holds the control.
    const std::function<void()> doubleClick = second ? c->onDoubleClick : nullptr;
    runHandler(c->onClick);
    runHandler(doubleClick);
    return true;
}

void Engine::backgroundPress() {
    if (Screen* screen = active()) screen->onBackgroundPress();
}

bool Engine::chooseMenu(std::string_view caption) {
    Screen* screen = active();
    if (!screen) return false;
    MenuItem* item = findByCaption(screen->menus, caption);
    if (!item) return false;
    run(item);
    return true;
}

// focused_ keeps its value, so the matching focusGained reaches the same screen unless the game
// has changed the focus in between.
void Engine::focusLost() {
    if (focused_) focused_->onFocusLost();
}

void Engine::focusGained() {
    if (focused_) focused_->onFocusGained();
}

void Engine::closeBox() {
    if (Screen* screen = active()) screen->onCloseBox();
}

}  // namespace pellam::engine

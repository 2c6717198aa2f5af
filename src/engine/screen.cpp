/*
 * Keeps a screen's parts and the design they return to. Construction registers the screen with the
 * engine and destruction removes it, so the engine must outlive its screens. The design is copied
 * once, copied back by restoreDesign, and prepareLoad resets what lies outside that copy:
 * templates, cells and timers.
 */
#include "engine/screen.h"

#include <stdexcept>

#include "engine/engine.h"

namespace pellam::engine {

Screen::Screen(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) { engine_.add(*this); }

Screen::~Screen() { engine_.remove(*this); }

Control& Screen::add(Control c) {
    // A deque that grows at its end leaves references to its elements valid, so the returned one
    // can be kept as a handle.
    controls.push_back(std::move(c));
    return controls.back();
}

Control* Screen::control(std::string_view name) {
    for (Control& c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

const Control* Screen::control(std::string_view name) const {
    for (const Control& c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

Control& Screen::require(std::string_view name) {
    if (Control* c = control(name)) return *c;
    throw std::logic_error(name_ + " declares no control named \"" + std::string(name) + "\"");
}

namespace {
// Searches depth first: an item's whole submenu comes before its next sibling, so the first of two
// equal names in menu order wins.
MenuItem* findItem(std::vector<MenuItem>& items, std::string_view name) {
    for (MenuItem& m : items) {
        if (m.name == name) return &m;
        if (MenuItem* sub = findItem(m.items, name)) return sub;
    }
    return nullptr;
}
}  // namespace

MenuItem* Screen::menuItem(std::string_view name) { return findItem(menus, name); }

MusicChannel* Screen::channel(std::string_view name) {
    for (auto& ch : channels_)
        if (ch->name() == name) return ch.get();
    return nullptr;
}

Timer& Screen::makeTimer(int intervalMs, bool enabledAtLoad) {
    // The timer is handed the address of loaded_, which holds for the screen's life because a
    // screen cannot be copied or moved.
    timers_.push_back(std::make_unique<Timer>(engine_.clock(), intervalMs, enabledAtLoad, &loaded_));
    return *timers_.back();
}

MusicChannel& Screen::makeChannel(std::string name) {
    channels_.push_back(std::make_unique<MusicChannel>(*this, std::move(name)));
    return *channels_.back();
}

void Screen::onCloseBox() { engine_.unload(*this); }

void Screen::takeDesign() {
    if (designTaken_) return;
    designWindow_ = window;
    designControls_.assign(controls.begin(), controls.end());
    designMenus_ = menus;
    designTaken_ = true;
}

void Screen::restoreDesign() {
    window = designWindow_;
    // Element-wise, so references to controls stay valid.
    for (std::size_t i = 0; i < controls.size() && i < designControls_.size(); ++i) controls[i] = designControls_[i];
    // The vector is assigned as a whole, so a pointer from menuItem must not be kept across this.
    menus = designMenus_;
}

void Screen::prepareLoad() {
    takeDesign();  // a bare screen (a test's) shown before any design was taken
    templates.resetToDesign();
    grid.resetToDesign();
    for (auto& t : timers_) t->resetToDesign();
}

}  // namespace pellam::engine

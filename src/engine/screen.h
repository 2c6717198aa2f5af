#pragma once
// A screen of the game. Screens exist once each for the whole run. Show loads
// a screen (running its load step) if needed; Unload clears its cells, timers
// and music channels and gives its controls back their design-time look on the
// next load, but the screen's variables (plain members) keep their values.
//
// The design (window, controls, menus) is what the screen declares when it is
// built: Engine::takeDesigns records it once every screen exists, before
// anything can change it, and every unload gives it back, so each Show after
// an unload starts from it again. While a screen is not
// loaded its timers do not start or tick and its channels play nothing.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/controls.h"
#include "engine/music.h"
#include "engine/picture.h"

namespace pellam::engine {

class Engine;

// A documented screen variable, for dumps and for scenario `set`.
struct ScreenVar {
    std::string name;
    std::int16_t* number = nullptr;
    std::string* text = nullptr;
};

class Screen {
public:
    Screen(Engine& engine, std::string name);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    bool loaded() const { return loaded_; }
    // Records what the screen declares now as its design; later calls change nothing.
    void takeDesign();
    bool visible() const { return visible_; }

    // The description both hosts read.
    WindowLook window;
    std::deque<Control> controls;
    std::vector<MenuItem> menus;  // the menu bar; hidden menus serve as pop-ups
    TemplateSet templates;
    Grid grid{templates};
    bool hasGrid = false;

    Control* control(std::string_view name);
    const Control* control(std::string_view name) const;
    MenuItem* menuItem(std::string_view name);
    // The control `name` for a screen to keep as a handle while it is built:
    // a name the screen does not declare throws std::logic_error naming both,
    // so a misspelling stops the game at start-up instead of failing in play.
    Control& require(std::string_view name);

    const std::vector<ScreenVar>& variables() const { return variables_; }
    const std::deque<std::unique_ptr<Timer>>& timers() const { return timers_; }
    const std::deque<std::unique_ptr<MusicChannel>>& channels() const { return channels_; }
    MusicChannel* channel(std::string_view name);

    // Events. Keys carry the PC key code and the shift state (key::ShiftMask...).
    virtual void onLoad() {}
    // Runs as the screen is unloaded, whoever unloads it, while its cells
    // and channels are still there.
    virtual void onUnload() {}
    virtual void onKeyDown(int /*key*/, int /*shift*/) {}
    virtual void onKeyUp(int /*key*/, int /*shift*/) {}
    virtual void onBackgroundPress() {}
    virtual void onFocusLost() {}
    virtual void onFocusGained() {}
    // The player closed the window with its close box.
    virtual void onCloseBox();

protected:
    Control& add(Control c);
    Timer& makeTimer(int intervalMs, bool enabledAtLoad);
    MusicChannel& makeChannel(std::string name);
    void declare(std::string name, std::int16_t& value) { variables_.push_back({std::move(name), &value, nullptr}); }
    void declare(std::string name, std::string& value) { variables_.push_back({std::move(name), nullptr, &value}); }

private:
    friend class Engine;
    friend class MusicChannel;
    // At unload: window, controls and menus go back to the design, so that
    // what is set while the screen is away (as a caller readying it for its
    // next Show) is kept by that Show, as on the first one.
    void restoreDesign();
    // At load: templates, cells and timers start from the design.
    void prepareLoad();

    Engine& engine_;
    std::string name_;
    bool loaded_ = false;
    bool visible_ = false;
    bool designTaken_ = false;
    WindowLook designWindow_;
    std::vector<Control> designControls_;
    std::vector<MenuItem> designMenus_;
    std::vector<ScreenVar> variables_;
    std::deque<std::unique_ptr<Timer>> timers_;
    std::deque<std::unique_ptr<MusicChannel>> channels_;
};

}  // namespace pellam::engine

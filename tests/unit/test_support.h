#pragma once
// Helpers shared by the unit tests: a game or a bare engine driven by the
// scenario runner's host, whose transcript records what the game asked for.
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/script/script_host.h"

namespace pellam::test {

struct RecordingHost {
    // By default the data folder is empty: no sound or tune can play.
    explicit RecordingHost(const std::string& data = PELLAM2_SOURCE_DIR "/tests/unit/no-data")
        : host{out, "/saves", data} {}

    std::ostringstream out;
    script::ScriptHost host;

    std::vector<std::string> lines() {
        std::vector<std::string> result;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) result.push_back(l);
        out.str("");
        return result;
    }
};

// A screen to hang timers, channels and controls on.
class TestScreen : public engine::Screen {
public:
    explicit TestScreen(engine::Engine& e, std::string name = "frmtest") : Screen(e, std::move(name)) {}
    using Screen::add;
    using Screen::declare;
    using Screen::makeChannel;
    using Screen::makeTimer;

    int loads = 0, focusGained = 0, focusLost = 0;
    std::vector<int> keysDown;
    std::function<void()> loadStep;
    void onLoad() override {
        ++loads;
        if (loadStep) loadStep();
    }
    void onKeyDown(int key, int) override { keysDown.push_back(key); }
    void onFocusGained() override { ++focusGained; }
    void onFocusLost() override { ++focusLost; }
};

}  // namespace pellam::test

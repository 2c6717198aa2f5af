#pragma once
// Helpers shared by the unit tests: a game or a bare engine driven by a fake
// host behind the transcript decorator, whose lines record what the game
// asked for.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/trace_host.h"
#include "fake_host.h"

namespace pellam::test {

struct RecordingHost {
    // The pieces that can play ("MIDI/parade.MID"); by default none.
    explicit RecordingHost(std::set<std::string> music = {}) { fake.music = std::move(music); }

    FakeHost fake;
    Lines sink;
    engine::TraceHost host{fake, sink, "/saves"};

    // The lines written since the last call.
    std::vector<std::string> lines() {
        std::vector<std::string> result;
        result.swap(sink.written);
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

#pragma once
// A line of dialogue: one message box titled with its speaker. The
// conversations keep their lines as tables of these.
#include <span>

namespace pellam::engine {
class Engine;
}

namespace pellam::overworld {

inline constexpr const char* kPellam = "Pellam says";

struct Line {
    const char* who;
    const char* text;
};

// Shows the lines one box after another.
void say(engine::Engine& e, std::span<const Line> lines);

}  // namespace pellam::overworld

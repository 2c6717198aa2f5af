#pragma once
// The scenario and transcript text formats: words, quoted strings and key names.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/trace_host.h"

namespace pellam::script {

// The scenario itself is wrong: reported as `script-error LINE "reason"`.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a line into words. A word may be (or contain) a double-quoted string
// in which \" is a quote and \\ a backslash. Throws ScriptError when malformed.
std::vector<std::string> splitWords(const std::string& line);

// A text field of the transcript (quoted, control characters escaped).
using engine::quote;
// A quoted string of the scenario format, as splitWords reads it back.
std::string scenarioString(const std::string& text);

// Bytes as lower-case hex digits without blanks (`dump file`, `write-file`).
std::string hexBytes(const std::vector<std::uint8_t>& bytes);

struct KeyPress {
    int code = 0;
    bool ctrl = false;  // written CTRL+K
};

// LEFT UP RIGHT DOWN SPACE SHIFT CTRL Z ENTER ESC F1..F7, a decimal key code,
// or CTRL+ any of those. nullopt when the name is unknown.
std::optional<KeyPress> parseKey(const std::string& name);
// The scenario name of a key code (the decimal code when it has no name).
std::string keyName(int code);

}  // namespace pellam::script

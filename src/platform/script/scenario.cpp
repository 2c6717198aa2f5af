/*
 * Converts between the text of a scenario and the words, keys and bytes it stands for. Runner
 * passes command lines through splitWords and key names through parseKey; scenarioString, hexBytes
 * and keyName go the other way and write text that a scenario can use again.
 */
#include "platform/script/scenario.h"

#include <cctype>

#include "engine/keys.h"

namespace pellam::script {

namespace key = engine::key;

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string word;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            // A quoted part joins the word around it, so NAME="a b" is the single word NAME=a b. A
            // lone "" still gives a word, an empty one.
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i;  // opening quote
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw ScriptError("malformed string: bad escape");
                    c = line[i++];
                }
                word += c;
            }
            if (!closed) throw ScriptError("malformed string: no closing quote");
        }
        words.push_back(word);
    }
    return words;
}

std::string scenarioString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Only these two are escaped, because splitWords refuses a backslash before anything else.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string hexBytes(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high half comes first: 0x4d gives 4d.
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

namespace {
struct NamedKey {
    const char* name;
    int code;
};
constexpr NamedKey kKeys[] = {
    {"LEFT", key::Left},   {"UP", key::Up},       {"RIGHT", key::Right}, {"DOWN", key::Down},
    {"SPACE", key::Space}, {"SHIFT", key::Shift}, {"CTRL", key::Ctrl},   {"Z", key::Z},
    {"ENTER", key::Enter}, {"ESC", key::Esc},     {"F1", key::F1},       {"F2", key::F1 + 1},
    {"F3", key::F1 + 2},   {"F4", key::F1 + 3},   {"F5", key::F1 + 4},   {"F6", key::F1 + 5},
    {"F7", key::F1 + 6},
};
}  // namespace

std::optional<KeyPress> parseKey(const std::string& name) {
    KeyPress press;
    std::string rest = name;
    if (rest.rfind("CTRL+", 0) == 0) {
        press.ctrl = true;
        rest = rest.substr(5);
    }
    for (const NamedKey& k : kKeys) {
        if (rest == k.name) {
            press.code = k.code;
            return press;
        }
    }
    // Three digits at most keep stoi within int: 999 still parses and is then refused by the limit
    // of 255.
    if (rest.empty() || rest.size() > 3) return std::nullopt;
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    press.code = std::stoi(rest);
    if (press.code > 255) return std::nullopt;
    return press;
}

std::string keyName(int code) {
    // The table goes first, so a code with a name never comes out as a number.
    for (const NamedKey& k : kKeys)
        if (k.code == code) return k.name;
    return std::to_string(code);
}

}  // namespace pellam::script

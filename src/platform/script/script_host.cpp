#include "platform/script/script_host.h"

#include <cmath>
#include <filesystem>

#include "engine/music.h"
#include "engine/screen.h"
#include "platform/common/data_files.h"
#include "platform/common/player_files.h"
#include "platform/script/scenario.h"

namespace pellam::script {

using namespace engine;
using platform::findDataFile;
namespace fs = std::filesystem;

ScriptHost::ScriptHost(std::ostream& out, std::string savesFolder, std::string dataFolder)
    : out_(out), saves_(std::move(savesFolder)), data_(std::move(dataFolder)) {}

void ScriptHost::write(const std::string& line) {
    out_ << line << '\n';
    recent_.push_back(line);
}

std::vector<std::string> ScriptHost::takeRecentLines() {
    std::vector<std::string> lines;
    lines.swap(recent_);
    return lines;
}

std::string ScriptHost::shown(const std::string& text) const {
    if (saves_.empty()) return text;
    std::string out;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(saves_, from);
        if (at == std::string::npos) break;
        out += text.substr(from, at - from) + "$SAVES";
        from = at + saves_.size();
    }
    return out + text.substr(from);
}

void ScriptHost::screenShown(const Screen& s) { write("show " + s.name()); }
void ScriptHost::screenHidden(const Screen& s) { write("hide " + s.name()); }
void ScriptHost::screenUnloaded(const Screen& s) { write("unload " + s.name()); }

void ScriptHost::showMessage(const std::string& text, const std::string& title, MessageIcon) {
    if (oks_ > 0) --oks_;
    write("message " + quote(shown(title)) + " " + quote(shown(text)));
}

Answer ScriptHost::takeQuestion(const char* kind, bool allowCancel) {
    askFor(questions_, kind);
    if (questions_.empty()) throw ScriptError(std::string("no answer queued for ") + kind);
    Answer a = questions_.front();
    if (a == Answer::Cancel && !allowCancel) throw ScriptError(std::string("answer cancel does not fit ") + kind);
    questions_.pop_front();
    return a;
}

namespace {
const char* answerWord(Answer a) {
    switch (a) {
        case Answer::Yes: return "yes";
        case Answer::No: return "no";
        case Answer::Cancel: return "cancel";
    }
    return "no";
}
}  // namespace

Answer ScriptHost::askYesNo(const std::string& text, const std::string& title) {
    std::string line = "ask-yes-no " + quote(shown(title)) + " " + quote(shown(text));
    Answer a = takeQuestion("ask-yes-no", false);
    write(line + " -> " + answerWord(a));
    return a;
}

Answer ScriptHost::askYesNoCancel(const std::string& text, const std::string& title) {
    std::string line = "ask-yes-no-cancel " + quote(shown(title)) + " " + quote(shown(text));
    Answer a = takeQuestion("ask-yes-no-cancel", true);
    write(line + " -> " + answerWord(a));
    return a;
}

std::optional<std::string> ScriptHost::askText(const std::string& prompt, const std::string& title,
                                               const std::string& initial) {
    askFor(texts_, "ask-text");
    if (texts_.empty()) throw ScriptError("no answer queued for ask-text");
    std::optional<std::string> answer = texts_.front();
    texts_.pop_front();
    write("ask-text " + quote(shown(title)) + " " + quote(shown(prompt)) + " " + quote(shown(initial)) + " -> " +
          (answer ? quote(shown(*answer)) : "cancel"));
    return answer;
}

int ScriptHost::popupMenu(const PopupRequest& request) {
    askFor(menus_, "popup", request.items);
    if (menus_.empty()) throw ScriptError("no answer queued for popup " + request.menu);
    std::optional<std::string> answer = menus_.front();
    menus_.pop_front();
    std::string line = "popup " + request.menu;
    int chosen = -1;
    for (std::size_t i = 0; i < request.items.size(); ++i) {
        std::string caption = shownCaption(request.items[i]);
        line.append(" ").append(quote(caption));
        if (answer && chosen < 0 && (caption == *answer || plainCaption(request.items[i]) == *answer))
            chosen = static_cast<int>(i);
    }
    if (answer && chosen < 0) throw ScriptError("popup " + request.menu + " has no item " + quote(*answer));
    write(line + " -> " + (chosen >= 0 ? quote(shownCaption(request.items[chosen])) : "none"));
    return chosen;
}

std::optional<std::string> ScriptHost::chooseFile(const char* kind, const FileDialog& dialog) {
    askFor(files_, kind);
    if (files_.empty()) throw ScriptError(std::string("no answer queued for ") + kind);
    std::optional<std::string> name = files_.front();
    files_.pop_front();
    std::string line = std::string(kind) + " " + quote(shown(dialog.title)) + " " + quote(dialog.filter) + " -> ";
    if (!name) {
        write(line + "cancel");
        return std::nullopt;
    }
    std::string path = saves_ + "/" + *name;
    write(line + quote(shown(path)));
    return path;
}

std::optional<std::string> ScriptHost::openFile(const FileDialog& d) { return chooseFile("open-file", d); }
std::optional<std::string> ScriptHost::saveFile(const FileDialog& d) { return chooseFile("save-file", d); }

void ScriptHost::playSound(const std::string& path) { write("sound " + path); }
void ScriptHost::playSoundWait(const std::string& path) { write("sound-wait " + path); }

int ScriptHost::musicOpen(const MusicChannel& ch, const std::string& path) {
    write("music " + ch.name() + " open " + path);
    // Without the file (or a data folder) the piece cannot play.
    return findDataFile(data_, path) ? 0 : kMusicFileNotFound;
}

int ScriptHost::musicPlay(const MusicChannel& ch) {
    write("music " + ch.name() + " play");
    return 0;
}

int ScriptHost::musicStop(const MusicChannel& ch) {
    write("music " + ch.name() + " stop");
    return 0;
}

int ScriptHost::musicPrev(const MusicChannel& ch) {
    write("music " + ch.name() + " prev");
    return 0;
}

int ScriptHost::musicClose(const MusicChannel& ch) {
    write("music " + ch.name() + " close");
    return 0;
}

void ScriptHost::musicRelease(const MusicChannel&) {}

void ScriptHost::musicDone(const MusicChannel& ch) { write("music-done " + ch.name()); }

void ScriptHost::pause(int ms) { write("pause " + std::to_string(ms)); }

bool ScriptHost::fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool ScriptHost::deleteFile(const std::string& path) {
    write("file-delete " + shown(path));
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::remove(path, ec);
}

std::optional<std::vector<std::uint8_t>> ScriptHost::readFile(const std::string& path, std::size_t maxBytes) {
    auto data = platform::readRegularFile(path, maxBytes);
    write("file-read " + shown(path) + " " + std::to_string(data ? data->size() : 0));
    return data;
}

bool ScriptHost::writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    write("file-write " + shown(path) + " " + std::to_string(bytes.size()));
    return platform::replaceFileStart(path, bytes);
}

// A picture that would be unsafe to decode counts as missing.
std::optional<std::string> ScriptHost::findPictureFile(const std::string& name) {
    for (const std::string* folder : {&data_, &saves_})
        if (auto p = findDataFile(*folder, name); p && platform::readPlayerPicture(*p)) return p;
    return std::nullopt;
}

std::optional<std::string> ScriptHost::readSetting(const std::string& app, const std::string& section,
                                                   const std::string& key) {
    auto it = settings_.find(app + '\n' + section + '\n' + key);
    std::optional<std::string> value;
    if (it != settings_.end()) value = it->second;
    write("setting-read " + app + " " + section + " " + key + " -> " + (value ? *value : std::string("\"\"")));
    return value;
}

void ScriptHost::writeSetting(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& value) {
    write("setting-write " + app + " " + section + " " + key + " " + value);
    settings_[app + '\n' + section + '\n' + key] = value;
}

// A fixed, machine-independent measure: half an em per character.
Point ScriptHost::measureText(const Font& font, const std::string& text) {
    const double em = font.points * 20.0;  // twips
    return {static_cast<int>(std::lround(em * 0.5 * static_cast<double>(text.size()))),
            static_cast<int>(std::lround(em * 1.2))};
}

void ScriptHost::quit() {
    write("quit");
    ended_ = true;
}

}  // namespace pellam::script

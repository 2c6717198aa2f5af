/*
 * Plays the player's part when a scenario runs the game: where a dialog would open, the next
 * scripted answer is taken from a queue. Questions, texts, menus and files have separate queues,
 * so answers keep their order only within a kind. Each of these dialogs calls askFor first and
 * throws ScriptError if its queue is empty after that. File calls work on the real disk, while
 * settings are kept in a map of this object.
 */
#include "platform/script/script_host.h"

#include <cmath>

#include "engine/controls.h"
#include "engine/music.h"
#include "engine/trace_host.h"
#include "platform/common/data_files.h"
#include "platform/common/player_files.h"
#include "platform/script/scenario.h"

namespace pellam::script {

using namespace engine;
using platform::findDataFile;

ScriptHost::ScriptHost(std::string savesFolder, std::string dataFolder)
    : saves_(std::move(savesFolder)), data_(std::move(dataFolder)) {}

void ScriptHost::showMessage(const std::string&, const std::string&, MessageIcon) {
    // A message never stops a scenario: a queued ok is used up if there is one, and none is
    // required.
    if (oks_ > 0) --oks_;
}

Answer ScriptHost::takeQuestion(const char* kind, bool allowCancel) {
    askFor(questions_, kind);
    if (questions_.empty()) throw ScriptError(std::string("no answer queued for ") + kind);
    Answer a = questions_.front();
    // Checked before the pop, so an answer that does not fit stays in the queue.
    if (a == Answer::Cancel && !allowCancel) throw ScriptError(std::string("answer cancel does not fit ") + kind);
    questions_.pop_front();
    return a;
}

Answer ScriptHost::askYesNo(const std::string&, const std::string&) { return takeQuestion("ask-yes-no", false); }

Answer ScriptHost::askYesNoCancel(const std::string&, const std::string&) {
    return takeQuestion("ask-yes-no-cancel", true);
}

std::optional<std::string> ScriptHost::askText(const std::string&, const std::string&, const std::string&) {
    askFor(texts_, "ask-text");
    if (texts_.empty()) throw ScriptError("no answer queued for ask-text");
    std::optional<std::string> answer = texts_.front();
    texts_.pop_front();
    return answer;
}

int ScriptHost::popupMenu(const PopupRequest& request) {
    askFor(menus_, "popup", request.items);
    if (menus_.empty()) throw ScriptError("no answer queued for popup " + request.menu);
    std::optional<std::string> answer = menus_.front();
    menus_.pop_front();
    // An empty answer closes the menu without a choice.
    if (!answer) return -1;
    // An item matches by its shown or its plain caption. The first match wins when captions
    // repeat, and its zero-based index is returned.
    for (std::size_t i = 0; i < request.items.size(); ++i)
        if (shownCaption(request.items[i]) == *answer || plainCaption(request.items[i]) == *answer)
            return static_cast<int>(i);
    throw ScriptError("popup " + request.menu + " has no item " + quote(*answer));
}

std::optional<std::string> ScriptHost::chooseFile(const char* kind) {
    askFor(files_, kind);
    if (files_.empty()) throw ScriptError(std::string("no answer queued for ") + kind);
    std::optional<std::string> name = files_.front();
    files_.pop_front();
    if (!name) return std::nullopt;
    // The name was checked by Runner when it was queued; whether the file exists is not looked at
    // here.
    return saves_ + "/" + *name;
}

std::optional<std::string> ScriptHost::openFile(const FileDialog&) { return chooseFile("open-file"); }
std::optional<std::string> ScriptHost::saveFile(const FileDialog&) { return chooseFile("save-file"); }

// Nothing is played: the result depends only on whether the file is found, so a run needs no sound
// device.
int ScriptHost::musicOpen(const MusicChannel&, const std::string& path) {
    // Without the file (or a data folder) the piece cannot play.
    return findDataFile(data_, path) ? 0 : kMusicFileNotFound;
}

bool ScriptHost::fileExists(const std::string& path) { return platform::regularFileExists(path); }

bool ScriptHost::deleteFile(const std::string& path) { return platform::deleteRegularFile(path); }

std::optional<std::vector<std::uint8_t>> ScriptHost::readFile(const std::string& path, std::size_t maxBytes) {
    return platform::readRegularFile(path, maxBytes);
}

bool ScriptHost::writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return platform::replaceFileStart(path, bytes);
}

// A picture that would be unsafe to decode counts as missing.
std::optional<std::string> ScriptHost::findPictureFile(const std::string& name) {
    return platform::findPlayerPicture(data_, saves_, name);
}

std::optional<std::string> ScriptHost::readSetting(const std::string& app, const std::string& section,
                                                   const std::string& key) {
    // The newlines keep the three parts apart: without them "ab" with "c" and "a" with "bc" would
    // share one entry.
    auto it = settings_.find(app + '\n' + section + '\n' + key);
    if (it == settings_.end()) return std::nullopt;
    return it->second;
}

void ScriptHost::writeSetting(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& value) {
    settings_[app + '\n' + section + '\n' + key] = value;
}

// A fixed, machine-independent measure: half an em per character.
Point ScriptHost::measureText(const Font& font, const std::string& text) {
    // A twip is a twentieth of a point. At 8 points em is 160, so five characters measure 400 wide
    // and 192 high. Empty text has no width but keeps its height, and a character here is one byte
    // of the string.
    const double em = font.points * 20.0;  // twips
    return {static_cast<int>(std::lround(em * 0.5 * static_cast<double>(text.size()))),
            static_cast<int>(std::lround(em * 1.2))};
}

}  // namespace pellam::script

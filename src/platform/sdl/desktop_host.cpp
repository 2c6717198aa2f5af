// The desktop's side of everything the game asks of its host: dialogs in
// the window, sounds and music, files, settings and text metrics. A
// scenario-runner host works alongside as the file clerk and, when a
// transcript is wanted, writes the same lines a scripted run would.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <streambuf>

#include "engine/music.h"
#include "engine/screen.h"
#include "platform/common/data_files.h"
#include "platform/script/script_host.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/dialogs.h"

namespace pellam::sdl {

using namespace engine;
namespace fs = std::filesystem;

namespace {
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

std::string defaultSavesFolder() { return platform::userFolder("XDG_DATA_HOME", ".local/share"); }
}  // namespace

Desktop::Desktop(DesktopConfig config)
    : config_(std::move(config)),
      settings_(config_.settingsFile),
      art_(config_.dataFolder),
      painter_(art_),
      recorder_(config_.recorder ? config_.recorder : &noRecorder_) {
    saves_ = config_.savesFolder.empty() ? defaultSavesFolder() : config_.savesFolder;
    {
        std::error_code ec;
        saves_ = fs::absolute(saves_, ec).lexically_normal().string();
        while (saves_.size() > 1 && saves_.back() == '/') saves_.pop_back();
    }
    static NullBuffer nothing;
    nullOut_ = std::make_unique<std::ostream>(&nothing);
    worker_ = std::make_unique<script::ScriptHost>(config_.transcript ? *config_.transcript : *nullOut_, saves_,
                                                   config_.dataFolder);
    audio_ = std::make_unique<Audio>(config_.dataFolder, config_.audio);
}

Desktop::~Desktop() {
    audio_.reset();
    if (frame_) SDL_FreeSurface(frame_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// ---- Screens

void Desktop::screenShown(const Screen& s) {
    worker_->screenShown(s);
    menuBar_.close();
    dirty_ = true;
}

void Desktop::screenHidden(const Screen& s) {
    worker_->screenHidden(s);
    menuBar_.close();
    dirty_ = true;
}

void Desktop::screenUnloaded(const Screen& s) {
    worker_->screenUnloaded(s);
    menuBar_.close();
    pressedControl_.clear();
    states_ = {};
    tooltip_ = {};
    dirty_ = true;
}

// ---- Dialogs

void Desktop::showMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    MessageDialog box(text, title, icon);
    runModal(box);
    worker_->showMessage(text, title, icon);
}

namespace {
const char* answerWord(Answer a) {
    return a == Answer::Yes ? "answer yes" : a == Answer::No ? "answer no" : "answer cancel";
}
}  // namespace

Answer Desktop::askYesNo(const std::string& text, const std::string& title) {
    QuestionDialog box(text, title, false);
    runModal(box);
    const Answer a = box.answer();
    recorder_->answer(answerWord(a));
    worker_->queueQuestion(a);
    return worker_->askYesNo(text, title);
}

Answer Desktop::askYesNoCancel(const std::string& text, const std::string& title) {
    QuestionDialog box(text, title, true);
    runModal(box);
    const Answer a = box.answer();
    recorder_->answer(answerWord(a));
    worker_->queueQuestion(a);
    return worker_->askYesNoCancel(text, title);
}

std::optional<std::string> Desktop::askText(const std::string& prompt, const std::string& title,
                                            const std::string& initial) {
    TextDialog box(prompt, title, initial);
    runModal(box);
    std::optional<std::string> a = box.answer();
    recorder_->answer(Recorder::answerText(a ? &*a : nullptr));
    worker_->queueText(a);
    worker_->askText(prompt, title, initial);
    return a;
}

int Desktop::popupMenu(const PopupRequest& request) {
    // The anchor is in twips of the screen's client area.
    const Scene sc = scene();
    SDL_Point origin = clientOrigin(sc, scale_);
    if (sc.overlay && request.screen == sc.overlay) origin = overlayOrigin(sc, scale_);
    const SDL_Point at{origin.x + twipsToDevice(request.anchor.x, scale_), origin.y + twipsToDevice(request.anchor.y, scale_)};
    PopupMenu menu(request.items, at);
    runModal(menu);
    const int chosen = menu.chosen();
    const std::string caption =
        chosen >= 0 ? engine::shownCaption(request.items[static_cast<std::size_t>(chosen)]) : std::string();
    recorder_->answer(Recorder::answerMenu(caption));
    worker_->queueMenu(chosen >= 0 ? std::optional<std::string>(caption) : std::nullopt);
    worker_->popupMenu(request);
    return chosen;
}

std::optional<std::string> Desktop::openFile(const engine::FileDialog& d) { return fileDialog(d, false); }

std::optional<std::string> Desktop::saveFile(const engine::FileDialog& d) { return fileDialog(d, true); }

std::optional<std::string> Desktop::fileDialog(const engine::FileDialog& d, bool saving) {
    std::error_code ec;
    fs::create_directories(d.folder, ec);
    sdl::FileDialog box(d, saving);
    runModal(box);
    const auto path = box.answer();
    recorder_->answer(Recorder::answerFile(path ? &box.chosenName() : nullptr));
    worker_->queueFile(path ? std::optional<std::string>(box.chosenName()) : std::nullopt);
    if (saving)
        worker_->saveFile(d);
    else
        worker_->openFile(d);
    return path;
}

// ---- Sounds and music

void Desktop::playSound(const std::string& path) {
    worker_->playSound(path);
    audio_->playSound(path);
}

void Desktop::playSoundWait(const std::string& path) {
    worker_->playSoundWait(path);
    const int channel = audio_->playSound(path);
    if (channel >= 0) waitFrozen([&] { return !audio_->soundPlaying(channel); });
}

int Desktop::musicOpen(const MusicChannel& ch, const std::string& path) {
    worker_->musicOpen(ch, path);
    return audio_->open(ch, path);
}

int Desktop::musicPlay(const MusicChannel& ch) {
    worker_->musicPlay(ch);
    return audio_->play(ch);
}

int Desktop::musicStop(const MusicChannel& ch) {
    worker_->musicStop(ch);
    return audio_->stop(ch);
}

int Desktop::musicPrev(const MusicChannel& ch) {
    worker_->musicPrev(ch);
    return audio_->rewind(ch);
}

int Desktop::musicClose(const MusicChannel& ch) {
    worker_->musicClose(ch);
    return audio_->close(ch);
}

void Desktop::musicRelease(const MusicChannel& ch) {
    worker_->musicRelease(ch);
    audio_->release(ch);
}

void Desktop::musicDone(const MusicChannel& ch) { worker_->musicDone(ch); }

void Desktop::pause(int ms) {
    worker_->pause(ms);
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, ms));
    waitFrozen([&] { return SDL_GetTicks64() >= until; });
}

// ---- Files and settings

std::string Desktop::savesFolder() {
    std::error_code ec;
    fs::create_directories(saves_, ec);
    return saves_;
}

bool Desktop::fileExists(const std::string& path) { return worker_->fileExists(path); }
bool Desktop::deleteFile(const std::string& path) { return worker_->deleteFile(path); }

std::optional<std::vector<std::uint8_t>> Desktop::readFile(const std::string& path, std::size_t maxBytes) {
    return worker_->readFile(path, maxBytes);
}

bool Desktop::writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return worker_->writeFileStart(path, bytes);
}

std::optional<std::string> Desktop::findPictureFile(const std::string& name) { return worker_->findPictureFile(name); }

std::optional<std::string> Desktop::readSetting(const std::string& app, const std::string& section,
                                                const std::string& key) {
    worker_->readSetting(app, section, key);
    return settings_.get(app + "/" + section, key);
}

void Desktop::writeSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& value) {
    worker_->writeSetting(app, section, key, value);
    settings_.set(app + "/" + section, key, value);
}

Point Desktop::measureText(const Font& font, const std::string& text) {
    // Measured at a large size for precision, then in twips.
    constexpr int kMeasureScale = 4;
    const SDL_Point size = fonts_.measure(font, kMeasureScale, text);
    return {static_cast<int>(std::lround(size.x * static_cast<double>(kTwipsPerPixel) / kMeasureScale)),
            static_cast<int>(std::lround(size.y * static_cast<double>(kTwipsPerPixel) / kMeasureScale))};
}

void Desktop::quit() {
    worker_->quit();
    ended_ = true;
}

}  // namespace pellam::sdl

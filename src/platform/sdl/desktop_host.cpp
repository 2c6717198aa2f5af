// The desktop's side of everything the game asks of its host: dialogs in
// the window, sounds and music, files, settings and text metrics. The game
// reaches it through the transcript decorator (host()), which writes the
// same lines a scripted run would, with the values given here.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/music.h"
#include "engine/screen.h"
#include "platform/common/data_files.h"
#include "platform/common/player_files.h"
#include "platform/sdl/backlog_view.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/dialogs.h"
#include "platform/sdl/modal_loop.h"

namespace pellam::sdl {

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The absolute saves folder, without a trailing '/'.
std::string savesFolderOf(const DesktopConfig& config) {
    std::string saves = config.savesFolder.empty() ? platform::userFolder("XDG_DATA_HOME", ".local/share")
                                                   : config.savesFolder;
    std::error_code ec;
    // The path is made absolute and normal because savesName compares it as plain text.
    // Normalising keeps a final '/', so the loop strips it: "saves/" under /data becomes
    // "/data/saves". A bare "/" is left alone.
    saves = fs::absolute(saves, ec).lexically_normal().string();
    while (saves.size() > 1 && saves.back() == '/') saves.pop_back();
    return saves;
}

// A saved game is 130 bytes; a recording carries a loaded file up to this.
constexpr std::size_t kMostRecordedFileBytes = 64 * 1024;
}  // namespace

// Members are built in the order the class declares them, and many take references to earlier
// ones: config_ comes first because the parameter has been moved from, and saves_ and transcript_
// must exist before traced_. Keep that order when adding a member.
Desktop::Desktop(DesktopConfig config)
    : config_(std::move(config)),
      settings_(config_.settingsFile),
      choices_(readChoices(settings_)),
      bindings_(KeyBindings::read(settings_)),
      pad_(PadBindings::read(settings_, std::cerr)),
      art_(config_.dataFolder),
      painter_(art_),
      speech_(config_.voice ? config_.voice() : speechDispatcherVoice(), std::cerr),
      saves_(savesFolderOf(config_)),
      transcript_(config_.transcript),
      traced_(*this, transcript_, saves_),
      recorder_(config_.recorder ? config_.recorder : &noRecorder_),
      window_(fonts_, painter_, menuBar_),
      input_(window_, menuBar_,
             [this](const std::string& line, const std::function<void()>& input) { dispatch(line, input); },
             desktopKeys()) {
    audio_ = std::make_unique<Audio>(config_.dataFolder, config_.audio);
    // The music asked for before the first frame starts with it.
    audio_->holdBack();
    // Made after audio_, which is dereferenced here. Boxes get the same desktop keys as the game's
    // own input.
    modals_ = std::make_unique<ModalLoop>(window_, input_, pad_, *audio_, speech_, [this] { render(true); },
                                          desktopKeys());
    applyChoices();
}

// The callbacks hold this, so neither input_ nor modals_ may call them after the desktop is gone.
DesktopKeys Desktop::desktopKeys() {
    return {.bindings = bindings_,
            .handle = [this](const SDL_KeyboardEvent& k, bool lettersTaken) { return desktopKey(k, lettersTaken); },
            .openSettings = [this] { openSettings(); },
            .openBacklog = [this] { showBacklog(); },
            .rescale = [this](int step) { rescaleBy(step); }};
}

Desktop::~Desktop() {
    // The modal loop was handed *audio_, so it has to go before the audio does.
    modals_.reset();
    audio_.reset();
}

// ---- Screens

void Desktop::screenShown(const Screen&) {
    menuBar_.close();
    window_.invalidate();
}

void Desktop::screenHidden(const Screen&) {
    menuBar_.close();
    window_.invalidate();
}

// Beyond what hiding does, unloading tells the input and has the art cache and the fonts forget
// what they keep, the art by the screen's name.
void Desktop::screenUnloaded(const Screen& screen) {
    menuBar_.close();
    input_.screenUnloaded();
    art_.forget(screen.name());
    fonts_.forgetLines();
    window_.invalidate();
}

// ---- Dialogs

// The screen stays frozen and the game clock stands still meanwhile.
void Desktop::runModal(Modal& modal) {
    menuBar_.close();
    modals_->run(modal);
    // Elapsed time is counted from here again. Without this, 30 s spent in a box would reach the
    // game clock as 30000 ms at once.
    lastAdvance_ = SDL_GetTicks64();
    render(true);
}

void Desktop::waitFrozen(const std::function<bool()>& done) {
    modals_->waitFrozen(done);
    // The same restart of the clock as after a box, but no menu is closed and no frame is forced.
    lastAdvance_ = SDL_GetTicks64();
}

// The backlog is read while the game waits, its clock standing still.
void Desktop::showBacklog() {
    // The key for the backlog also works inside boxes, the backlog's own view included, so a
    // second request is dropped here.
    if (backlogOpen_) return;
    backlogOpen_ = true;
    // The destructor clears the flag on every way out, an exception from runModal included. A flag
    // left set would keep the backlog shut for the rest of the session.
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{backlogOpen_};
    BacklogView view(backlog_);
    runModal(view);
}

void Desktop::showMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    MessageDialog box(text, title, icon);
    runModal(box);
    // Added once the box has closed, so a backlog opened over this message does not list it yet.
    // The empty third part is the answer, which a message does not have.
    backlog_.add({title, text, ""});
}

namespace {
// The recording gets these words and the backlog gets the captions below. In both, whatever is
// neither Yes nor No counts as cancel.
const char* answerWord(Answer a) {
    return a == Answer::Yes ? "answer yes" : a == Answer::No ? "answer no" : "answer cancel";
}
const char* answerCaption(Answer a) { return a == Answer::Yes ? "Yes" : a == Answer::No ? "No" : "Cancel"; }
}  // namespace

Answer Desktop::askYesNo(const std::string& text, const std::string& title) {
    QuestionDialog box(text, title, false);
    runModal(box);
    // The answer can be read only after runModal has returned. It then goes to the recording and
    // the backlog before the game sees it.
    const Answer a = box.answer();
    recorder_->answer(answerWord(a));
    backlog_.add({title, text, answerCaption(a)});
    return a;
}

Answer Desktop::askYesNoCancel(const std::string& text, const std::string& title) {
    QuestionDialog box(text, title, true);
    runModal(box);
    const Answer a = box.answer();
    recorder_->answer(answerWord(a));
    backlog_.add({title, text, answerCaption(a)});
    return a;
}

std::optional<std::string> Desktop::askText(const std::string& prompt, const std::string& title,
                                            const std::string& initial) {
    TextDialog box(prompt, title, initial);
    runModal(box);
    std::optional<std::string> a = box.answer();
    // A null pointer means the box was cancelled, which keeps that apart from an empty text that
    // was accepted.
    recorder_->answer(Recorder::answerText(a ? &*a : nullptr));
    // The quotes tell a typed Cancel from a cancelled box, which is listed as the bare word.
    backlog_.add({title, prompt, a ? "\"" + *a + "\"" : "Cancel"});
    return a;
}

int Desktop::popupMenu(const PopupRequest& request) {
    // The anchor is in twips of the screen's client area.
    const Scene sc = scene();
    const int scale = window_.scale();
    SDL_Point origin = clientOrigin(sc, scale);
    // Anchors count from the client area of the screen that asked, so a menu of the overlay starts
    // from the overlay's origin instead.
    if (sc.overlay && request.screen == sc.overlay) origin = overlayOrigin(sc, scale);
    // At scale 2, an anchor of 10 * kTwipsPerPixel lands 20 device pixels from the origin.
    const SDL_Point at{origin.x + twipsToDevice(request.anchor.x, scale), origin.y + twipsToDevice(request.anchor.y, scale)};
    PopupMenu menu(request.items, at);
    runModal(menu);
    const int chosen = menu.chosen();
    // A negative choice means nothing was picked. It must not be used as an index, and it is
    // recorded as an empty caption.
    const std::string caption =
        chosen >= 0 ? engine::shownCaption(request.items[static_cast<std::size_t>(chosen)]) : std::string();
    recorder_->answer(Recorder::answerMenu(caption));
    return chosen;
}

std::optional<std::string> Desktop::openFile(const engine::FileDialog& d) { return fileDialog(d, false); }

std::optional<std::string> Desktop::saveFile(const engine::FileDialog& d) { return fileDialog(d, true); }

std::optional<std::string> Desktop::fileDialog(const engine::FileDialog& d, bool saving) {
    std::error_code ec;
    // The folder is made before the box opens on it. A failure is ignored and the box is shown all
    // the same.
    fs::create_directories(d.folder, ec);
    sdl::FileDialog box(d, saving);
    runModal(box);
    const auto path = box.answer();
    // The recording gets the name chosen in the box, not the path returned to the game; null
    // stands for a cancelled box.
    recorder_->answer(Recorder::answerFile(path ? &box.chosenName() : nullptr));
    return path;
}

// ---- Sounds and music

void Desktop::playSound(const std::string& path) {
    audio_->playSound(path);
}

void Desktop::playSoundWait(const std::string& path) {
    const int channel = audio_->playSound(path);
    // A negative channel means there is no sound to wait for, so the call returns at once.
    if (channel >= 0) waitFrozen([&] { return !audio_->soundPlaying(channel); });
}

int Desktop::musicOpen(const MusicChannel& ch, const std::string& path) {
    return audio_->open(ch, path);
}

int Desktop::musicPlay(const MusicChannel& ch) {
    return audio_->play(ch);
}

int Desktop::musicStop(const MusicChannel& ch) {
    return audio_->stop(ch);
}

int Desktop::musicPrev(const MusicChannel& ch) {
    return audio_->rewind(ch);
}

int Desktop::musicClose(const MusicChannel& ch) {
    return audio_->close(ch);
}

void Desktop::musicRelease(const MusicChannel& ch) {
    audio_->release(ch);
}

void Desktop::musicDone(const MusicChannel&) {}

void Desktop::pause(int ms) {
    // A negative time is raised to 0 before the cast, since -1 as an unsigned value would be a
    // nearly endless wait.
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, ms));
    waitFrozen([&] { return SDL_GetTicks64() >= until; });
}

// ---- Files and settings

std::string Desktop::savesFolder() {
    // Made again at each request, in case the folder has gone since. The path is returned even if
    // that fails.
    std::error_code ec;
    fs::create_directories(saves_, ec);
    return saves_;
}

bool Desktop::fileExists(const std::string& path) { return platform::regularFileExists(path); }
bool Desktop::deleteFile(const std::string& path) { return platform::deleteRegularFile(path); }

std::string Desktop::savesName(const std::string& path) const {
    // The '/' keeps neighbours out: with saves in /data/saves, "/data/saves/a" gives "a", while
    // "/data/saves2/a" and "/data/saves/x/a" both give "".
    const std::string folder = saves_ + "/";
    if (path.rfind(folder, 0) != 0) return "";
    const std::string name = path.substr(folder.size());
    return name.find('/') == std::string::npos ? name : "";
}

std::optional<std::vector<std::uint8_t>> Desktop::readFile(const std::string& path, std::size_t maxBytes) {
    auto data = platform::readRegularFile(path, maxBytes);
    // A recording carries the saved games it loaded, so that it replays
    // where they are not.
    const std::string name = savesName(path);
    if (data && !name.empty() && recorder_->needsFile(name)) {
        // The file is read a second time because the game's own limit, maxBytes, may differ from
        // what a recording may carry. If this read fails, the game still gets its data and only
        // the recording goes without.
        if (auto whole = platform::readRegularFile(path, kMostRecordedFileBytes)) recorder_->fileLoaded(name, *whole);
    }
    return data;
}

bool Desktop::writeFileStart(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const bool written = platform::replaceFileStart(path, bytes);
    // The recorder hears only of writes that succeeded, and only of files directly in the saves
    // folder.
    if (const std::string name = savesName(path); written && !name.empty()) recorder_->fileWritten(name);
    return written;
}

std::optional<std::string> Desktop::findPictureFile(const std::string& name) {
    return platform::findPlayerPicture(config_.dataFolder, saves_, name);
}

std::optional<std::string> Desktop::readSetting(const std::string& app, const std::string& section,
                                                const std::string& key) {
    // App and section are joined into one section name, "app/section". The '/' keeps the game's
    // settings apart from the desktop's own section, and writeSetting must join them the same way.
    return settings_.get(app + "/" + section, key);
}

void Desktop::writeSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& value) {
    settings_.set(app + "/" + section, key, value);
}

Point Desktop::measureText(const Font& font, const std::string& text) {
    // Measured at a large size for precision, then in twips.
    constexpr int kMeasureScale = 4;
    const SDL_Point size = fonts_.measure(font, kMeasureScale, text);
    // A width of 41 at 4x is 10.25 logical pixels. Multiplying as a double before dividing keeps
    // that quarter until the result is rounded to whole twips.
    return {static_cast<int>(std::lround(size.x * static_cast<double>(kTwipsPerPixel) / kMeasureScale)),
            static_cast<int>(std::lround(size.y * static_cast<double>(kTwipsPerPixel) / kMeasureScale))};
}

// Only sets a flag, so the call returns and the game code that made it runs on.
void Desktop::quit() { ended_ = true; }

}  // namespace pellam::sdl

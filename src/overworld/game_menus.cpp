// The overworld's menu bar: the Game menu (new game, saving, loading, leaving
// to the title) and the Help menu's messages.
#include <string>

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "shell/progress_screen.h"
#include "shell/title_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

using namespace engine;

namespace {
constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 1;
constexpr std::int16_t kQuickloadDefaultArea = 2;

const char* const kKeysText =
    "Keys for using Pellam2!\r\n"
    "\r\n"
    "'Arrow keys' - Move Pellam\r\n"
    "'Spacebar' - Attack with Wiffle Bat\r\n"
    "'CTRL' - Use Bombs to Destroy walls\r\n"
    "'Z' - Use amulet bat's special Power\r\n"
    "'Shift' - Hold to view and select items\r\n"
    "'F2' - Start a New Game";

std::string aboutText() {
    return "Pellam2! The Search for Wimbley Chipmunk\r\n" + std::string(55, '-') +
           "\r\n"
           "Pellam2! is a classic style adventure\r\n"
           "game with many items, characters, and\r\n"
           "challenges along the way. Navigate a\r\n"
           "large world and battle enemies.\r\n"
           "\r\n"
           "Rebuilt with love for a new generation of players.\r\n"
           "Good luck finding Wimbley!";
}

MenuItem item(const char* name, const char* caption, const char* shortcut, std::function<void()> onClick) {
    return {.name = name, .caption = caption, .shortcut = shortcut, .onClick = std::move(onClick)};
}
}  // namespace

void GameScreen::buildMenus() {
    MenuItem advanced{.name = "mnuAdvanced", .caption = "&Advanced...", .visible = false};
    advanced.items = {
        item("mnuQuicksave", "&Quicksave Game", "",
             [this] {
                 engine().host().writeSetting(kExecutableName, "p", "p", std::to_string(AreaNumber));
             }),
        item("mnuQuickload", "&Quickload game", "",
             [this] {
                 // A value that is missing, not a number or out of range reads as the default area.
                 auto value = engine().host().readSetting(kExecutableName, "p", "p");
                 AreaNumber = value ? parse16(*value).value_or(kQuickloadDefaultArea) : kQuickloadDefaultArea;
                 room();
             }),
    };
    MenuItem gameMenu{.name = "mnuGame", .caption = "&Game"};
    gameMenu.items = {
        item("mnuNew", "&New Game", "F2", [this] { NewGame(); }),
        item("mnuSave", "&Save Game", "F3", [this] { SaveGame(); }),
        item("mnuLoad", "&Load Game", "F4", [this] { LoadGameFromMenu(); }),
        item("mnuExit", "&Exit to main menu...", "F5", [this] { ExitToMainMenu(); }),
        advanced,
        // Never shown: only its shortcut opens the console.
        {.name = "mnuConsoleSep", .caption = "-", .visible = false},
        {.name = "mnuConsole", .caption = "&Console", .shortcut = "Ctrl+Z", .visible = false, .onClick = [this] { Console(); }},
    };
    MenuItem help{.name = "mnuHelp", .caption = "&Help"};
    help.items = {
        item("mnuProgress", "Game &Progress", "F6", [this] { engine().show(game_.frmprog()); }),
        item("mnuKeys", "&Keys for Using Pellam2!", "F7",
             [this] { engine().message(kKeysText, "Help", MessageIcon::Information); }),
        {.name = "mnuHelpSep", .caption = "-"},
        item("mnuVersion", "&Version Information...", "",
             [this] {
                 engine().message("Version " + std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion),
                                  "Pellam2! Version Info...", MessageIcon::Information);
             }),
        item("mnuAbout", "&About Pellam2!...", "F1", [this] { engine().message(aboutText(), "About..."); }),
    };
    MenuItem dialog{.name = "mnuDialog", .caption = "&Dialog", .visible = false};
    dialog.items = {chickpeaMenu()};
    menus = {gameMenu, help, dialog};
}

// Save flow: cancelling or declining ends it quietly; a save that fails
// says so, and the host leaves the old file as it was.
void GameScreen::SaveGame() {
    std::string path = engine().saveFile(state::kSaveFilter);
    if (path.empty()) return;
    Host& host = engine().host();
    if (host.fileExists(path) &&
        engine().askYesNo("File '" + path + "' already exists! Replace?", "Replace?") == Answer::No)
        return;
    record_.fill(gs(), AreaNumber, PlayerCell);
    if (!host.writeFileStart(path, record_.bytes()))
        engine().message("The game was not saved: '" + path + "' could not be written.", "Save");
}

// Load flow: a file that cannot be read ends it quietly; one that is not a
// whole record the game could have written is refused with a message, and
// the game in memory stays as it was.
void GameScreen::LoadGame() {
    InputBusy = 0;
    abandonBootlegFight();
    std::string path = engine().openFile(state::kSaveFilter);
    if (path.empty()) return;
    auto data = engine().host().readFile(path, state::kRecordBytes);
    if (!data) return;
    auto record = state::SaveRecord::read(*data);
    if (!record) {
        engine().message("'" + path + "' is not a saved game of Pellam2!", "Load");
        return;
    }
    record_ = *record;
    record_.apply(gs(), AreaNumber, PlayerCell);
    room();
}

void GameScreen::LoadGameFromMenu() {
    gs().HasDisk = 0;
    LoadGame();
    startPlayTimers();
}

void GameScreen::ExitToMainMenu() {
    Answer answer = engine().askYesNoCancel("Save before quiting?", "Save?");
    if (answer == Answer::Cancel) return;
    if (answer == Answer::Yes) SaveGame();
    engine().unload(*this);
    engine().show(game_.frmtitle());
}

// Closing the overworld window ends the program, after offering to save.
void GameScreen::onCloseBox() {
    if (engine().askYesNoCancel("Save before quiting?", "Save?") == Answer::Yes) SaveGame();
    engine().quit();
}

}  // namespace pellam::overworld

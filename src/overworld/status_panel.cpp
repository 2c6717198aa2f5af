// The overworld's status strip and item panel, the status tick that keeps
// them current, and death.
#include <charconv>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "overworld/timer_scans.h"
#include "state/game_state.h"
#include "state/health_bar.h"

namespace pellam::overworld {

using namespace engine;
using state::GameState;
using state::Value;

namespace {
constexpr Color kNavy{0, 0, 128};
constexpr Color kGreenText{0, 255, 0};
constexpr const char* kAntigravTip = "The antigrav is working fine.";

// One inventory picture per slot of the item panel, row by row.
struct PanelSlot {
    const char* name;
    int x, y;
    const char* tooltip = "";
};
constexpr PanelSlot kPanel[] = {
    {"wiffle", 6000, 240},     {"map", 6720, 240},       {"ring", 7440, 240, kAntigravTip},
    {"ax", 8160, 240},         {"pouch", 8880, 240},     {"Key", 6000, 960},
    {"cage", 6720, 960},       {"shoes", 7440, 960},     {"torch", 8160, 960},
    {"hook", 8880, 960},       {"snowdust", 6000, 1680}, {"water", 6720, 1680},
    {"ID", 7440, 1680},        {"plasma", 8160, 1680, "I wonder what this does?"},
    {"token", 8880, 1680},     {"mike", 6000, 2400},     {"pry", 6720, 2400},
    {"disk", 7440, 2400},      {"antigrav", 8160, 2400, kAntigravTip},
    {"spider", 8880, 2400},    {"cross", 6000, 3120, kAntigravTip},
    {"MasterKey", 6720, 3120, kAntigravTip},
    {"courage", 7440, 3120},   {"wind", 8160, 3120},     {"earth", 8880, 3120},
    {"bomb", 6000, 3840},      {"wimbley", 8880, 3840, kAntigravTip},
    {"med", 6000, 4560},       {"shadow", 8880, 4560},   {"silver", 6000, 5280},
};

// Item pictures shown exactly while their flag is 1 (other values leave them be).
struct ItemFlag {
    const char* picture;
    Value GameState::*flag;
};
constexpr ItemFlag kItemFlags[] = {
    {"MasterKey", &GameState::HasMasterKey}, {"token", &GameState::HasToken},
    {"mike", &GameState::HasMicrophone},     {"wimbley", &GameState::HasWimbley},
    {"hook", &GameState::HasHook},           {"torch", &GameState::HasTorch},
    {"cross", &GameState::HasCross},         {"spider", &GameState::HasSpider},
    {"ring", &GameState::HasRing},           {"shoes", &GameState::HasShoes},
    {"cage", &GameState::HasCage},           {"Key", &GameState::HasKey},
    {"antigrav", &GameState::HasAntigrav},   {"ax", &GameState::HasAx},
    {"plasma", &GameState::HasPlasma},       {"snowdust", &GameState::HasSnowDust},
    {"disk", &GameState::HasDisk},           {"pry", &GameState::HasPry},
    {"water", &GameState::HasWater},         {"map", &GameState::HasMap},
    {"ID", &GameState::HasFakeID},
};

// Counted items: picture and label shown while the count is 1 or more.
struct ItemCount {
    const char* picture;
    const char* label;
    const char* text;
    Value GameState::*count;
    int y;
};
constexpr ItemCount kCounts[] = {
    {"bomb", "bomlbl", "Bomb Count: ", &GameState::BombCount, 3840},
    {"med", "medlbl", "Medicine Count: ", &GameState::MedicineCount, 4560},
    {"silver", "silverlbl", "Silver Bat Count: ", &GameState::SilverBatCount, 5280},
};

// An amulet's picture and the hero's standing and swinging poses while its power is on.
struct Amulet {
    const char* picture;
    Value GameState::*held;
    Value GameState::*active;
    int standPose, swingPose;
};
constexpr Amulet kAmulets[] = {
    {"shadow", &GameState::HasShadowAmulet, &GameState::ShadowActive, 13, 14},
    {"courage", &GameState::HasCourageAmulet, &GameState::CourageActive, 3, 4},
    {"wind", &GameState::HasWindAmulet, &GameState::WindActive, 5, 6},
    {"earth", &GameState::HasEarthAmulet, &GameState::EarthActive, 7, 8},
};

// Shows the control when `on`, hides it when `off`, and otherwise leaves it
// as it was (a flag holding neither 0 nor 1 changes nothing).
void showWhen(Control& c, bool on, bool off) {
    if (on) c.visible = true;
    if (off) c.visible = false;
}

// Flags show their picture at exactly 1 and hide it at exactly 0.
void showFlag(Control& c, Value flag) { showWhen(c, flag == 1, flag == 0); }

Font sansBold(double points) { return {.name = "MS Sans Serif", .points = points, .bold = true}; }

// A label shows `text` followed by the number; an unchanged caption is not
// written again (the status tick runs every 16 ms).
void showNumber(Control& label, std::string_view text, Value n) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    const std::string& now = label.caption;
    if (now.size() == text.size() + number.size() && now.starts_with(text) && now.ends_with(number)) return;
    label.caption.assign(text).append(number);
}

// An explosion burns through four frames, one per status tick.
using T = OverworldTiles;
constexpr TileSwap kExplosion[] = {
    {{&T::explode, 0}, {&T::explode, 1}},
    {{&T::explode, 1}, {&T::explode, 2}},
    {{&T::explode, 2}, {&T::explode, 3}},
    {{&T::explode, 3}, &T::img},
};
}  // namespace

GameScreen::StatusPanel GameScreen::buildStatusPanel() {
    Shape1 = &add({.name = "Shape1", .kind = ControlKind::Shape, .rect = {240, 240, 5415, 4815}, .back = {0, 128, 0}});
    add({.name = "coor", .kind = ControlKind::Grid, .rect = {240, 240, 5415, 4815}});
    add({.name = "Shape4", .kind = ControlKind::Shape, .rect = {-120, 5280, 9975, 1095}, .back = kNavy});
    add({.name = "Label1",
         .kind = ControlKind::Label,
         .rect = {120, 5520, 735, 495},
         .caption = "HP :",
         .fore = kGreenText,
         .transparent = true,
         .font = sansBold(9.75)});
    add({.name = "Shape3", .kind = ControlKind::Shape, .rect = {600, 5400, 2775, 495}, .back = {128, 0, 128}});
    add({.name = "HealthBar",
         .kind = ControlKind::Surface,
         .rect = {720, 5520, 2535, 255},
         .back = {192, 192, 192},
         .font = {.name = "MS Sans Serif", .points = 8.25}});
    // Made before the control: GCC 12 warns of an uninitialised font when a
    // call inside the initializer could throw after it.
    Picture cash = makePicture("cashpic", "frmgame/cashpic");
    add({.name = "cashpic", .kind = ControlKind::Image, .rect = {3480, 5400, 615, 615}, .border = true, .picture = cash});
    add({.name = "lblMoney",
         .kind = ControlKind::Label,
         .rect = {4200, 5400, 5655, 615},
         .caption = "0",
         .fore = kGreenText,
         .back = kNavy,
         .font = sansBold(18)});
    add({.name = "Shape2", .kind = ControlKind::Shape, .rect = {5880, 120, 3975, 6135}, .back = kNavy});
    // The count labels reach under the last column: the pictures lie on top.
    for (const ItemCount& count : kCounts)
        add({.name = count.label,
             .kind = ControlKind::Label,
             .rect = {6720, count.y, 2295, 615},
             .visible = false,
             .caption = count.text,
             .fore = kGreenText,
             .back = kNavy,
             .font = sansBold(8.25)});
    for (const PanelSlot& slot : kPanel) {
        Picture picture = std::string(slot.name) == "spider"
                              ? templates.picture(tiles.spider)  // also a tile kind of the grid
                              : makePicture(slot.name, std::string("frmgame/") + slot.name);
        Control& c = add({.name = slot.name,
             .kind = ControlKind::Image,
             .rect = {slot.x, slot.y, 615, 615},
             .visible = false,
             .tooltip = slot.tooltip,
             .border = true,
             .picture = picture});
        if (std::string(slot.name) == "map") mapPicture = &c;
    }
    // Resolved once here, so a misspelt name stops the game at start-up.
    StatusPanel panel{.HealthBar = require("HealthBar"),
                      .lblMoney = require("lblMoney"),
                      .wiffle = require("wiffle"),
                      .pouch = require("pouch")};
    for (const ItemFlag& item : kItemFlags) panel.flags.push_back({require(item.picture), item.flag});
    for (const ItemCount& count : kCounts)
        panel.counts.push_back({require(count.picture), require(count.label), count.text, count.count});
    for (const Amulet& a : kAmulets)
        panel.amulets.push_back({require(a.picture), a.held, a.active, a.standPose, a.swingPose});
    return panel;
}

// Timer1: runs whenever a game is on, also while the overworld is hidden.
// The panel is a picture of the game state: while the state stays as it
// is, so does the panel.
void GameScreen::statusTick() {
    GameState& s = gs();
    if (treeAboutToOpen(*this, s)) grid.place(kTreeEntrance, tiles.bamf1);
    if (panelShows_ != s) {
        refreshPanel();
        panelShows_ = s;
    }
    showDiskTip();
    if (s.HP < 1) deathCheck();
    explosionStep();
}

void GameScreen::refreshPanel() {
    GameState& s = gs();
    state::DrawHealthBar(panel_.HealthBar, state::healthFraction(s), s, engine().host());
    showNumber(panel_.lblMoney, "", s.Money);
    for (const CountDisplay& count : panel_.counts) showNumber(count.label, count.text, s.*count.count);
    dressHero();
    showItems();
}

// The hero's look follows his weapon and the selected power.
void GameScreen::dressHero() {
    GameState& s = gs();
    if (s.HasWiffle == 0) templates.repoint(tiles.man, tiles.pellam[0]);
    if (s.HasWiffle == 1) {
        templates.repoint(tiles.man, tiles.pellam[1]);
        templates.repoint(tiles.pellam[2], tiles.pellam[12]);
    }
    showFlag(panel_.wiffle, s.HasWiffle);
    for (const AmuletDisplay& a : panel_.amulets) {
        if (s.*a.held == 1 && s.*a.active == 1) {
            templates.repoint(tiles.man, tiles.pellam[a.standPose]);
            templates.repoint(tiles.pellam[2], tiles.pellam[a.swingPose]);
        }
        showFlag(a.picture, s.*a.held);
    }
}

void GameScreen::showItems() {
    GameState& s = gs();
    if (s.HasSatchel == 0) s.ItemCapacity = 10;
    if (s.HasSatchel == 1) s.ItemCapacity = 30;
    showFlag(panel_.pouch, s.HasSatchel);
    for (const FlagPicture& item : panel_.flags) showFlag(item.picture, s.*item.flag);
    for (const CountDisplay& count : panel_.counts) {
        const Value n = s.*count.count;
        showWhen(count.picture, n >= 1, n == 0);
        showWhen(count.label, n >= 1, n == 0);
    }
}

void GameScreen::CheckIfPellamsDead() {
    if (gs().HP <= 0) deathCheck();
    explosionStep();
}

// A heart never heals a hero who is within 10 of full health.
void GameScreen::revival() {
    GameState& s = gs();
    if (s.HP <= s.MaxHP - 10) engine::add16(s.HP, 10);
}

void GameScreen::explosionStep() { swapTiles(grid, templates, tiles, kExplosion); }

// Death: the game is lost and a new one starts in area 0.
void GameScreen::deathCheck() {
    GameState& s = gs();
    engine().show(*this);
    for (Screen* dungeon : deathUnloads_)
        if (dungeon->loaded()) engine().unload(*dungeon);
    grid.clearAll();
    SongHeld = 1;
    bootlegsong.close();
    song.close();
    losssong.play();
    s.HP = s.MaxHP;
    engine().message("Pellam died", "");
    losssong.close();
    losssong.open();
    SongHeld = 0;
    PlaySong();
    s.HP = s.MaxHP;
    NewGame();
}

}  // namespace pellam::overworld

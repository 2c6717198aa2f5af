#pragma once
// The base of every single-room screen behind an overworld door: houses,
// shops, the casino, the karaoke bar, the church. It stands on PlaceScreen,
// which it shares with the dungeons (the hero's step, the exit tile, the
// host, the looping tune, the way back).
//
// Writing a new interior:
//   1. Give it a row: `constexpr InteriorLook kLook{.name = "frmfoo", .title = ...,
//      .music = "MIDI/<tune>", .floor = {...}, .start = 58, .exit = 67, .downRefusedAbove = 60};`
//      and its fixed cells as a table of `Fixed{.kind = "wall", .cells = "0-8 17 18"}`
//      (kinds are pictures under assets/art/interiors/; they block and no rule tests them).
//   2. Derive from InteriorScreen, passing the row, the fixed cells and the host's
//      artwork. Declare further templates with `tile("parrot", "frmfoo/parrot")`.
//   3. Override placeTiles() to put the host (`shopman`) and the extra templates
//      down (the exit tile and the hero follow by themselves), and BuyStuff() for
//      what bumping the host does.
//   4. Special tiles hook into the key press at the point their rule names:
//      firstTest (before everything but the bounds), afterExitTest, afterHostTest;
//      each returns true when it ends the key press. hostCell() moves where the host
//      is looked for; afterKey() runs after a key that did not end at a bump.
//   5. Declare screen variables of its own with declare(), and register the screen
//      with one line in game/game.cpp.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "engine/screen.h"
#include "overworld/place_screen.h"


namespace pellam::interiors {

// The per-screen values every interior has.
struct InteriorLook {
    const char* name;   // the screen's name, as the overworld's door asks for it
    const char* title;  // the window's caption
    const char* music;  // "MIDI/<file>"
    bool loops = false;
    engine::Color floor{128, 128, 128};
    int start = 0;  // the hero's cell on entry
    int exit = 0;   // the stairs out, right below the start
    const char* exitSound = "Sound/1steps.wav";
    int downRefusedAbove = 60;
    int upRefusedBelow = 10;                // Sid's house lets the hero up from cell 9
    const char* channel = "shopsong";       // the tune's music channel
    const char* host = "shopman";           // the host's template name
    bool hostGivesWay = false;              // the hero steps onto the host's cell once it is gone
    int width = 5790, height = 5550;        // the window's designed size, twips
    bool buyMenu = true;                    // carries the hidden "Buy" menu
};

// Cells that carry a picture of the room's own: {.kind = "wall", .cells = "1 2 4 57-59"};
// the kind is art under interiors/ and also the template's name.
using Fixed = engine::Put<const char*>;

// One arrow key's step: the direction and the cells it concerns.
struct Step {
    int key;   // engine::key::Left .. Down
    int from;  // HeroCell
    int to;    // the target cell
    bool up() const;
    bool down() const;
};

class InteriorScreen : public overworld::PlaceScreen {
public:
    InteriorScreen(Game& game, const InteriorLook& look, std::span<const Fixed> fixed, const std::string& hostArt);

    // Screen variables (never saved): HeroCell, and HostTalks, which keeps
    // its value for the whole run.
    std::int16_t HostTalks = 0;

    void onLoad() final;
    void onKeyDown(int key, int shift) override;
    // The room's window has no close box: leaving is by the stairs.
    void onCloseBox() override {}

protected:
    // The host and the screen's further templates (the load step's step 3).
    virtual void placeTiles() {}
    // Extra work of the load step after the hero stands at the start.
    virtual void afterLoad() {}
    // Hooks into the key press; true ends it.
    virtual bool keysIgnored() { return false; }
    virtual bool otherKey(int /*key*/) { return false; }
    virtual bool firstTest(const Step&) { return false; }
    virtual bool afterExitTest(const Step&) { return false; }
    virtual bool afterHostTest(const Step&) { return false; }
    // Where the host is looked for; off the grid means nowhere.
    virtual int hostCell(const Step& s) { return s.to; }
    // After every key press that did not end at a bump.
    virtual void afterKey() {}

    engine::TemplateId tile(const std::string& name, const std::string& art);
    void showHero(engine::TemplateId picture) { grid.place(HeroCell, picture); }
    // Opens the hidden "Buy" menu as a pop-up at the bottom-left corner of cell 63.
    void openBuyMenu();
    engine::MenuItem& buyMenu() { return menus.front(); }

    void say(const std::string& text, const char* title);
    bool ask(const std::string& text, const char* title);

    engine::Control& Shape1;

private:
    engine::TemplateId fixedKind(const std::string& kind);
    bool walk(const Step& s);
    bool hostTest(const Step& s);
    void tuneEnded() override;

    const InteriorLook& look_;
};

}  // namespace pellam::interiors

#pragma once
// The dungeon framework: what every dungeon screen shares. One room at a time
// stands on the 9 x 8 grid; walking off an open edge lays out the next room on
// the same grid. The overworld's door hides frmgame and shows the dungeon; the
// dungeon hands back by unloading itself and showing frmgame again.
//
// What the framework carries, so that a dungeon writes only its own rooms,
// riddles and characters:
//  - Room 0 with the way out and the two-plate toggle riddle:
//    `toggleRoom({...})` as the first row of `rooms_` (plates A on 20 and 51
//    and B on 24 and 47 unless `.plateA` / `.plateB` say otherwise; `.also`
//    and `.more` for the room's own cells), and `toggleRiddle()` in the main
//    tick after the enemy walk, which opens cell 4 once no plate shows A.
//  - The bump table names rules without wrapping lambdas: the shared ones as
//    `.rule = &DungeonScreen::takeKey` (openLock, pushRock, flipToggle,
//    meetHost, exitTile) and its own member functions as
//    `.rule = &TreeScreen::fence`, taking T, (heading, T) or nothing; a
//    lambda taking (heading, T) still serves for a rule of a few lines.
//  - "This picture on these cells" is one form everywhere, engine::Put and
//    engine::Cells: `{t.wall, {4, 67}}`, `{t.wall, run(56, 60)}`,
//    `join({...})` or a text such as "0-8 17"; a bad cell stops the build.
//  - The enemy walk's step limits and the strike reach are the overworld's
//    own (kEnemyReach, kEnemyWays, kStrikeReach in overworld/movement.h).
//  - PlaceScreen, the base of interiors and dungeons alike, holds HeroCell,
//    img / man / block / shopman (also in `tiles`), gs(), frmgame(),
//    BuyStuff, moveHero, floor, the theme channel `shopsong`, replay and
//    silence for looping tunes, leave / handBack for the way out.
//  - The overworld's door row finds the screen by its name once, when the
//    game is built: a new dungeon only has to be built in game.cpp and be
//    taken off the list of places still to be built in the doors test.
//
// How a new dungeon is written (tree_dungeon.cpp is the worked example):
//  1. A DungeonDesign: screen name, caption, the key counter's name, how the
//     room number steps at each edge (RoomSteps), the start cell, the main
//     timer's interval, the theme and boss tunes and how they loop, the
//     backdrop, floor and strip, and whether the hero fights there at all
//     (the lost desert and the rabbit tunnel are walked with the arrows only).
//  2. A class deriving from DungeonScreen, with its own tile kinds made by
//     `kind()` / `kinds()` (art under assets/art/<screen>/), its own screen
//     variables (`declare` them for dumps and scenarios) and its load step
//     `onLoadDungeon`, which resets only the variables it names: everything
//     else keeps its value across visits, deaths, new games and loads.
//  3. Its rooms: `rooms_`, one RoomPlan row per room (designated initializers,
//     cells put in the order listed, `more` for what depends on flags). A room
//     number without a row lays out only the frame.
//  4. Its bump table `bumps_` in the dungeon's order, mixing the shared rules
//     with its own; its swing targets (`swingAt`), bomb targets (`bombAt`),
//     messages tied to a place (`beforeBump`), and its main tick, composed
//     from showCounters, leftBecauseDead, drawHealth, enemyWalk and
//     toggleRiddle.
//  5. One line in game.cpp to build it (a death unloads every place, as
//     PlaceScreen registers it).
// The framework gives: the backdrop, the grid and the status strip (HP bar,
// key and bomb counters, or less), the shared variables, the room frame and the
// layout order, room passage, the step with its bump table, the swing and
// `batup`, the enemy walk, leaving (exit tile, refusals, a boss's fall), and
// the music channels with their loops.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/cells.h"
#include "engine/screen.h"
#include "overworld/movement.h"
#include "overworld/place_screen.h"
#include "state/game_state.h"

namespace pellam {
class Game;
}

namespace pellam::dungeons {

using engine::TemplateId;
using overworld::After;
using overworld::Heading;

// Directions a bump rule answers to (Heading::bit).
inline constexpr int kAllWays = overworld::kAllWays;
inline constexpr int kUpDown = overworld::kUp.bit | overworld::kDown.bit;
inline constexpr int kDownOnly = overworld::kDown.bit;
inline constexpr int kNotUp = kAllWays & ~overworld::kUp.bit;

// The room frame's cells: rows 0 and 7, columns 0 and 8.
constexpr bool onRoomBorder(int c) { return c < 9 || c > 62 || c % 9 == 0 || c % 9 == 8; }
// One step apart: a cell's number differs by 1 across and by 9 up and down.
constexpr bool nextTo(int a, int b) { return a == b - 1 || a == b + 1 || a == b - 9 || a == b + 9; }

// How the room number changes when the hero leaves by an edge.
struct RoomSteps {
    int start = 0;
    int north = 1, south = -1, west = -9, east = 9;
    int topBelow = 9;      // up leaves the room while HeroCell < topBelow
    int bottomAbove = 62;  // down leaves while HeroCell > bottomAbove
    // Side passages at every cell of column 0 / 8 (the hero moves 8 cells
    // across), or only at cells 27 / 35 (he arrives on 35 / 27).
    bool wholeSideColumns = false;
    // After a side passage the key goes on as a step into the new room.
    bool stepOnAfterSide = false;
    // A tunnel has no side passages at all.
    bool sidePassages = true;
    // The frame leaves cells 4 and 67 open; a dungeon whose rooms open their
    // own ways walls them too.
    bool frameOpensNorthSouth = true;
};

// UntilBossFight hands over to the boss tune when the theme ends during the
// fight, ClosedForBossFight closes the theme first; SilentInFight just lets
// it end (the fight starts the boss tune itself).
enum class ThemeLoop { Always, UntilBossFight, ClosedForBossFight, SilentInFight, Never };
enum class BossLoop { Always, WhileFight, Never };

// What the strip below the grid shows.
enum class Strip { HealthKeysAndBombs, HealthOnly, Nothing };

struct DungeonDesign {
    const char* screen;
    const char* caption;
    const char* keyCounter = "lblKeynum";
    RoomSteps rooms;
    int startCell = 49;
    int tickMs = 500;  // 0: no main timer
    const char* theme = "";     // "MIDI/castle.MID"
    const char* bossTune = "";  // opened by the load step, played when the fight begins
    const char* bossChannel = "BossSong";
    ThemeLoop themeLoop = ThemeLoop::UntilBossFight;
    BossLoop bossLoop = BossLoop::Always;
    engine::Color backdrop{64, 64, 64};
    engine::Color floor{126, 126, 126};
    int height = 6000;  // twips
    Strip strip = Strip::HealthKeysAndBombs;
    // The wall kind's name (the rabbit tunnel's walls are "mud").
    const char* wall = "wall";
    // The hero carries his bat and bombs here, and the rooms hold the shared
    // kinds that go with a fight: scouts, keys, locks, doors, rocks, toggles.
    // Without them only the arrow keys act.
    bool armed = true;
    // Leaving by the exit tile closes the theme before the steps are heard;
    // the lost desert, left like an interior, plays the steps first.
    bool quietBeforeSteps = true;
    // The metalman family: toggle tiles in most dungeons, figures and
    // statues drawn by the dungeon itself in others.
    const char* metalmanArt = "dungeon/metalman";
    int metalmanCount = 2;
};

// The templates every dungeon screen carries. Kinds drawn alike in every
// dungeon take their art from assets/art/dungeon/; the others from the
// dungeon's own folder. An unarmed dungeon carries only the first five; it
// names the others itself if it has them.
struct DungeonTiles {
    // img, man, block and shopman are the place's own (PlaceScreen).
    DungeonTiles(const overworld::PlaceScreen& place, engine::TemplateSet& set, const DungeonDesign& design);
    TemplateId img, wall, man, block, shopman;
    TemplateId batup, scout, injscout, key, locked, door, rock;
    std::vector<TemplateId> metalman;  // toggle picture A (0) and B (1), and a dungeon's own figures
};

// One room of a dungeon: kinds put on cells in the order listed (`img` puts
// floor), then `more` for what depends on the dungeon's flags.
using Put = engine::Put<TemplateId>;
using engine::Cells;
using engine::join;
using engine::run;
struct RoomPlan {
    int number;
    std::vector<Put> puts;
    std::function<void()> more;
};

// Room 0 of a dungeon with the toggle riddle: the way out (the exit tile at
// 58, cells 4 and 67 walled), toggle picture A on `plateA` and B on `plateB`,
// then the room's own cells `also` and `more`. toggleRiddle opens cell 4.
struct ToggleRoom {
    Cells plateA{20, 51};
    Cells plateB{24, 47};
    std::vector<Put> also;
    std::function<void()> more;
};

class DungeonScreen;

// What a bump rule does. A row names a member function of the dungeon, one of
// the shared rules (`&DungeonScreen::takeKey`) or its own (`&TreeScreen::fence`),
// taking T, the heading and T, or nothing; or a lambda taking the heading and T.
class BumpRule {
public:
    template <class D>
    BumpRule(After (D::*rule)(int T)) : call_([rule](DungeonScreen& d, const Heading&, int T) { return (as<D>(d).*rule)(T); }) {}
    template <class D>
    BumpRule(After (D::*rule)(const Heading& h, int T))
        : call_([rule](DungeonScreen& d, const Heading& h, int T) { return (as<D>(d).*rule)(h, T); }) {}
    template <class D>
    BumpRule(After (D::*rule)()) : call_([rule](DungeonScreen& d, const Heading&, int) { return (as<D>(d).*rule)(); }) {}
    template <class F>
        requires std::is_invocable_r_v<After, F&, const Heading&, int>
    BumpRule(F rule) : call_([rule](DungeonScreen&, const Heading& h, int T) mutable { return rule(h, T); }) {}

    After operator()(DungeonScreen& d, const Heading& h, int T) const { return call_(d, h, T); }

private:
    // The table belongs to the screen that runs it.
    template <class D>
    static D& as(DungeonScreen& d) {
        static_assert(std::derived_from<D, DungeonScreen>);
        return static_cast<D&>(d);
    }
    std::function<After(DungeonScreen&, const Heading&, int)> call_;
};

// A bump rule: the kind in the bumped cell T, the directions it answers to,
// and what it does. Rules run in table order, each testing T as it is now.
struct BumpRow {
    TemplateId kind;
    int ways = kAllWays;
    BumpRule rule;
};

// A kind that takes part in the enemy walk. `turn` runs first (a boss's
// spell); false skips the rest of the tick. Walking into the hero costs him
// `bite` HP, heard as `hitSound` (none: a silent bite); a harmless walker (0)
// just ends the walk there. A kind that does not walk (water that ripples in
// the same scan) only takes its turn.
struct Walker {
    TemplateId kind;
    std::function<bool(int cell)> turn;
    int bite = 10;
    bool walks = true;
    const char* hitSound = "Sound/1bump.wav";
};

class DungeonScreen : public overworld::PlaceScreen {
    // First, so everything below may use it.
    DungeonDesign design_;

public:
    DungeonScreen(Game& game, const DungeonDesign& design);

    // Screen variables shared by every dungeon (see the header comment for
    // which ones a load step resets).
    std::int16_t RoomNumber = 0;
    std::string Facing;
    std::int16_t KeyCount = 0;
    std::int16_t ToggleCount = 0;
    std::int16_t BossFightOn = 0;

    DungeonTiles tiles;

    // Lays out the room RoomNumber: floor, frame, the room's own cells, the
    // hero, then ToggleCount recounted.
    void room();

    void onLoad() final;
    void onKeyDown(int key, int shift) final;
    void onKeyUp(int key, int shift) final;
    // A dungeon window has no close box.
    void onCloseBox() override {}

    // Shared bump rules, for the dungeon's table as they stand
    // (`.rule = &DungeonScreen::takeKey`) or called from its own rules.
    After takeKey(int T);
    After openLock(int T);
    After pushRock(const Heading& h, int T);
    After flipToggle(int T);
    After meetHost();
    After exitTile();

protected:
    TemplateId kind(const std::string& name);
    std::vector<TemplateId> kinds(const std::string& name, int count);

    // Hooks a dungeon fills in.
    virtual void onLoadDungeon() {}
    // Once the start room is laid out and the strip drawn.
    virtual void afterLoad() {}
    virtual void beforeLayout() {}
    // Once the hero is drawn and ToggleCount recounted.
    virtual void afterLayout() {}
    virtual After beforeKeyDown(int /*key*/) { return After::Go; }
    // At the end of a key-down that no room passage or bump rule ended.
    virtual void afterKeyDown(int /*key*/) {}
    virtual After beforeBump(const Heading& /*h*/, int /*P*/) { return After::Go; }
    virtual After beforeKeyUp(int /*key*/) { return After::Go; }
    virtual void bombAt(int /*T*/) {}
    virtual After swingAt(int /*T*/) { return After::Go; }
    // A pushed rock whose far cell B swallows it; true when handled.
    virtual bool swallowRock(const Heading& /*h*/, int /*T*/, int /*B*/) { return false; }
    virtual void mainTick() {}
    // An arrow key's step ran to its end (no passage, no rule ended it).
    virtual void afterStep() {}
    // The boss tune came to its end (not closed on purpose): by default it
    // loops as the design says.
    virtual void bossTuneEnded();

    // Room 0 with the toggle riddle, for `rooms_`.
    RoomPlan toggleRoom(ToggleRoom room = {}) const;

    // Pieces of a main tick.
    void showCounters();
    void drawHealth();
    // HP below 1: the dungeon is left and the overworld's death takes over.
    bool leftBecauseDead();
    // One scan of the enemy walk; true when it ended without a skip.
    bool enemyWalk(const std::vector<Walker>& walkers);
    // Room 0: once no toggle shows picture A, cell 4 opens (after the walk).
    void toggleRiddle();
    // Hurts the hero by `amount` with a sound (none: silently).
    void hurtHero(int amount, const char* sound);

    // Walls on every cell of the room's border, 4 and 67 included.
    void wallBorder();
    // What every room is laid on: the border, open at 4 and 67.
    virtual void frame();
    // An ordinary step from HeroCell: for a key press that goes on in a new room.
    After step(const Heading& h);
    void startBossFight();
    // The way out of a dungeon that is done with: `tune` closed, the entrance
    // collapsed, then handBack.
    void leaveForGood(engine::MusicChannel& tune);
    // After the boss's fall: the screen unloaded, the entrance collapsed, the
    // overworld tune and screen back.
    void leaveAfterBossFalls();

    // The status strip's controls the ticks keep current; null where the
    // dungeon's strip does not show them.
    struct StatusStrip {
        engine::Control* HealthBar = nullptr;
        engine::Control* keyPicture = nullptr;
        engine::Control* keyCounter = nullptr;
        engine::Control* lblBombNum = nullptr;
    };
    StatusStrip buildFurniture();

    std::vector<RoomPlan> rooms_;
    std::vector<BumpRow> bumps_;
    StatusStrip strip_ = buildFurniture();
    engine::Timer& Timer1 = makeTimer(design_.tickMs > 0 ? design_.tickMs : 1000, design_.tickMs > 0);
    engine::MusicChannel& bossSong = makeChannel(design_.bossChannel);

private:
    After walk(const Heading& h);
    After passRoomEdge(const Heading& h);
    bool facingTarget(int& T) const;
    void swing();
    void tuneEnded() override;
};

}  // namespace pellam::dungeons

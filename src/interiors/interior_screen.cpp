/*
 * Runs a single room: it builds the screen from a look row and a table of fixed cells, sets it up
 * on each load, and turns each arrow key into a step, a bump or a refusal. onKeyDown() checks the
 * bounds and hands the rest to walk(), which calls the exit test, the host test and the derived
 * room's hooks in a fixed order. HeroCell ties these together: the load sets it, and each step is
 * worked out from it.
 */
#include "interiors/interior_screen.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/keys.h"
#include "game/game.h"
#include "overworld/game_screen.h"
#include "overworld/movement.h"

namespace pellam::interiors {

using namespace engine;

namespace {
constexpr Color kBrown{128, 64, 0};
constexpr int kGridLeft = 120, kGridTop = 120;
constexpr int kGridWidth = 5415, kGridHeight = 4815;

// The hidden menu of the rooms that sell nothing: never opened.
std::vector<MenuItem> unsoldWares() {
    return {{.name = "mnuid", .caption = "&Fake Identification Card - ($ 50)"},
            {.name = "mnusnow", .caption = "&Snow Dust - ($ 35)"},
            {.name = "mnumap", .caption = "&Map - ($ 10)"}};
}
}  // namespace

bool Step::up() const { return key == key::Up; }
bool Step::down() const { return key == key::Down; }

// look is kept by reference, so the row must outlive the screen; the rooms pass constants at
// namespace scope.
InteriorScreen::InteriorScreen(Game& game, const InteriorLook& look, std::span<const Fixed> fixed,
                               const std::string& hostArt)
    : PlaceScreen(game, {.name = look.name,
                         .heroArt = "frmgame/pellam_0",
                         .exitArt = "interiors/block",
                         .host = look.host,
                         .hostArt = hostArt,
                         .tune = look.channel,
                         .exitSound = look.exitSound}),
      Shape1(add({.name = "Shape1",
                  .kind = ControlKind::Shape,
                  .rect = {kGridLeft, kGridTop, kGridWidth, kGridHeight},
                  .back = look.floor})),
      look_(look) {
    window = {.width = look.width, .height = look.height, .caption = look.title, .back = kBrown, .titleBar = true};
    hasGrid = true;
    grid.setOrigin({kGridLeft, kGridTop});
    add({.name = "coor", .kind = ControlKind::Grid, .rect = {kGridLeft, kGridTop, kGridWidth, kGridHeight}});
    // buyMenu() takes the first menu, so a room whose row turns this off must not call buyMenu()
    // or openBuyMenu().
    if (look.buyMenu) menus.push_back({.name = "mnubuy", .caption = "Buy", .items = unsoldWares()});
    // Fixed cells go into the grid's design, not just onto the grid, so a load brings them back. A
    // room that opens one, as Shop3 does with cell 56, has to clear it on every entry.
    for (const Fixed& f : fixed) {
        const TemplateId kind = fixedKind(f.kind);
        for (int c : f.cells) grid.setDesign(c, kind);
    }
    declare("HeroCell", HeroCell);
    declare("HostTalks", HostTalks);
}

TemplateId InteriorScreen::tile(const std::string& name, const std::string& art) { return templates.add(name, art); }

TemplateId InteriorScreen::fixedKind(const std::string& kind) {
    // A kind that is already registered keeps its template, so rows naming the same kind share one
    // id.
    if (auto known = templates.find(kind)) return *known;
    return templates.add(kind, "interiors/" + kind);
}

void InteriorScreen::say(const std::string& text, const char* title) {
    if (title)
        engine().message(text, std::string(title));
    else
        engine().message(text);
}

// Unlike say(), this needs a title: a null pointer must not go into std::string.
bool InteriorScreen::ask(const std::string& text, const char* title) {
    return engine().askYesNo(text, std::string(title)) == Answer::Yes;
}

void InteriorScreen::onLoad() {
    if (look_.buyMenu) buyMenu().visible = false;
    shopsong.fileName = look_.music;
    shopsong.open();
    shopsong.play();
    // The exit and the hero are placed after the room's own tiles, so they win a shared cell.
    // afterLoad() comes last and can count on HeroCell and the hero's picture.
    placeTiles();
    grid.place(look_.exit, block);
    HeroCell = static_cast<std::int16_t>(look_.start);
    grid.place(HeroCell, man);
    afterLoad();
}

void InteriorScreen::tuneEnded() {
    if (look_.loops) replay(shopsong);
}

void InteriorScreen::onKeyDown(int keyCode, int /*shift*/) {
    if (keysIgnored()) return;
    const auto* heading = std::ranges::find(overworld::kHeadings, keyCode, &overworld::Heading::key);
    if (heading == std::ranges::end(overworld::kHeadings)) {
        // otherKey() returns true to end the key press, which also skips afterKey().
        if (!otherKey(keyCode)) afterKey();
        return;
    }
    const Step s{keyCode, HeroCell, HeroCell + heading->delta};
    // The limits keep the target on the grid. With the defaults, Up from 9 is refused and from 10
    // leads to 1; Down from 61 is refused and from 60 leads to 69. Left from 18 is refused because
    // 18 % 9 is column 0.
    const int column = s.from % Grid::kColumns;
    // A hero set off the grid (a scenario may) goes nowhere.
    const bool refused = !Grid::inRange(s.from) || (s.up() && s.from < look_.upRefusedBelow) || (s.down() && s.from > look_.downRefusedAbove) ||
                         (keyCode == key::Left && column == 0) ||
                         (keyCode == key::Right && column == Grid::kColumns - 1);
    // A refused step never reaches walk() but still counts as a finished key press, so afterKey()
    // runs.
    if (refused || walk(s)) afterKey();
}

// The tests of one step in their order; false when the key press ended at a bump.
bool InteriorScreen::walk(const Step& s) {
    if (firstTest(s)) return false;
    // Down asks the host before the exit, the other directions the exit before the host. The order
    // decides which rule wins when several apply to one step.
    if (s.down()) {
        if (hostTest(s) || exitAt(s.to, true) || afterExitTest(s)) return false;
    } else {
        if (exitAt(s.to, false) || afterExitTest(s) || hostTest(s)) return false;
    }
    // A hook may have left the room without ending the key press, and then the hero must not move.
    if (!loaded() || afterHostTest(s)) return false;
    stepOnto(s.to);
    return true;
}

bool InteriorScreen::hostTest(const Step& s) {
    if (!grid.holds(hostCell(s), shopman)) return false;
    BuyStuff();
    // A host that gives way lets the same key press go on to the floor test.
    return !(look_.hostGivesWay && loaded());
}

void InteriorScreen::openBuyMenu() {
    // The first cell of the last row: 72 - 9 = 63.
    const Rect corner = grid.cellRect(Grid::kCells - Grid::kColumns);
    engine().popup(*this, "mnubuy", {corner.x, corner.y + corner.h});
}

}  // namespace pellam::interiors

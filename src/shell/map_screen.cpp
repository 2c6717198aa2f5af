/*
 * Builds a miniature of the overworld by asking for each area's current plan and filling one small
 * rectangle per cell, coloured by the cell's template. The constructor lays out the controls and
 * resolves the colour table once; ShowWhere then moves the marker, repaints the surface and shows
 * the screen. Closing only hides it, so controls and colours are reused, while the drawing is made
 * afresh from the game state at each opening.
 */
#include "shell/map_screen.h"

#include <map>
#include <string>

#include "engine/engine.h"
#include "game/game.h"
#include "overworld/area_catalogue.h"
#include "overworld/game_screen.h"

namespace pellam::shell {

using namespace engine;
using overworld::OverworldTiles;

namespace {
// Neighbouring slots start 720 twips apart and so overlap by 30, but the drawings do not touch: 9
// x 78 = 702 wide leaves a gap of 18, and 8 x 88 = 704 high leaves 61 of the 765 between rows.
constexpr int kSlotSize = 750;
// One area's drawing inside its slot: 9 x 8 cells.
constexpr int kCellW = 78, kCellH = 88;
constexpr Point kDrawingInset{9, 30};
constexpr Color kParchment{226, 206, 160};
constexpr Color kInk{74, 52, 30};

// The colour a kind has on the map; kinds not listed (characters, enemies,
// items) are drawn as the ground they stand on.
struct Ink {
    // Names a tile by its member in OverworldTiles, and by an element number where that member is
    // an array; the template index is known only after in() is applied to a real tile set.
    overworld::TileRef kind;
    Color color;
};
using T = OverworldTiles;
constexpr Color kWater{52, 98, 196}, kLava{226, 86, 24}, kFlowers{222, 120, 190}, kCliff{150, 112, 64};
constexpr Color kCrown{30, 92, 30}, kBrick{168, 72, 52}, kRoof{120, 48, 40}, kDesert{182, 164, 120};
constexpr Color kStone{196, 196, 200}, kConcrete{158, 150, 134}, kBoulder{104, 92, 80};
constexpr Color kEntrance{250, 214, 80};  // entrances stand out
const Ink kInks[] = {
    {&T::palm, {46, 104, 38}},  {&T::pine, {22, 74, 44}},     {&T::granite, {120, 118, 124}},
    {{&T::H2o, 0}, kWater},     {{&T::H2o, 1}, kWater},       {{&T::Water_Boat, 0}, kWater},
    {{&T::Water_Boat, 1}, kWater}, {{&T::Water_Boat, 2}, kWater}, {{&T::Water_Boat, 3}, kWater},
    {{&T::lava, 0}, kLava},     {{&T::lava, 1}, kLava},       {&T::wall, kConcrete},
    {&T::cardslot, kConcrete},  {&T::boulder, kBoulder},      {&T::debris, kBoulder},
    {&T::rock, {140, 128, 112}}, {&T::pit, {36, 26, 18}},     {&T::cliffup, kCliff},
    {&T::cliffdown, kCliff},    {&T::DEADTREE, {104, 74, 44}}, {&T::plant, {84, 150, 58}},
    {&T::bush, {60, 136, 52}},  {{&T::Flower, 0}, kFlowers},  {{&T::Flower, 1}, kFlowers},
    {&T::tombstone, kStone},    {&T::statue, kStone},         {&T::ltree, kCrown},
    {&T::midtree, kCrown},      {&T::rtree, kCrown},          {&T::brick, kBrick},
    {&T::topbrikdoor, kBrick},  {&T::leftceil, kRoof},        {&T::centerceil, kRoof},
    {&T::rightceil, kRoof},     {&T::bardoor, {90, 60, 40}},  {&T::D_topwall, kDesert},
    {&T::D_btmwall, kDesert},   {&T::D_topdoor, kDesert},     {&T::steps, kEntrance},
    {&T::treesteps, kEntrance}, {&T::D_btmdoor, kEntrance},   {&T::bottombrikdoor, kEntrance},
};

// Template indices of the overworld to map colours, worked out once.
std::map<int, Color> inkTable(const OverworldTiles& t) {
    // Keyed by template index so that drawWorld needs one lookup per cell. Should two entries
    // resolve to the same index, the later one wins.
    std::map<int, Color> table;
    for (const Ink& ink : kInks) table[ink.kind.in(t).index] = ink.color;
    return table;
}
}  // namespace

// Areas run in rows of nine: slot 40 is column 4, row 4, at x 120 + 2880 = 3000 and y 3060. The
// last slot is placed by hand, since the formula would put it at 120, 6120, over the caption at
// the bottom left.
Rect MapScreen::slotRect(int slot) {
    if (slot == kSlots - 1) return {5640, 6240, kSlotSize, kSlotSize};
    return {120 + 720 * (slot % 9), 765 * (slot / 9), kSlotSize, kSlotSize};
}

// The colour table is built from the game screen's tiles right here, so those templates must be
// registered before this screen is constructed; later changes to them would not reach inks_.
MapScreen::MapScreen(Game& game)
    : Screen(game.engine(), "frmmap"), game_(game), inks_(inkTable(game.frmgame().tiles)) {
    window = {.width = kWidth, .height = kHeight, .caption = "", .back = kParchment, .titleBar = false};
    PellamIco = templates.add("PellamIco", "frmmap/PellamIco");
    // Added first because controls are painted in the order they are listed: the full-window
    // surface must lie beneath the caption, the compass and the markers.
    world_ = &add({.name = "Picture1", .kind = ControlKind::Surface, .rect = {0, 0, kWidth, kHeight}, .back = kParchment});
    add({.name = "Label1",
         .kind = ControlKind::Label,
         .rect = {240, 6180, 5200, 420},
         .caption = "Zezudododo and Surrounding Area",
         .fore = kInk,
         .transparent = true,
         .font = {.name = "MS Sans Serif", .points = 13.5, .bold = true, .italic = true}});
    Picture compass = makePicture("compass", "frmmap/compass");  // before the control: see buildStatusPanel
    add({.name = "compass", .kind = ControlKind::Image, .rect = slotRect(kSlots - 1), .picture = compass});
    // The slots follow the compass, so the marker in slot 72, which shares its rectangle, appears
    // on top of it.
    for (int n = 0; n < kSlots; ++n)
        slots_.push_back(&add({.name = "room(" + std::to_string(n) + ")", .kind = ControlKind::Image, .rect = slotRect(n)}));
    Control& close = add({.name = "Command1",
                          .kind = ControlKind::Button,
                          .rect = {2760, 6840, 1215, 255},
                          .caption = "Close",
                          .isDefault = true});
    // Only hides: the slots stay as they are until the next opening.
    close.onClick = [this] { engine().hide(*this); };
}

void MapScreen::ShowWhere(int area) {
    // A hidden screen keeps its pictures, so the previous mark has to go first. An area such as -1
    // then leaves the map with no marker.
    for (Control* slot : slots_) slot->picture = nullptr;
    if (area >= 0 && area < kSlots) slots_[area]->picture = templates.picture(PellamIco);
    drawWorld();
    engine().show(*this);
}

// Every area drawn from its layout as the game now stands.
void MapScreen::drawWorld() {
    const overworld::GameScreen& g = game_.frmgame();
    DrawSurface& d = world_->surface;
    d.clear(kParchment);
    const overworld::LayoutSwitches sw{.antigravOn = g.AntigravOn != 0};
    // Stops before slot 72, which has the compass in place of a drawn layout.
    for (int area = 0; area < kSlots - 1; ++area) {
        const overworld::AreaPlan plan = overworld::planArea(area, game_.state(), g.tiles, sw);
        const Rect slot = slotRect(area);
        const Point at{slot.x + kDrawingInset.x, slot.y + kDrawingInset.y};
        // The backdrop goes down first because cells without an ink are skipped below and must
        // show the ground.
        d.fill({at.x, at.y, 9 * kCellW, 8 * kCellH}, plan.backdrop);
        for (int c = 0; c < Grid::kCells; ++c) {
            // A cell holding the generic block tile takes the area's border template, and so the
            // colour of that border.
            const TemplateId kind = plan.cells[c] == g.tiles.block ? plan.border : plan.cells[c];
            auto ink = inks_.find(kind.index);
            if (ink == inks_.end()) continue;
            // Cell 13 is column 4, row 1: in area 0, whose drawing starts at 129, 30, it is filled
            // at 441, 118.
            d.fill({at.x + kCellW * (c % 9), at.y + kCellH * (c / 9), kCellW, kCellH}, ink->second);
        }
    }
}

}  // namespace pellam::shell

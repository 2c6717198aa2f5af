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
constexpr int kWidth = 6705, kHeight = 7215;
constexpr int kSlotSize = 750;
// One area's drawing inside its slot: 9 x 8 cells.
constexpr int kCellW = 78, kCellH = 88;
constexpr Point kDrawingInset{9, 30};
constexpr Color kParchment{226, 206, 160};
constexpr Color kInk{74, 52, 30};

// The colour a kind has on the map; kinds not listed (characters, enemies,
// items) are drawn as the ground they stand on.
struct Ink {
    TemplateId OverworldTiles::*one = nullptr;
    std::vector<TemplateId> OverworldTiles::*family = nullptr;
    Color color;
};
const Ink kInks[] = {
    {.one = &OverworldTiles::palm, .color = {46, 104, 38}},
    {.one = &OverworldTiles::pine, .color = {22, 74, 44}},
    {.one = &OverworldTiles::granite, .color = {120, 118, 124}},
    {.family = &OverworldTiles::H2o, .color = {52, 98, 196}},
    {.family = &OverworldTiles::Water_Boat, .color = {52, 98, 196}},
    {.family = &OverworldTiles::lava, .color = {226, 86, 24}},
    {.one = &OverworldTiles::wall, .color = {158, 150, 134}},
    {.one = &OverworldTiles::boulder, .color = {104, 92, 80}},
    {.one = &OverworldTiles::rock, .color = {140, 128, 112}},
    {.one = &OverworldTiles::pit, .color = {36, 26, 18}},
    {.one = &OverworldTiles::cliffup, .color = {150, 112, 64}},
    {.one = &OverworldTiles::cliffdown, .color = {150, 112, 64}},
    {.one = &OverworldTiles::DEADTREE, .color = {104, 74, 44}},
    {.one = &OverworldTiles::plant, .color = {84, 150, 58}},
    {.one = &OverworldTiles::bush, .color = {60, 136, 52}},
    {.family = &OverworldTiles::Flower, .color = {222, 120, 190}},
    {.one = &OverworldTiles::tombstone, .color = {196, 196, 200}},
    {.one = &OverworldTiles::statue, .color = {196, 196, 200}},
    {.one = &OverworldTiles::ltree, .color = {30, 92, 30}},
    {.one = &OverworldTiles::midtree, .color = {30, 92, 30}},
    {.one = &OverworldTiles::rtree, .color = {30, 92, 30}},
    {.one = &OverworldTiles::brick, .color = {168, 72, 52}},
    {.one = &OverworldTiles::topbrikdoor, .color = {168, 72, 52}},
    {.one = &OverworldTiles::leftceil, .color = {120, 48, 40}},
    {.one = &OverworldTiles::centerceil, .color = {120, 48, 40}},
    {.one = &OverworldTiles::rightceil, .color = {120, 48, 40}},
    {.one = &OverworldTiles::bardoor, .color = {90, 60, 40}},
    {.one = &OverworldTiles::D_topwall, .color = {182, 164, 120}},
    {.one = &OverworldTiles::D_btmwall, .color = {182, 164, 120}},
    {.one = &OverworldTiles::D_topdoor, .color = {182, 164, 120}},
    {.one = &OverworldTiles::cardslot, .color = {158, 150, 134}},
    {.one = &OverworldTiles::debris, .color = {104, 92, 80}},
    // Entrances stand out.
    {.one = &OverworldTiles::steps, .color = {250, 214, 80}},
    {.one = &OverworldTiles::treesteps, .color = {250, 214, 80}},
    {.one = &OverworldTiles::D_btmdoor, .color = {250, 214, 80}},
    {.one = &OverworldTiles::bottombrikdoor, .color = {250, 214, 80}},
};

// Template indices of the overworld to map colours, worked out once.
std::map<int, Color> inkTable(const OverworldTiles& t) {
    std::map<int, Color> table;
    for (const Ink& ink : kInks) {
        if (ink.one) table[(t.*ink.one).index] = ink.color;
        if (ink.family)
            for (TemplateId id : t.*ink.family) table[id.index] = ink.color;
    }
    return table;
}
}  // namespace

Rect MapScreen::slotRect(int slot) {
    if (slot == kSlots - 1) return {5640, 6240, kSlotSize, kSlotSize};
    return {120 + 720 * (slot % 9), 765 * (slot / 9), kSlotSize, kSlotSize};
}

MapScreen::MapScreen(Game& game)
    : Screen(game.engine(), "frmmap"), game_(game), inks_(inkTable(game.frmgame().tiles)) {
    window = {.width = kWidth, .height = kHeight, .caption = "", .back = kParchment, .titleBar = false};
    PellamIco = templates.add("PellamIco", "frmmap/PellamIco");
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
    for (int area = 0; area < kSlots - 1; ++area) {
        const overworld::AreaPlan plan = overworld::planArea(area, game_.state(), g.tiles, sw);
        const Rect slot = slotRect(area);
        const Point at{slot.x + kDrawingInset.x, slot.y + kDrawingInset.y};
        d.fill({at.x, at.y, 9 * kCellW, 8 * kCellH}, plan.backdrop);
        for (int c = 0; c < Grid::kCells; ++c) {
            const TemplateId kind = plan.cells[c] == g.tiles.block ? plan.border : plan.cells[c];
            auto ink = inks_.find(kind.index);
            if (ink == inks_.end()) continue;
            d.fill({at.x + kCellW * (c % 9), at.y + kCellH * (c / 9), kCellW, kCellH}, ink->second);
        }
    }
}

}  // namespace pellam::shell

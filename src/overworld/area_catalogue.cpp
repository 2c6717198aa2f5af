// The overworld's areas, one row each: which gates stand open, what lies in
// which cell, and the few placements that follow the quest. Cells count row by
// row from 0 in the top-left corner to 71 in the bottom-right; the gates are
// 4 (north), 27 (west), 35 (east) and 67 (south). Cells a row does not name
// are empty floor, or `block`, which takes the border's look.
#include "overworld/area_catalogue.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/cells.h"
#include "state/game_state.h"

namespace pellam::overworld {

namespace {

using state::GameState;

using Kind = TileRef;
using T = OverworldTiles;
constexpr Kind H2o0{&T::H2o, 0}, H2o1{&T::H2o, 1}, lava0{&T::lava, 0}, lava1{&T::lava, 1};
constexpr Kind cash0{&T::cash, 0}, cash1{&T::cash, 1}, cash2{&T::cash, 2};
constexpr Kind Flower0{&T::Flower, 0}, Flower1{&T::Flower, 1};
constexpr Kind boat0{&T::boat, 0}, boat1{&T::boat, 1}, Water_Boat0{&T::Water_Boat, 0}, Water_Boat1{&T::Water_Boat, 1};
constexpr Kind shooter0{&T::shooter, 0};

using engine::Cells;
using engine::join;
using engine::run;
using Put = engine::Put<Kind>;

// Conditional placements see the state and place on top of the plain layout.
struct Layout {
    const GameState& s;
    const OverworldTiles& tiles;
    LayoutSwitches sw;
    AreaPlan& plan;
    void put(Kind k, int cell) const { plan.cells.at(cell) = k.in(tiles); }
    void put(Kind k, std::initializer_list<int> cells) const {
        for (int c : cells) put(k, c);
    }
};

enum Gate : unsigned { N = 1, W = 2, E = 4, S = 8, All = 15, None = 0 };

struct AreaRow {
    int area;
    unsigned open = None;  // gates left open; the others take `block`
    bool grey = false;     // grey-blue backdrop
    std::vector<Put> puts;
    void (*when)(const Layout&) = nullptr;
};

// The square of 5 x 4 cells in the middle of an area (fields, ponds, blocks).
constexpr Cells kMiddle = join({run(20, 24), run(29, 33), run(38, 42), run(47, 51)});
constexpr Cells kBoulderColumns = {12, 21, 30, 39, 48, 57, 14, 23, 32, 41, 50, 59};
constexpr Cells kFlowerRows0 = join({run(20, 24), run(38, 42)});
constexpr Cells kFlowerRows1 = join({run(29, 33), run(47, 51)});

// The cells inside the ring whose index has the given parity.
constexpr Cells innerCells(int parity) {
    Cells c;
    for (int cell = 10; cell <= 61; ++cell)
        if (cell % 9 != 0 && cell % 9 != 8 && cell % 2 == parity) c.add(cell);
    return c;
}

// Areas -6 to 38.
const std::vector<AreaRow>& firstAreas() {
    static const std::vector<AreaRow> rows = {
        {.area = -6, .open = S,  // the wizard's island: water but a path
         .puts = {{H2o0, run(0, 71)},
                  {&T::img, {21, 22, 23, 30, 32, 39, 40, 41, 49, 58, 67}},
                  {&T::Cryptmag, {31}}}},
        {.area = 0, .open = E | S,  // the start: the church and its graves
         .puts = {{&T::block, {31, 40, 49}},
                  {cash0, {15}},
                  {&T::tombstone, {20, 47}},
                  {&T::sign, {24}},
                  {&T::steps, {41}}}},
        {.area = 1, .open = W | S,  // the hero's house
         .puts = {{&T::block, {61}},
                  {&T::steps, {16}},
                  {&T::sign, {33}},
                  {&T::scout, {20, 40, 47, 51}},
                  {&T::granite, {15, 23}}}},
        {.area = 2, .open = E | S,  // Shadow's cave by the sea
         .puts = {{&T::block, {10, 55}}, {&T::steps, {28}}, {&T::rock, {29}}, {&T::boulder, {51}}}},
        {.area = 3, .open = W | E | S,
         .puts = {{&T::block, {10, 16}}, {shooter0, {31, 49}}, {&T::granite, {29, 33}}}},
        {.area = 4, .open = W | E | S,  // the karaoke bar
         .puts = {{&T::block, {10, 16, 55}}, {&T::steps, {22}}, {&T::sign, {60}}, {&T::granite, {47, 51}}}},
        {.area = 5, .open = W | E | S,  // Jack's boat on the beach
         .puts = {{shooter0, {14, 55}}, {Flower0, {20, 51}}, {&T::block, {23, 40, 48, 56}}},
         .when =
             [](const Layout& l) {
                 if (l.s.BoatInWater == 0) {
                     l.put(boat0, 15);
                     l.put(boat1, 16);
                 }
                 if (l.s.BoatInWater == 1) {
                     l.put(Water_Boat0, 6);
                     l.put(Water_Boat1, 7);
                 }
             }},
        {.area = 6, .open = W | E | S, .puts = {{&T::block, {40}}, {shooter0, {20, 24, 47, 51}}}},
        {.area = 7, .open = W | E | S,
         .puts = {{&T::block, {10, 16, 55, 61}}, {shooter0, {29, 33, 49}}}},
        {.area = 8, .open = W | S,  // Jack's house
         .puts = {{&T::leftceil, {14}},
                  {&T::centerceil, {15}},
                  {&T::rightceil, {16}},
                  {&T::brick, {23, 25, 32, 34}},
                  {&T::topbrikdoor, {24}},
                  {&T::bottombrikdoor, {33}},
                  {cash2, {13}},
                  {&T::rock, {19}},
                  {Flower0, {47}}}},
        {.area = 9, .open = N | E | S,  // steps that lead nowhere
         .puts = {{&T::steps, {10}}, {&T::sign, {49}}, {&T::rock, {29, 51, 55}}, {Flower0, {24}}},
         .when =
             [](const Layout& l) {
                 if (l.s.DefeatedAngler == 1 && l.s.HasWimbley == 0) l.put(&T::oldman, 24);
             }},
        {.area = 10, .open = All,  // the town square; the town hall is cloaked
         .puts = {{&T::boulder, {21, 22, 23, 30, 32, 41, 48, 49, 50}}, {Flower0, {29, 42}}},
         .when =
             [](const Layout& l) {
                 if (l.s.HasAx == 0 && l.s.DefeatedBootleg == 1) l.put(&T::oldman, 10);
                 if (l.s.PunkLetThrough == 0) l.put(&T::punk, 67);
                 if (l.s.HasPlasma == 1) {
                     l.put(&T::steps, 31);
                     l.plan.plasmaHint = l.s.HasAx != 1;
                 }
             }},
        {.area = 11, .open = All,  // the pond
         .puts = {{H2o0, kMiddle}, {&T::sign, {55}}}},
        {.area = 12, .open = All,  // two ledges
         .puts = {{&T::cliffdown, run(19, 25)}, {&T::cliffup, run(37, 43)}}},
        {.area = 13, .open = N | W | E,  // the casino
         .puts = {{&T::steps, {51}},
                  {&T::gordon, {43}},
                  {&T::wall, {24, 25, 32, 33}},
                  {&T::cliffdown, {37, 38}},
                  {&T::block, {10, 61}}}},
        {.area = 14, .open = All,  // the flower bed
         .puts = {{Flower0, kFlowerRows0}, {Flower1, kFlowerRows1}}},
        {.area = 15, .open = All,
         .puts = {{&T::pit, run(38, 42)}, {&T::block, {10, 55, 61}}},
         .when =
             [](const Layout& l) {
                 if (l.s.DefeatedPolyquine == 0 && l.s.HasSatchel == 0 && l.s.HasAx == 1) l.put(&T::oldman, 16);
             }},
        {.area = 16, .open = All,  // the weapons shop in the pines
         .puts = {{&T::steps, {40}},
                  {&T::sign, {31}},
                  {&T::boulder, {57}},
                  {&T::pine, {21, 22, 24, 30, 33, 39, 42, 48, 49, 50, 51}}}},
        {.area = 17, .open = N | W | S,
         .puts = {{&T::block, join({run(20, 24), run(29, 32), run(38, 42), run(47, 51)})}},
         .when =
             [](const Layout& l) {
                 if (l.s.HasShoes == 0 && l.s.DefeatedPolyquine == 1) l.put(&T::oldman, 33);
             }},
        {.area = 18, .open = N | E,  // Wimbley's house, its yard behind two boulders
         .puts = {{&T::block, {22, 23, 24, 25, 31, 42, 43, 50}},
                  {&T::steps, {32}},
                  {&T::baby, {28}},
                  {&T::boulder, {34, 40}}}},
        {.area = 19, .open = All,  // the founders' statues
         .puts = {{&T::block, {10, 16, 55, 61}}, {&T::statue, {12, 14}}, {&T::Leonard, {43}}},
         .when = [](const Layout& l) { l.put(l.s.Timer2Solved == 1 ? Kind(&T::steps) : Kind(&T::boulder), 40); }},
        {.area = 20, .open = All,
         .puts = {{&T::block, {10, 16, 55, 61}}, {&T::scout, {21, 23, 39, 41}}, {&T::boulder, {40}}}},
        {.area = 21, .open = N | W | S, .puts = {{&T::plant, kMiddle}}},
        {.area = 22, .open = None,  // shut on every side
         .puts = {{&T::block, {20, 24, 38, 42}}, {&T::DEADTREE, {60}}}},
        {.area = 23, .open = N | S,
         .puts = {{&T::heart, {15, 16}},
                  {cash2, {55, 56}},
                  {&T::cliffdown, {33, 34}},
                  {&T::cliffup, {37, 38}}},
         .when =
             [](const Layout& l) {
                 if (l.s.DefeatedSnakskule == 1 && l.s.HasTorch == 0) l.put(&T::oldman, 28);
             }},
        {.area = 24, .open = N | E,  // the serpent's cave
         .puts = {{&T::pit, {32, 50}}, {&T::sign, {38}}},
         .when =
             [](const Layout& l) { l.put(l.s.DefeatedSerpant == 1 ? Kind(&T::debris) : Kind(&T::steps), 15); }},
        {.area = 25, .open = All, .puts = {{&T::boulder, kBoulderColumns}}},
        {.area = 26, .open = N | W | S, .puts = {{&T::plant, kMiddle}}},
        {.area = 27, .open = E | S, .puts = {{&T::plant, kMiddle}}},
        {.area = 28, .open = N | W,  // the traveler's shop
         .puts = {{&T::steps, {34}}, {&T::sign, {32}}, {&T::boulder, {24, 25, 33, 42}}}},
        {.area = 29, .open = N | E,  // Chickpea
         .puts = {{&T::chick, {58}}, {&T::bush, {55}}, {&T::boulder, {20, 24, 47, 51}}}},
        {.area = 30, .open = N | W | E,  // a heart in a pocket behind boulders
         .puts = {{&T::block, {47, 51, 56, 60}}, {&T::heart, {58}}, {&T::boulder, {48, 49, 50}}}},
        {.area = 31, .open = W | E,  // the great tree
         .puts = {{&T::ltree, {0}}, {&T::midtree, run(1, 7)}, {&T::rtree, {8}}},
         .when =
             [](const Layout& l) {
                 if (l.s.Timer3Solved == 0) l.put(&T::scout, {22, 48, 50});
                 if (l.s.Timer3Solved == 1)
                     l.put(l.s.DefeatedSnakskule == 1 ? Kind(&T::debris) : Kind(&T::treesteps), 4);
                 if (l.s.DefeatedSnakskule == 1 && l.s.HasEarthAmulet == 0) l.put(&T::jelly, 51);
             }},
        {.area = 32, .open = All, .puts = {{&T::block, {10, 16, 55, 61}}, {&T::granite, {40}}}},
        {.area = 33, .open = W,  // the rabbit tunnel's west end
         .puts = {{&T::steps, {43}}, {&T::sign, {34}}, {cash0, {24, 51}}, {&T::wall, {13, 58}}}},
        {.area = 34, .open = N | E | S,  // Polyquine's lair
         .puts = {{&T::DEADTREE, {42, 43}}, {&T::boulder, kBoulderColumns}, {&T::sign, {24}}},
         .when = [](const Layout& l) {
             l.put(l.s.DefeatedPolyquine == 1 ? Kind(&T::debris) : Kind(&T::steps), 51);
         }},
        {.area = 35, .open = N | W,  // the bug world among lava and granite
         .puts = {{&T::steps, {50}},
                  {&T::sign, {31}},
                  {lava0, {21, 48}},
                  {&T::granite, {14, 32, 33, 40, 41, 42, 49, 58}}},
         .when =
             [](const Layout& l) {
                 if (l.s.PolyLairFlag == 0) l.put(&T::boulder, 28);
                 if (l.s.DefeatedPolyquine == 1 && l.s.HasSatchel == 1) l.put(&T::sicko, 59);
             }},
        {.area = 36, .open = N | E | S, .puts = {{&T::granite, kMiddle}}},
        {.area = 37, .open = N | W | E,  // the lava field
         .puts = {{lava0, {20, 38, 42, 60}}, {lava1, {10, 16, 24, 40, 55, 56, 61}}, {&T::sign, {22}}},
         .when =
             [](const Layout& l) {
                 if (l.s.HasRing == 0 && l.s.DefeatedBootleg == 0 && l.s.HasAx == 0) l.put(&T::oldman, 12);
             }},
        {.area = 38, .open = W | S, .grey = true,  // the tower behind boulders
         .puts = {{&T::steps, {10}},
                  {&T::boulder, join({run(19, 23), {32, 37, 38, 39, 41, 48, 50, 57, 59}})}}},
    };
    return rows;
}

// Areas 39 to 72.
const std::vector<AreaRow>& room2Areas() {
    static const std::vector<AreaRow> rows = {
        {.area = 39, .open = E,  // the cult temple behind thorns
         .puts = {{&T::bush, {21, 23, 25, 38, 40, 42}}, {&T::plant, {46, 47, 56}}, {&T::sign, {61}}},
         .when = [](const Layout& l) { l.put(l.s.DefeatedZaph == 1 ? Kind(&T::debris) : Kind(&T::steps), 55); }},
        {.area = 40, .open = E,  // the card slot in the west gate
         .puts = {{&T::granite, join({run(0, 8), run(63, 71)})},
                  {&T::cliffdown, run(10, 16)},
                  {&T::cliffup, run(55, 61)},
                  {shooter0, {19, 25, 46, 52}}},
         .when =
             [](const Layout& l) {
                 l.put(l.s.CardSlotOpened == 1 ? Kind(&T::img) : Kind(&T::cardslot), kWestGate);
             }},
        {.area = 41, .open = N | W | S,
         .puts = {{H2o0, {30, 31, 39, 40}}, {&T::block, {10, 16, 55, 61}}},
         .when =
             [](const Layout& l) {
                 if (l.s.DefeatedSerpant == 1 && l.s.HasHook == 0) l.put(&T::oldman, 42);
             }},
        {.area = 42, .open = E | S,  // the pine maze; a card caught in the top row
         .puts = {{&T::pine, {12, 16, 19, 21, 23, 32, 33, 38, 39, 42, 48, 49, 51, 55, 61}}},
         .when =
             [](const Layout& l) {
                 l.put(l.s.TreeCardTaken != 0 ? Kind(&T::pine) : Kind(&T::IDCardTree), 1);
                 if (l.s.HasFakeID == 0 && l.s.TreeCardTaken == 1) l.put(&T::IDCard, 10);
             }},
        {.area = 43, .open = N | W | S, .puts = {{&T::scott, {55}}, {&T::boulder, kBoulderColumns}}},
        {.area = 44, .open = S,  // the PC lab across the water
         .puts = {{&T::steps, {19}},
                  {H2o1, join({run(28, 32), {34}, run(39, 43)})},
                  {&T::rock, {33, 51}},
                  {&T::brindo, {37}}}},
        {.area = 45, .open = N | S,
         .puts = {{Flower0, kFlowerRows0}, {Flower1, kFlowerRows1}, {&T::scout, {37, 43}}}},
        {.area = 46, .open = None,  // an empty field, its south gate blocked
         .puts = {{&T::boulder, {kSouthGate}}}},
        {.area = 47, .open = N | E | S, .grey = true,  // dead woods and the pig
         .puts = {{&T::DEADTREE, {20, 22, 24, 38, 40, 42}}, {&T::piggut, {28}}}},
        {.area = 48, .open = W | E | S,  // the rabbit tunnel's east end
         .puts = {{&T::steps, {20}},
                  {H2o0, join({{14, 15, 16, 23, 24, 25, 32, 39, 41}, run(46, 50), {55, 56, 57}})},
                  {&T::boulder, {40}},
                  {&T::rock, {31}}}},
        {.area = 49, .open = W | E | S,
         .puts = {{&T::block, kMiddle}},
         .when =
             [](const Layout& l) {
                 if (!l.sw.antigravOn) l.put(&T::block, kSouthGate);
             }},
        {.area = 50, .open = None,  // a maze of walls only bombs get through
         .puts = {{&T::wall, join({innerCells(0), innerCells(1), {kNorthGate, kWestGate}})}, {&T::img, {28}}}},
        {.area = 51, .open = N | E | S, .puts = {{&T::boulder, {kWestGate}}, {&T::scout, {55, 61}}}},
        {.area = 52, .open = N | W | S,  // boulders that move aside
         .puts = {{&T::boulder, kBoulderColumns}, {cash2, {15, 16, 24, 25, 33, 34, 42, 43, 51, 52, 60, 61}}}},
        {.area = 53, .open = N,
         .puts = {{&T::DEADTREE, {kSouthGate}},
                  {&T::boulder, {29, 51}},
                  {lava0, {31}},
                  {&T::wall, {33}},
                  {&T::rock, {46, 48, 50, 52}},
                  {cash2, {47}}}},
        {.area = 54, .open = N | E | S,
         .puts = {{Flower0, kFlowerRows0}, {Flower1, kFlowerRows1}, {&T::scout, {57, 59}}}},
        {.area = 55, .open = W | E | S, .grey = true,  // Bootleg's camp before the white house
         .puts = {{&T::boulder, {kNorthGate}},
                  {&T::steps, {13}},
                  {&T::boulder, {12, 14, 19, 21, 23, 25, 28, 34, 37, 43}}},
         .when =
             [](const Layout& l) {
                 if (l.s.DefeatedBootleg == 0) l.put(&T::bootleg, 22);
                 if (l.s.DefeatedBootleg == 1) l.put(&T::boulder, kSouthGate);
             }},
        {.area = 56, .open = All, .grey = true,  // Vevadozo's grave
         .puts = {{&T::block, {10, 16, 55, 61}}, {&T::tombstone, {31}}}},
        {.area = 57, .open = N | W | S, .grey = true,  // a maze of pines
         .puts = {{&T::block, {11, 15, 20, 22, 31, 32, 33, 37, 38, 42, 49, 51, 56}}}},
        {.area = 58, .open = None,  // Quillon's hideout, entered from the sky
         .puts = {{&T::quillon, {31}}, {&T::block, {20, 24, 46, 52}}}},
        {.area = 59, .open = S, .grey = true,  // Shadow's house across the water
         .puts = {{&T::steps, {13}}, {H2o1, run(27, 35)}, {&T::pit, {48, 50, 57, 59}}, {&T::sign, {40}}}},
        {.area = 60, .open = N | E,  // the rare spider's rocks
         .puts = {{&T::block, {10, 16, 46, 55}}},
         .when =
             [](const Layout& l) {
                 if (l.s.HasSpider == 0) l.put(&T::spider, 21);
             }},
        {.area = 61, .open = All,  // a stream with two rocks
         .puts = {{H2o0, {14, 23, 41}}, {H2o1, {32, 50, 59}}, {&T::rock, {38, 42}}}},
        {.area = 62, .open = W | S,
         .puts = {{&T::DEADTREE, {kNorthGate}}, {cash1, {12, 14, 19, 31, 37}}}},
        {.area = 63, .open = N | E, .grey = true,  // the heart in the rocks, the dead tree south
         .puts = {{&T::DEADTREE, {kSouthGate}},
                  {&T::block, {10, 11, 12, 14, 15, 16, 19, 20, 21, 23, 24, 25, 27, 28, 29,
                               37, 38, 40, 46, 47, 51, 52, 55, 56, 60, 61}},
                  {&T::boulder, {48, 49, 50}},
                  {&T::heart, {58}}},
         .when =
             [](const Layout& l) {
                 const GameState& s = l.s;
                 if ((s.HasWimbley == 0 && s.DefeatedZaph == 1 && s.DefeatedAngler == 0) ||
                     (s.HasWimbley == 1 && s.DefeatedAngler == 1))
                     l.put(&T::oldman, 33);
             }},
        {.area = 64, .open = N | W | E, .grey = true, .puts = {{&T::DEADTREE, {20, 22, 24, 38, 40, 42}}}},
        {.area = 65, .open = N | W | E,  // the burnt brick house
         .puts = {{&T::leftceil, {30}},
                  {&T::centerceil, {31}},
                  {&T::rightceil, {32}},
                  {&T::brick, {39, 41, 48, 50}},
                  {&T::topbrikdoor, {40}}},
         .when =
             [](const Layout& l) {
                 l.put(l.s.DefeatedSerpant == 1 ? Kind(&T::bottombrikdoor) : Kind(&T::bardoor), 49);
             }},
        {.area = 66, .open = N | W | E,  // a checkerboard of coins and rocks
         .puts = {{cash1, innerCells(0)}, {&T::rock, innerCells(1)}}},
        {.area = 67, .open = W | E,  // the lost desert's gatehouse
         .puts = {{&T::D_topwall, {1, 2, 4}},
                  {&T::D_topdoor, {3}},
                  {&T::D_btmwall, {10, 11, 13}},
                  {&T::D_btmdoor, {12}},
                  {&T::plant, {20, 21}},
                  {&T::pit, {30, 31, 32}}}},
        {.area = 68, .open = N | W, .grey = true, .puts = {{&T::granite, kMiddle}}},
        {.area = 69, .open = E, .grey = true,  // lava
         .puts = {{lava0, {15, 33, 51}},
                  {lava1, {24, 42, 60}},
                  {&T::block, join({run(21, 23), run(30, 32), run(39, 41), run(48, 50)})}}},
        {.area = 70, .open = N | W, .grey = true,  // the graveyard
         .puts = {{&T::tombstone, {20, 22, 24, 47, 49, 51}}, {&T::block, {10, 16}}}},
        {.area = 71, .open = N,  // the south-east shop
         .puts = {{&T::steps, {10}}, {&T::sign, {19}}, {&T::scout, {33}}, {&T::block, {55, 61}}}},
        {.area = 72, .open = N, .grey = true,  // Angler's fortress below the ledges
         .puts = {{&T::cliffup, join({run(10, 16), run(37, 43)})}, {&T::plant, {29, 30, 32, 33}}},
         .when =
             [](const Layout& l) { l.put(l.s.DefeatedAngler == 1 ? Kind(&T::debris) : Kind(&T::steps), 49); }},
    };
    return rows;
}

const AreaRow* findRow(const std::vector<AreaRow>& rows, int area) {
    auto it = std::find_if(rows.begin(), rows.end(), [area](const AreaRow& r) { return r.area == area; });
    return it == rows.end() ? nullptr : &*it;
}

// The ring of every area except its gates.
constexpr int kRing[] = {0,  1,  2,  3,  5,  6,  7,  8,  9,  17, 18, 26, 36, 44,
                         45, 53, 54, 62, 63, 64, 65, 66, 68, 69, 70, 71};

bool isGraniteArea(int area) {
    return area > 71 || area == 60 || area == 63 || area == 64 || area == 66 || area == 69 || area == 70;
}

// The frame: the border kind of the area's number, the ring, and the north
// gate of the top row and the south gate of the bottom row closed.
void FrameArea(AreaPlan& plan, const OverworldTiles& t) {
    const int area = plan.area;
    plan.backdrop = kDarkGreen;
    plan.cells.fill(t.img);
    // Later tests override earlier ones; areas below 36 start with palms.
    plan.border = t.palm;
    if (area < 0) plan.border = t.H2o[0];
    if (area == 16 || area == 17 || area == 18) plan.border = t.pine;
    if (area > 35) plan.border = t.pine;
    if (isGraniteArea(area)) plan.border = t.granite;
    if (area < 9) plan.cells[kNorthGate] = t.block;
    if (area > 62) plan.cells[kSouthGate] = t.block;
    for (int c : kRing) plan.cells[c] = t.block;
}

void applyRow(const AreaRow& row, const Layout& l) {
    if (row.grey) l.plan.backdrop = kGreyBlue;
    constexpr std::pair<Gate, int> kGates[] = {{N, kNorthGate}, {W, kWestGate}, {E, kEastGate}, {S, kSouthGate}};
    for (auto [gate, cell] : kGates)
        if (!(row.open & gate)) l.put(&T::block, cell);
    for (const Put& p : row.puts)
        for (int c : p.cells) l.put(p.kind, c);
    if (row.when) row.when(l);
}

// The second half of the catalogue, areas 39 and above.
bool room2(const Layout& l) {
    const AreaRow* row = findRow(room2Areas(), l.plan.area);
    if (row) applyRow(*row, l);
    return row != nullptr;
}

bool placeArea(const Layout& l) {
    if (const AreaRow* row = findRow(firstAreas(), l.plan.area)) {
        applyRow(*row, l);
        return true;
    }
    return room2(l);
}

// What every layout does after the area's own placements.
void finishArea(const Layout& l) {
    const int area = l.plan.area;
    if (area > 1 && area < 7)
        for (int c = 0; c <= 8; ++c) l.put(H2o0, c);
    if (area == 5 && l.s.BoatInWater == 1) {
        l.put(Water_Boat0, 6);
        l.put(Water_Boat1, 7);
    }
    if (area == 3 && l.s.ShadowPathOpen == 1) l.put(&T::img, kNorthGate);
}

}  // namespace

AreaPlan planArea(int area, const GameState& s, const OverworldTiles& t, LayoutSwitches sw) {
    AreaPlan plan;
    plan.area = area;
    FrameArea(plan, t);
    const Layout l{s, t, sw, plan};
    placeArea(l);
    finishArea(l);
    return plan;
}

bool hasAreaData(int area) {
    return findRow(firstAreas(), area) != nullptr || findRow(room2Areas(), area) != nullptr;
}

}  // namespace pellam::overworld

// The overworld's areas: the frame and gates of every layout, the layouts'
// conditions, and the laying out on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "overworld/area_catalogue.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"
#include "overworld_fixture.h"

using namespace pellam;
using overworld::AreaPlan;
using overworld::planArea;

namespace {
// Checks what an area contains apart from how it reaches the screen. The first tests use Plans,
// which calls planArea() on a game state and reads the cells, border and backdrop it returns; each
// call works from s as it stands, so a test sets its flags and then plans again. The later tests
// use Layouts, a whole game whose room() puts an area on the grid, and look at the counts,
// messages, tooltip and hero. Both number cells by rows of nine, 0 to 71. In Plans, set must stay
// declared before t, which is built from it.
struct Plans : ::testing::Test {
    engine::TemplateSet set;
    overworld::OverworldTiles t{set};
    state::GameState s;
    AreaPlan plan(int area, overworld::LayoutSwitches sw = {}) { return planArea(area, s, t, sw); }
};

// The middles of the four sides: 4 north, 27 west, 35 east, 67 south. A gate is open when its cell
// holds t.img, the empty floor.
bool isGate(int cell) { return cell == 4 || cell == 27 || cell == 35 || cell == 67; }
// Rows 0 and 7 are cells 0 to 8 and 63 to 71; remainders 0 and 8 are the outer columns, so 17 is
// on the ring and 16 is not. Gates count as ring cells, and a caller that wants only the solid
// ones must exclude them.
bool isRing(int cell) { return cell < 9 || cell > 62 || cell % 9 == 0 || cell % 9 == 8; }
}  // namespace

TEST_F(Plans, EveryAreaHasDataAndNoOtherNumberDoes) {
    for (int area = -6; area <= 72; ++area) EXPECT_EQ(overworld::hasAreaData(area), area >= 0 || area == -6) << area;
    for (int area : {-7, -5, -1, 73, 80, 32767, -32768}) EXPECT_FALSE(overworld::hasAreaData(area)) << area;
}

// The ring is solid but for the gates, and the map's outer edge never opens.
TEST_F(Plans, TheRingIsSolidAndTheWorldsEdgeIsClosed) {
    for (int area = -6; area <= 72; ++area) {
        const AreaPlan p = plan(area);
        for (int c = 0; c < 72; ++c) {
            if (isRing(c) && !isGate(c)) {
                EXPECT_NE(p.cells[c], t.img) << "area " << area << " cell " << c;
            }
        }
        // Area -6 lies off the map, yet area < 9 below would count it with the northern row.
        if (area < 0) continue;
        // An entry is true only if the area lies on that edge and its gate there is floor. A
        // corner is checked twice: area 8 at cells 4 and 35. This holds for a fresh state;
        // ShadowPathOpen does open cell 4 of area 3.
        const bool closed[] = {area % 9 == 0 && p.cells[27] == t.img, area % 9 == 8 && p.cells[35] == t.img,
                               area < 9 && p.cells[4] == t.img, area > 62 && p.cells[67] == t.img};
        for (bool open : closed) EXPECT_FALSE(open) << "an edge of the world opens in area " << area;
    }
}

// Two neighbours agree about the gate between them, except where the
// catalogue leads the hero onto something he is drawn over on arrival.
TEST_F(Plans, GatesBetweenNeighboursAgree) {
    // Each entry names the open side of a mismatched pair. Only mismatches absent from this list
    // fail; an entry whose gates come to agree goes unnoticed.
    const std::set<std::string> kOnPurpose = {
        "39 east",   // area 40's card slot, opened with the fake ID from the other side
        "41 south",  // area 50's wall maze, entered over its north wall
        "49 east",   // area 50's wall maze, entered over its west wall
        "19 north",  // the punk stands in area 10's south gate until he lets the hero through
        "37 north",  // up into area 28 over its south border, a way in but not out
    };
    std::set<std::string> found;
    auto side = [&](int area, const char* where) { found.insert(std::to_string(area) + " " + where); };
    for (int area = 0; area < 72; ++area) {
        const AreaPlan a = plan(area);
        if (area % 9 != 8) {
            const AreaPlan b = plan(area + 1);
            // The gates disagree when exactly one is floor, and that one is recorded. With area 39
            // open at 35 and area 40's card slot at 27, the entry is "39 east".
            if ((a.cells[35] == t.img) != (b.cells[27] == t.img)) side(a.cells[35] == t.img ? area : area + 1,
                                                                       a.cells[35] == t.img ? "east" : "west");
        }
        if (area < 63) {
            const AreaPlan b = plan(area + 9);
            if ((a.cells[67] == t.img) != (b.cells[4] == t.img)) side(a.cells[67] == t.img ? area : area + 9,
                                                                      a.cells[67] == t.img ? "south" : "north");
        }
    }
    for (const auto& f : found) EXPECT_TRUE(kOnPurpose.count(f)) << "gate of area " << f << " leads to a closed gate";
}

TEST_F(Plans, BorderAndBackdropFollowTheAreaNumber) {
    struct Case {
        int area;
        engine::TemplateId overworld::OverworldTiles::*border;
        bool grey;
    };
    // The border does not change in simple rising ranges: 17 is pine, 35 palm and 36 pine again.
    // Area 80 has no data and still gets a border.
    const Case kCases[] = {
        {0, &overworld::OverworldTiles::palm, false},   {17, &overworld::OverworldTiles::pine, false},
        {35, &overworld::OverworldTiles::palm, false},  {36, &overworld::OverworldTiles::pine, false},
        {38, &overworld::OverworldTiles::pine, true},   {60, &overworld::OverworldTiles::granite, false},
        {63, &overworld::OverworldTiles::granite, true}, {72, &overworld::OverworldTiles::granite, true},
        {80, &overworld::OverworldTiles::granite, false},
    };
    for (const Case& c : kCases) {
        const AreaPlan p = plan(c.area);
        EXPECT_EQ(p.border, t.*c.border) << c.area;
        EXPECT_EQ(p.backdrop == overworld::kGreyBlue, c.grey) << c.area;
    }
    EXPECT_EQ(plan(-6).border, t.H2o[0]);
    // Area -3 has no data, so the water border depends on the number alone.
    EXPECT_EQ(plan(-3).border, t.H2o[0]);
}

TEST_F(Plans, AnAreaWithoutDataIsJustItsFrame) {
    for (int area : {80, -3, 73}) {
        const AreaPlan p = plan(area);
        for (int c = 0; c < 72; ++c) {
            // The bare frame closes only the north gate below area 9 and the south gate above 62.
            // Area 80 is in the last column, yet its east gate, 35, is expected open.
            const bool closedGate = (c == 4 && area < 9) || (c == 67 && area > 62);
            EXPECT_EQ(p.cells[c] == t.block, isRing(c) && (!isGate(c) || closedGate)) << "area " << area << " cell " << c;
        }
    }
}

TEST_F(Plans, TheNorthernShoreAndTheShadowPath) {
    for (int area = 2; area <= 6; ++area)
        for (int c = 0; c <= 8; ++c) EXPECT_EQ(plan(area).cells[c], t.H2o[0]) << area;
    EXPECT_EQ(plan(3).cells[4], t.H2o[0]);
    s.ShadowPathOpen = 1;
    EXPECT_EQ(plan(3).cells[4], t.img);
    EXPECT_EQ(plan(3).cells[5], t.H2o[0]);
}

TEST_F(Plans, TheCheckerboardOfArea66) {
    const AreaPlan p = plan(66);
    for (int c = 0; c < 72; ++c) {
        if (isRing(c)) continue;
        // A row has nine cells, an odd number, so parity alternates downwards as well as across:
        // 10 is cash, 11 and 19 are rock, 20 is cash.
        EXPECT_EQ(p.cells[c], c % 2 == 0 ? t.cash[1] : t.rock) << c;
    }
    for (int gate : {4, 27, 35}) EXPECT_EQ(p.cells[gate], t.img) << gate;
}

// Conditional placements, one case per condition that decides a cell.
TEST_F(Plans, PlacementsFollowTheQuest) {
    using G = state::GameState;
    using K = engine::TemplateId overworld::OverworldTiles::*;
    // The flags and the expected kind are pointers to members, so the table can name fields that
    // the loop then applies to the fixture's own s and t.
    struct Case {
        int area, cell;
        std::vector<std::pair<state::Value G::*, state::Value>> set;
        K kind;
    };
    using OT = overworld::OverworldTiles;
    // Cases with two flags fix which one wins. In area 31 DefeatedSnakskule overrides Timer3Solved
    // at cell 4; in area 63 DefeatedAngler removes the old man that DefeatedZaph brings, but not
    // while HasWimbley is set.
    const std::vector<Case> kCases = {
        {9, 24, {{&G::DefeatedAngler, 1}}, &OT::oldman},
        {10, 67, {}, &OT::punk},
        {10, 67, {{&G::PunkLetThrough, 1}}, &OT::img},
        {10, 10, {{&G::DefeatedBootleg, 1}}, &OT::oldman},
        {10, 31, {}, &OT::img},
        {10, 31, {{&G::HasPlasma, 1}}, &OT::steps},
        {19, 40, {}, &OT::boulder},
        {19, 40, {{&G::Timer2Solved, 1}}, &OT::steps},
        {24, 15, {}, &OT::steps},
        {24, 15, {{&G::DefeatedSerpant, 1}}, &OT::debris},
        {31, 4, {}, &OT::midtree},
        {31, 4, {{&G::Timer3Solved, 1}}, &OT::treesteps},
        {31, 4, {{&G::Timer3Solved, 1}, {&G::DefeatedSnakskule, 1}}, &OT::debris},
        {31, 51, {{&G::DefeatedSnakskule, 1}}, &OT::jelly},
        {31, 22, {{&G::Timer3Solved, 1}}, &OT::img},
        {35, 28, {}, &OT::boulder},
        {35, 28, {{&G::PolyLairFlag, 1}}, &OT::img},
        {35, 59, {{&G::DefeatedPolyquine, 1}, {&G::HasSatchel, 1}}, &OT::sicko},
        {40, 27, {}, &OT::cardslot},
        {40, 27, {{&G::CardSlotOpened, 1}}, &OT::img},
        {42, 1, {}, &OT::IDCardTree},
        {42, 1, {{&G::TreeCardTaken, 2}}, &OT::pine},
        {42, 10, {{&G::TreeCardTaken, 1}}, &OT::IDCard},
        {42, 10, {{&G::TreeCardTaken, 1}, {&G::HasFakeID, 1}}, &OT::img},
        {55, 22, {}, &OT::bootleg},
        {55, 67, {}, &OT::img},
        {55, 67, {{&G::DefeatedBootleg, 1}}, &OT::boulder},
        {60, 21, {}, &OT::spider},
        {60, 21, {{&G::HasSpider, 1}}, &OT::img},
        {63, 33, {{&G::DefeatedZaph, 1}}, &OT::oldman},
        {63, 33, {{&G::DefeatedZaph, 1}, {&G::DefeatedAngler, 1}}, &OT::img},
        {63, 33, {{&G::HasWimbley, 1}, {&G::DefeatedAngler, 1}}, &OT::oldman},
        {65, 49, {}, &OT::bardoor},
        {65, 49, {{&G::DefeatedSerpant, 1}}, &OT::bottombrikdoor},
        {72, 49, {}, &OT::steps},
        {72, 49, {{&G::DefeatedAngler, 1}}, &OT::debris},
    };
    for (const Case& c : kCases) {
        // Without this reset the flags of earlier cases would pile up and decide later ones.
        s = {};
        for (auto [flag, value] : c.set) s.*flag = value;
        EXPECT_EQ(plan(c.area).cells[c.cell], t.*c.kind) << "area " << c.area << " cell " << c.cell;
    }
    s = {};
    EXPECT_EQ(plan(49).cells[67], t.block);
    // The antigrav is a layout switch and not part of GameState, so it is passed to the plan
    // separately.
    EXPECT_EQ(plan(49, {.antigravOn = true}).cells[67], t.img);
    s.BoatInWater = 1;
    const AreaPlan boat = plan(5);
    // The boat replaces the shore's water at 6, and the cell below it, 15, is floor.
    EXPECT_EQ(boat.cells[6], t.Water_Boat[0]);
    EXPECT_EQ(boat.cells[15], t.img);
}

// ---- On the screen ----

namespace {
struct Layouts : test::OnTheOverworld {
    // Reading the transcript empties it, so a test starts without the lines left by the new game.
    Layouts() { rec.lines(); }
    // room() lays out from these two fields, so both must be set before it runs.
    void warp(int area, int cell) {
        g.AreaNumber = static_cast<std::int16_t>(area);
        g.PlayerCell = static_cast<std::int16_t>(cell);
        g.room();
    }
    // Counts the plasma messages since the last reading and empties the transcript, which is why a
    // second visit gives 1 and not 2.
    int messages() {
        auto lines = rec.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("message \"Pellam says\" \"The plasma photon", 0) == 0;
        }));
    }
};
}  // namespace

TEST_F(Layouts, EnemiesAreCountedAndBulletsForgotten) {
    struct Case {
        int area, scouts, shooters;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 4, 0}, Case{31, 3, 0}, Case{6, 0, 4}, Case{40, 0, 4}}) {
        // Set again for each area, so that the zero below can only come from room().
        g.BulletCount = 7;
        warp(c.area, 40);
        EXPECT_EQ(g.ScoutCount, c.scouts) << c.area;
        EXPECT_EQ(g.ShooterCount, c.shooters) << c.area;
        EXPECT_EQ(g.BulletCount, 0);
    }
    // Area 31 had three scouts above; once the timer is solved the same layout has none.
    s.Timer3Solved = 1;
    warp(31, 40);
    EXPECT_EQ(g.ScoutCount, 0);
}

TEST_F(Layouts, Area10SpeaksOfThePlasmaUntilTheHeroHasTheAx) {
    s.HasPlasma = 1;
    warp(10, 40);
    EXPECT_EQ(messages(), 1);
    warp(10, 40);
    EXPECT_EQ(messages(), 1);
    s.HasAx = 1;
    warp(10, 40);
    EXPECT_EQ(messages(), 0);
    // The ax silences the message but leaves the stair in place.
    EXPECT_TRUE(g.grid.holds(31, g.tiles.steps));
    EXPECT_TRUE(g.grid.holds(40, g.tiles.man));
    EXPECT_EQ(g.control("map")->tooltip, "You are in Area #10");
}

TEST_F(Layouts, TheHeroIsDrawnOverWhateverIsAtHisCell) {
    // Cell 27 is in area 50's west wall. The hero covers it, while 28 and 29 show the maze as laid
    // out.
    warp(50, 27);
    EXPECT_TRUE(g.grid.holds(27, g.tiles.man));
    EXPECT_TRUE(g.grid.holds(28, g.tiles.img));
    EXPECT_TRUE(g.grid.holds(29, g.tiles.wall));
}

TEST_F(Layouts, NumbersOffTheMapShowJustTheFrame) {
    for (int area : {80, -3, 32767, -32768}) {
        warp(area, 40);
        EXPECT_EQ(g.control("map")->tooltip, "You are in Area #" + std::to_string(area));
        EXPECT_TRUE(g.grid.holds(40, g.tiles.man));
        EXPECT_TRUE(g.grid.holds(0, g.tiles.block));
    }
    for (int cell : {-1, 72, 32767, -32768}) {
        warp(0, cell);  // a damaged save: no hero drawn, nothing broken
        // Area 0's money at 15 shows that the layout was completed although the hero's cell is off
        // the grid.
        EXPECT_TRUE(g.grid.holds(15, g.tiles.cash[0]));
    }
}

TEST_F(Layouts, TheBackdropTurnsGreyWhereTheAreaSaysSo) {
    warp(38, 40);
    EXPECT_EQ(g.control("Shape1")->back, overworld::kGreyBlue);
    // A green area straight after a grey one shows that the colour is set back and does not
    // linger.
    warp(37, 40);
    EXPECT_EQ(g.control("Shape1")->back, overworld::kDarkGreen);
}

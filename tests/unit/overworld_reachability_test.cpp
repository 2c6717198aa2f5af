// Every door, character, sign and item of every area can be reached on foot
// from the ways into the area: its open gates, the cells the hero arrives on
// from the neighbouring areas, and the cells other screens and warps put him
// on. A walk goes breadth-first over floor; what the hero can only get past
// with an item or a power is checked twice, bare-handed (where the catalogue
// walls things off on purpose, listed below with the reason) and with every
// item and power (where nothing may stay out of reach).
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "overworld/area_catalogue.h"
#include "state/game_state.h"

using namespace pellam;
using overworld::AreaPlan;
using overworld::OverworldTiles;
using state::GameState;

namespace {

constexpr int kUp = -9, kDown = 9, kLeft = -1, kRight = 1;
constexpr int kWays[] = {kUp, kDown, kLeft, kRight};

bool onRing(int cell) { return cell < 9 || cell > 62 || cell % 9 == 0 || cell % 9 == 8; }

// The cell next to `cell` that way, or -1 off the grid (rows do not wrap).
int next(int cell, int way) {
    if (way == kLeft && cell % 9 == 0) return -1;
    if (way == kRight && cell % 9 == 8) return -1;
    const int n = cell + way;
    return n >= 0 && n < 72 ? n : -1;
}

enum class Kit { Bare, Everything };

struct World {
    engine::TemplateSet set;
    OverworldTiles t{set};

    // Kinds the hero walks into: floor, and what a bump takes away at once;
    // with every item and power also what is pushed, burnt, cut, bombed or
    // broken out of the way.
    bool walkable(engine::TemplateId k, Kit kit) const {
        if (k == t.img || k == t.heart || k == t.cash[0] || k == t.cash[1] || k == t.cash[2]) return true;
        if (kit == Kit::Bare) return false;
        for (engine::TemplateId x : {t.rock, t.plant, t.DEADTREE, t.wall, t.boulder, t.broken, t.spider})
            if (k == x) return true;
        return false;
    }

    // The ways a thing answers to a bump (the direction the hero moves).
    std::vector<int> answers(engine::TemplateId k) const {
        const std::vector<int> all(std::begin(kWays), std::end(kWays));
        for (engine::TemplateId x : {t.steps, t.sign, t.bush, t.oldman, t.Leonard, t.gordon, t.chick, t.jelly,
                                     t.brindo, t.quillon, t.heart, t.cash[0], t.cash[1], t.cash[2], t.spider})
            if (k == x) return all;
        if (k == t.piggut) return {kUp, kDown, kLeft};
        if (k == t.Cryptmag || k == t.bootleg || k == t.treesteps || k == t.D_btmdoor || k == t.bottombrikdoor ||
            k == t.IDCardTree || k == t.statue || k == t.boat[0] || k == t.boat[1])
            return {kUp};
        if (k == t.punk) return {kDown};
        if (k == t.baby || k == t.scott || k == t.sicko || k == t.IDCard || k == t.cardslot) return {kLeft};
        return {};
    }

    // What the hero leaps over, landing two cells on. Ledges: a hop down a
    // `cliffdown` or up a `cliffup` needs nothing, the climb the other way
    // the hook. Pits, lava, ice and water need the shoes, Courage or snow dust.
    bool leaps(engine::TemplateId k, int way, Kit kit) const {
        const bool all = kit == Kit::Everything;
        if (k == t.cliffdown) return way == kDown || (way == kUp && all);
        if (k == t.cliffup) return way == kUp || (way == kDown && all);
        for (engine::TemplateId x : {t.pit, t.lava[0], t.lava[1], t.iced, t.H2o[0], t.H2o[1]})
            if (k == x) return all;
        return false;
    }
};

// Cells the hero can stand on, walking from the starts.
std::set<int> walk(const World& w, const AreaPlan& p, const std::vector<int>& starts, Kit kit) {
    std::set<int> seen(starts.begin(), starts.end());
    std::deque<int> todo(starts.begin(), starts.end());
    while (!todo.empty()) {
        const int at = todo.front();
        todo.pop_front();
        for (int way : kWays) {
            int to = next(at, way);
            if (to < 0) continue;
            if (w.leaps(p.cells[to], way, kit)) to = next(to, way);
            if (to < 0 || !w.walkable(p.cells[to], kit)) continue;
            if (onRing(to) && to != 4 && to != 27 && to != 35 && to != 67) continue;
            if (seen.insert(to).second) todo.push_back(to);
        }
    }
    return seen;
}

struct Situation {
    std::string name;
    std::function<void(GameState&)> set = [](GameState&) {};
    bool antigravOn = false;
};

// The quest's milestones that change what the areas hold.
std::vector<Situation> situations() {
    using G = GameState;
    using Flags = std::vector<std::pair<state::Value G::*, int>>;
    auto flags = [](Flags f) {
        return [f = std::move(f)](G& s) {
            for (auto [m, v] : f) s.*m = static_cast<state::Value>(v);
        };
    };
    return {
        {"a new game"},
        {"the plasma device", flags({{&G::HasPlasma, 1}})},
        {"the ax", flags({{&G::HasAx, 1}, {&G::DefeatedBootleg, 1}})},
        {"Bootleg beaten", flags({{&G::DefeatedBootleg, 1}, {&G::PunkLetThrough, 1}})},
        {"the puzzles solved", flags({{&G::Timer2Solved, 1}, {&G::Timer3Solved, 1}, {&G::PolyLairFlag, 1}})},
        {"Snakskule beaten", flags({{&G::Timer3Solved, 1}, {&G::DefeatedSnakskule, 1}})},
        {"Polyquine beaten", flags({{&G::DefeatedPolyquine, 1}, {&G::HasSatchel, 1}, {&G::PolyLairFlag, 1}})},
        {"Serpant beaten", flags({{&G::DefeatedSerpant, 1}})},
        {"the card", flags({{&G::TreeCardTaken, 1}, {&G::CardSlotOpened, 1}})},
        {"Zaph beaten", flags({{&G::DefeatedZaph, 1}, {&G::ShadowPathOpen, 1}})},
        {"Angler beaten", flags({{&G::DefeatedAngler, 1}, {&G::HasWimbley, 1}, {&G::BoatInWater, 1}}), true},
    };
}

// Where other screens and warps put the hero: area and cell.
const std::multimap<int, int> kDropIns = {
    {0, 10}, {0, 58},   // a new game; the cult temple's warp
    {33, 52}, {48, 29},  // the rabbit tunnel's two exits
    {8, 28},             // the white house's teleporter
    {59, 24}, {70, 13}, {16, 28},  // the Shadow power's warp
};

std::function<AreaPlan(int)> planner(const World& w, const GameState& s, bool antigrav) {
    return [&w, s, antigrav](int area) { return overworld::planArea(area, s, w.t, {.antigravOn = antigrav}); };
}

// The area a gate leads to, or nothing past the edge of the world. Area -6
// lies north of area 3, area 72 south of area 63.
std::optional<int> beyond(int area, int way) {
    if (area == 3 && way == kUp) return -6;
    if (area == -6) return way == kDown ? std::optional<int>(3) : std::nullopt;
    if (area == 63 && way == kDown) return 72;
    if (area == 72) return way == kUp ? std::optional<int>(63) : std::nullopt;
    if ((way == kLeft && area % 9 == 0) || (way == kRight && area % 9 == 8)) return std::nullopt;
    const int to = area + way;
    return to >= 0 && to < 72 ? std::optional<int>(to) : std::nullopt;
}

int gateOf(int way) { return way == kUp ? 4 : way == kDown ? 67 : way == kLeft ? 27 : 35; }

// The cells the hero stands on first in an area: open gates, arrival cells
// from every neighbour whose gate leads here, and the drop-ins.
std::vector<int> starts(const World& w, int area, const std::function<AreaPlan(int)>& plan, Kit kit) {
    const AreaPlan here = plan(area);
    std::vector<int> s;
    for (int way : kWays) {
        const int gate = gateOf(way);
        if (here.cells[gate] == w.t.img) s.push_back(gate);
        const std::optional<int> from = beyond(area, way);
        if (!from || beyond(*from, -way) != area || !w.walkable(plan(*from).cells[gateOf(-way)], kit)) continue;
        s.push_back(gate);  // drawn over whatever the gate holds
        // Sideways arrivals go on one step into the area.
        const int inside = gate + (way == kLeft ? 1 : way == kRight ? -1 : 0);
        if (inside != gate && w.walkable(here.cells[inside], kit)) s.push_back(inside);
    }
    auto [first, last] = kDropIns.equal_range(area);
    for (auto it = first; it != last; ++it) s.push_back(it->second);
    return s;
}

struct Lost {
    int area, cell;
    std::string kind;
    std::string what() const { return "area " + std::to_string(area) + " " + kind; }
    auto operator<=>(const Lost&) const = default;
};

// The things in an area that the hero cannot get at.
std::set<Lost> outOfReach(const World& w, const Situation& sit, Kit kit) {
    GameState s;
    sit.set(s);
    const auto plan = planner(w, s, sit.antigravOn || kit == Kit::Everything);
    std::set<Lost> lost;
    for (int area = -6; area <= 72; ++area) {
        if (area < 0 && area != -6) continue;
        const AreaPlan p = plan(area);
        const std::set<int> stand = walk(w, p, starts(w, area, plan, kit), kit);
        for (int cell = 0; cell < 72; ++cell) {
            const std::vector<int> ways = w.answers(p.cells[cell]);
            if (ways.empty() || stand.count(cell)) continue;
            bool reached = false;
            for (int way : ways) {
                const int from = next(cell, -way);
                reached = reached || (from >= 0 && stand.count(from));
            }
            if (!reached) lost.insert({area, cell, w.set.name(p.cells[cell])});
        }
    }
    return lost;
}

}  // namespace

// What the catalogue itself puts out of reach of a bare-handed hero, and why.
const std::map<std::string, const char*> kWalledOff = {
    {"area 18 steps", "Wimbley's house: its yard lies behind boulders 34 and 40 (Earth power)"},
    {"area 30 heart", "the heart behind boulders 48, 49, 50 (Earth power)"},
    {"area 34 steps", "Polyquine's lair behind dead trees 42, 43 (the ax)"},
    {"area 38 steps", "the tower behind the catalogue's boulders (Earth power)"},
    {"area 39 steps", "the cult temple behind plants 46 and 56 (the torch)"},
    {"area 44 steps", "the PC lab across the water: rocks 51 and 33 pushed (the ring)"},
    {"area 52 cash(2)", "the coins beyond the boulder columns: the boulders slide aside from cell 31"},
    {"area 55 steps", "the white house behind Bootleg until he is beaten"},
    {"area 58 quillon", "area 58 is entered only from the sky, once the antigrav device is on"},
    {"area 66 cash(1)", "the checkerboard: the rocks between the coins are pushed with the ring"},
    {"area 67 D_btmdoor", "the lost desert's door behind plant 21 (the torch)"},
    {"area 72 steps", "the fortress below two ledges (the hook)"},
};

TEST(Reachability, EverythingIsWithinReachButWhatTheCatalogueWallsOff) {
    const World w;
    std::set<std::string> excused;
    for (const Situation& sit : situations()) {
        for (const Lost& thing : outOfReach(w, sit, Kit::Bare)) {
            if (kWalledOff.count(thing.what()) == 0) {
                ADD_FAILURE() << thing.what() << " in cell " << thing.cell << " cannot be reached bare-handed ("
                              << sit.name << ")";
                continue;
            }
            excused.insert(thing.what());
        }
    }
    for (const auto& [thing, why] : kWalledOff)
        EXPECT_TRUE(excused.count(thing)) << thing << " is reachable after all: drop its exception (" << why << ")";
}

TEST(Reachability, WithEveryItemAndPowerNothingStaysOutOfReach) {
    const World w;
    for (const Situation& sit : situations())
        for (const Lost& thing : outOfReach(w, sit, Kit::Everything))
            ADD_FAILURE() << thing.what() << " in cell " << thing.cell << " (" << sit.name << ")";
}

namespace {
// Every area the hero can walk to from the start of a new game, passing from
// area to area through the gates.
std::set<int> areasOnFoot(const World& w, const Situation& sit, Kit kit) {
    GameState s;
    sit.set(s);
    const auto plan = planner(w, s, sit.antigravOn || kit == Kit::Everything);
    std::set<std::pair<int, int>> seen;  // (area, cell) where the hero stood first
    std::deque<std::pair<int, int>> todo;
    auto enter = [&](int area, std::vector<int> cells) {
        for (int c : cells)
            if (seen.insert({area, c}).second) todo.push_back({area, c});
    };
    enter(0, {10});
    std::set<int> areas;
    while (!todo.empty()) {
        auto [area, cell] = todo.front();
        todo.pop_front();
        areas.insert(area);
        const AreaPlan p = plan(area);
        for (int at : walk(w, p, {cell}, kit)) {
            for (int way : kWays) {
                if (at != gateOf(way)) continue;
                const std::optional<int> to = beyond(area, way);
                if (!to) continue;
                const int arrive = gateOf(-way);
                const int inside = arrive + (way == kRight ? 1 : way == kLeft ? -1 : 0);
                const AreaPlan q = plan(*to);
                std::vector<int> cells = {arrive};
                if (inside != arrive && w.walkable(q.cells[inside], kit)) cells.push_back(inside);
                enter(*to, cells);
            }
        }
    }
    return areas;
}
}  // namespace

// Walking from the start of a new game through the gates: bare-handed the
// hero reaches all but the south-east corner and what the quest opens later;
// with every item and power, once the shadow path and the card slot are open,
// all but the two areas the catalogue shuts on every side.
TEST(Reachability, TheWorldHangsTogether) {
    const World w;
    auto missing = [&](const Situation& sit, Kit kit) {
        const std::set<int> reached = areasOnFoot(w, sit, kit);
        std::set<int> lost;
        for (int a = -6; a <= 72; ++a)
            if ((a >= 0 || a == -6) && !reached.count(a)) lost.insert(a);
        return lost;
    };
    const std::set<int> kBare = {
        -6,                          // the shadow path opens late in the quest
        22, 46,                      // shut on every side
        39,                          // behind area 40's card slot
        44, 53, 59, 62, 67, 68, 71,  // the south-east: past the rocks of areas 61 and 66 (the ring)
                                     // or the dead trees between 53 and 62 (the ax)
        58,                          // from the sky, with the antigrav on
        72,                          // past area 63's dead tree (the ax)
    };
    EXPECT_EQ(missing({"a new game"}, Kit::Bare), kBare);
    const Situation opened{"the paths opened", [](GameState& s) { s.ShadowPathOpen = s.CardSlotOpened = 1; }};
    EXPECT_EQ(missing(opened, Kit::Everything), (std::set<int>{22, 46}));
}

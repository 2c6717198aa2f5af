// The lost desert: the maze walked through by its own keys (every room on
// the way reached, the chest and the exit found, room 5 never), the chest
// and the sign by direction, the frame of a room without a list, the tune
// that plays once, and no timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dungeons/lost_desert.h"
#include "engine/keys.h"
#include "dungeon_fixture.h"

using namespace pellam;
namespace key = engine::key;

namespace {
struct InTheDesert : test::InADungeon<dungeons::LostDesertScreen> {
    InTheDesert()
        : InADungeon([](Game& built) -> dungeons::LostDesertScreen& {
              return dynamic_cast<dungeons::LostDesertScreen&>(*built.engine().find("frmlostdesert"));
          }) {
        g.AreaNumber = 67;
        g.PlayerCell = 21;
        g.room();
        enter();
    }
};
constexpr int kArrows[] = {key::Left, key::Up, key::Right, key::Down};
}  // namespace

TEST_F(InTheDesert, EntryStartsAboveTheExitWithOnlyTheHealthBarAndNoTimers) {
    EXPECT_EQ(t.RoomNumber, 0);
    EXPECT_EQ(t.HeroCell, 62);
    EXPECT_TRUE(holds(71, t.tiles.block));
    EXPECT_TRUE(holds(43, t.tiles.shopman));
    EXPECT_NE(t.control("HealthBar"), nullptr);
    EXPECT_EQ(t.control("KeyPic"), nullptr);
    EXPECT_EQ(t.control("lblBombNum"), nullptr);
    for (const auto& timer : t.timers()) EXPECT_FALSE(timer->enabled());
    // The tune plays once.
    forget();
    t.channel("shopsong")->onDone();
    EXPECT_FALSE(saw("music shopsong"));
    // Only the arrow keys act: no bat, no bomb.
    forget();
    for (int k : {key::Space, key::Ctrl, key::Z}) press(k);
    EXPECT_TRUE(holds(62, t.tiles.man));
    EXPECT_TRUE(rec.lines().empty());
    // Down at once leaves: the steps are heard, then the tune stops.
    rec.lines();
    press(key::Down);
    const std::vector<std::string> out = rec.lines();
    const auto steps = std::ranges::find(out, "sound Sound/1steps.wav");
    const auto close = std::ranges::find(out, "music shopsong close");
    EXPECT_NE(steps, out.end());
    EXPECT_LT(steps, close);
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    EXPECT_EQ(g.PlayerCell, 21);
}

// Every place the hero can stand, found by pressing the four arrows from
// each: the rooms on the way, the chest from below, the exit, and nothing
// that leads to room 5 or off the map.
TEST_F(InTheDesert, TheMazeLeadsToTheChestAndBackOutAndNowhereElse) {
    std::set<std::pair<int, int>> seen{{0, 62}};
    std::vector<std::pair<int, int>> todo{{0, 62}};
    std::set<int> rooms;
    bool exitFound = false, amuletFound = false;
    while (!todo.empty()) {
        const auto [room, cell] = todo.back();
        todo.pop_back();
        rooms.insert(room);
        for (int k : kArrows) {
            if (!t.loaded()) enter();
            at(room, cell);
            press(k);
            if (s.HasCourageAmulet != 0) {
                amuletFound = room == 7 && cell == 22 && k == key::Up;
                s.HasCourageAmulet = 0;
            }
            if (!t.loaded()) {
                exitFound = exitFound || (room == 0 && cell == 62 && k == key::Down);
                continue;
            }
            const std::pair<int, int> next{t.RoomNumber, t.HeroCell};
            if (seen.insert(next).second) todo.push_back(next);
        }
    }
    EXPECT_EQ(rooms, (std::set<int>{0, 1, 2, 3, 4, 6, 7}));
    EXPECT_TRUE(exitFound);
    EXPECT_TRUE(amuletFound);
}

TEST_F(InTheDesert, TheChestOpensOnlyFromBelowAndOnlyOnce) {
    struct Case {
        int from, k;
        bool opens;
    };
    const Case cases[] = {{22, key::Up, true}, {12, key::Right, false}, {14, key::Left, false}, {4, key::Down, false}};
    for (const Case& c : cases) {
        s.HasCourageAmulet = 0;
        at(7, c.from);
        forget();
        press(c.k);
        EXPECT_EQ(s.HasCourageAmulet, c.opens ? 1 : 0) << c.from;
        EXPECT_EQ(holds(13, t.openchest), c.opens) << c.from;
        EXPECT_EQ(saw("sound Sound/1solve.wav"), c.opens) << c.from;
        EXPECT_EQ(t.HeroCell, c.from) << "the chest is never walked onto";
    }
    // Later visits find it open, and bumping it again gives nothing.
    s.HasCourageAmulet = 1;
    at(7, 22);
    EXPECT_TRUE(holds(13, t.openchest));
    forget();
    press(key::Up);
    EXPECT_FALSE(saw("message"));
}

TEST_F(InTheDesert, TheSignSpeaksToEverySideButFromAbove) {
    struct Case {
        int from, k;
        bool speaks;
    };
    const Case cases[] = {{52, key::Up, true}, {42, key::Right, true}, {44, key::Left, true}, {34, key::Down, false}};
    for (const Case& c : cases) {
        at(0, c.from);
        t.grid.clear(42);  // the palm west of the sign, so the hero can stand there
        t.grid.place(c.from, t.tiles.man);
        forget();
        press(c.k);
        EXPECT_EQ(saw("message \"The sign says\" \"Welcome friends to Lost Desert Zone."), c.speaks) << c.from;
        EXPECT_EQ(t.HeroCell, c.from);
    }
}

TEST_F(InTheDesert, TheExitTileIsAWallFromTheSides) {
    for (int from : {70, 62}) {
        at(0, from);
        t.grid.clear(70);
        t.grid.place(from, t.tiles.man);
        press(from == 70 ? key::Right : key::Down);
        if (from == 62) {
            EXPECT_FALSE(t.loaded());
        } else {
            EXPECT_TRUE(t.loaded());
            EXPECT_EQ(t.HeroCell, 70);
        }
    }
}

TEST_F(InTheDesert, ARoomWithoutAListIsTheFrameOpenOnFourSides) {
    for (int room : {5, 8, -1, 32767}) {
        at(room, 40);
        for (int c = 0; c < engine::Grid::kCells; ++c) {
            const bool opening = c == 4 || c == 67 || c == 54 || c == 62;
            if (c == 40)
                EXPECT_TRUE(holds(c, t.tiles.man));
            else if (dungeons::onRoomBorder(c) && !opening)
                EXPECT_TRUE(holds(c, t.tiles.wall)) << room << " " << c;
            else
                EXPECT_TRUE(floor(c)) << room << " " << c;
        }
    }
}

TEST_F(InTheDesert, ADeathInsideUnloadsItAndTheNextVisitStartsAtTheEntrance) {
    at(3, 40);
    s.HP = 0;
    e.advance(16);
    EXPECT_FALSE(t.loaded());
    s.HP = s.MaxHP;
    g.AreaNumber = 67;
    g.PlayerCell = 21;
    g.room();
    enter();
    EXPECT_EQ(t.RoomNumber, 0);
    EXPECT_EQ(t.HeroCell, 62);
}

// The bar follows HP after every arrow key that ran to its end, and only then.
TEST_F(InTheDesert, TheHealthBarIsDrawnAgainAfterEveryKeyThatRanToItsEnd) {
    engine::Control& bar = *t.control("HealthBar");
    auto shows = [&bar](const std::string& text) {
        return std::ranges::any_of(bar.surface.ops, [&](const engine::DrawOp& op) {
            return op.kind == engine::DrawOp::Kind::Text && op.text == text;
        });
    };
    struct Case {
        const char* what;
        int room, from, k;
        bool drawn;
    };
    const Case cases[] = {
        {"a step onto sand", 0, 62, key::Left, true},
        {"a bump into a palm", 0, 60, key::Up, true},
        {"east through the side opening, one step on", 0, 62, key::Right, true},
        {"the sign", 0, 52, key::Up, false},
        {"north into the next room", 2, 4, key::Up, false},
    };
    for (const Case& c : cases) {
        at(c.room, c.from);
        bar.surface.ops.clear();
        s.HP = 37;
        press(c.k);
        EXPECT_EQ(shows("37 / 100"), c.drawn) << c.what;
        s.HP = s.MaxHP;
    }
}

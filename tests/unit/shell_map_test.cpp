// The map beside the overworld: the hero's mark and a world drawn from the
// areas' own layouts.
#include <gtest/gtest.h>

#include "overworld_fixture.h"
#include "overworld/area_catalogue.h"
#include "shell/map_screen.h"

using namespace pellam;

namespace {
struct Map : test::OnTheOverworld {
    shell::MapScreen& m = game.frmmap();

    void openIn(int area) {
        if (m.visible()) {
            ASSERT_TRUE(game.engine().click("Command1"));
        }
        g.AreaNumber = static_cast<std::int16_t>(area);
        s.HasMap = 1;
        game.engine().advance(16);  // the status tick shows the map picture
        ASSERT_TRUE(game.engine().click("map"));
    }
    std::vector<int> marked() {
        std::vector<int> slots;
        for (int n = 0; n < shell::MapScreen::kSlots; ++n)
            if (m.control("room(" + std::to_string(n) + ")")->picture) slots.push_back(n);
        return slots;
    }
    // The colour drawn last over the middle of a cell of an area's drawing.
    std::optional<engine::Color> inkAt(int area, int cell) {
        const engine::Rect slot = shell::MapScreen::slotRect(area);
        std::optional<engine::Color> last;
        for (const engine::DrawOp& op : m.control("Picture1")->surface.ops) {
            if (op.kind != engine::DrawOp::Kind::Fill) continue;
            const engine::Point p{slot.x + 9 + 78 * (cell % 9) + 39, slot.y + 30 + 88 * (cell / 9) + 44};
            if (op.rect.contains(p)) last = op.color;
        }
        return last;
    }
};
}  // namespace

TEST_F(Map, OnlyTheHerosAreaIsMarked) {
    for (int area : {20, 3, 72, 0}) {
        openIn(area);
        EXPECT_TRUE(m.visible());
        EXPECT_EQ(marked(), std::vector<int>{area});
    }
    // No slot for the wizard's island or a number off the map: no mark at all.
    for (int area : {-6, 73, -32768}) {
        openIn(area);
        EXPECT_TRUE(marked().empty()) << area;
    }
}

TEST_F(Map, OpeningItClosesTheItemPanelAndCloseOnlyHides) {
    g.window.width = overworld::GameScreen::kOpenWidth;
    openIn(20);
    EXPECT_EQ(g.window.width, overworld::GameScreen::kClosedWidth);
    ASSERT_TRUE(game.engine().click("Command1"));
    EXPECT_FALSE(m.visible());
    EXPECT_TRUE(m.loaded());
    EXPECT_EQ(marked(), std::vector<int>{20});
}

// Water, trees and the grey backdrops show where the layouts put them, and
// the drawing follows the quest (the punk in area 10's gate is not terrain).
TEST_F(Map, TheWorldIsDrawnFromTheLayouts) {
    openIn(0);
    const auto water = inkAt(11, 22), ground = inkAt(11, 10), grey = inkAt(38, 40);
    ASSERT_TRUE(water && ground && grey);
    EXPECT_NE(*water, *ground);
    EXPECT_EQ(*ground, overworld::kDarkGreen);
    EXPECT_EQ(*grey, overworld::kGreyBlue);
    EXPECT_EQ(inkAt(2, 4), water);   // the northern shore
    EXPECT_EQ(inkAt(0, 4), inkAt(0, 3));  // area 0's closed north gate is its border
    const auto boulder = inkAt(19, 40);
    s.Timer2Solved = 1;
    openIn(0);
    EXPECT_NE(inkAt(19, 40), boulder);  // the rock room's steps appear
}

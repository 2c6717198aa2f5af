/*
 * Runs a template set and the grid built on it through placing, repointing, clearing, resetting
 * and animation bookkeeping. Most tests build a fresh Board, fill cells by template id and ask the
 * grid what it holds. A cell takes the picture its template shows at the moment of placing;
 * repointing the template later alters what the id is compared with, not what the cell keeps.
 * Cells are numbered 0 to 71, and anything outside that range is ignored.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/picture.h"

using namespace pellam::engine;

namespace {
// Members initialise in the order written, so the set has to come first: the grid is built from it
// and the ids below come from its add calls.
struct Board {
    TemplateSet set;
    Grid grid{set};
    // A cell that nothing was placed in counts as holding this kind, although picture() returns
    // null for it.
    TemplateId img = set.add("img", "");
    TemplateId block = set.add("block", "frmgame/block");
    TemplateId water = set.add("H2o(0)", "frmgame/H2o_0");
    // Shares its artwork path with pose0 but has a picture of its own, so the two are different
    // kinds until one is repointed at the other.
    TemplateId man = set.add("man", "frmgame/pellam_0");
    TemplateId pose0 = set.add("pellam(0)", "frmgame/pellam_0");
    TemplateId pose1 = set.add("pellam(1)", "frmgame/pellam_1");
    std::vector<TemplateId> cash = set.addFamily("cash", "frmgame/cash", 3);
    std::vector<TemplateId> ripple = set.addAnimation("ripple", "frmgame/H2o", 2);
    std::vector<TemplateId> flame = set.addAnimation("flame", "frmgame/burnin", 2);
    int rippleFrames() const { return set.picture(ripple[0])->animation; }
    int flameFrames() const { return set.picture(flame[0])->animation; }
    // Copied into a vector so that a test can compare it with a literal list, order included.
    std::vector<int> cellsOf(int animation) const {
        const Cells& cells = grid.framesOf(animation);
        return {cells.begin(), cells.end()};
    }
};
}  // namespace

TEST(Grid, KindsWithAlikeArtworkStayDistinct) {
    Board b;
    b.grid.place(20, b.cash[1]);
    EXPECT_TRUE(b.grid.holds(20, b.cash[1]));
    EXPECT_FALSE(b.grid.holds(20, b.cash[0]));
    EXPECT_FALSE(b.grid.holds(20, b.cash[2]));
}

TEST(Grid, ARepointedTemplateIsTheSameKindBothWays) {
    Board b;
    b.set.repoint(b.block, b.water);
    b.grid.place(0, b.block);
    b.grid.place(1, b.water);
    EXPECT_TRUE(b.grid.holds(0, b.water));
    EXPECT_TRUE(b.grid.holds(1, b.block));
    // The block was added before H2o(0), so the expected order is not that of adding; it fits
    // plain byte order, where 'H' sorts before 'b'.
    EXPECT_EQ(b.set.namesShowing(b.grid.picture(0)), (std::vector<std::string>{"H2o(0)", "block"}));
}

TEST(Grid, CellsKeepTheOldPictureAfterTheirTemplateIsRepointed) {
    Board b;
    b.set.repoint(b.man, b.pose0);
    b.grid.place(10, b.man);
    b.set.repoint(b.man, b.pose1);
    // The id is looked up as it stands now: man shows pose1's picture, while cell 10 still has
    // pose0's.
    EXPECT_FALSE(b.grid.holds(10, b.man));
    EXPECT_TRUE(b.grid.holds(10, b.pose0));
    b.set.repoint(b.man, b.pose1);  // the same picture again changes nothing
    b.grid.place(11, b.man);
    EXPECT_TRUE(b.grid.holds(11, b.man));
    EXPECT_TRUE(b.grid.holds(11, b.pose1));
}

TEST(Grid, AnUntouchedCellIsEmptyFloor) {
    Board b;
    EXPECT_TRUE(b.grid.holds(35, b.img));
    b.grid.place(35, b.block);
    b.grid.clear(35);
    EXPECT_TRUE(b.grid.holds(35, b.img));
    EXPECT_EQ(b.grid.picture(35), nullptr);
}

TEST(Grid, OrphanedPicturesAreShownByNoTemplate) {
    Board b;
    b.grid.place(5, b.man);
    b.set.repoint(b.man, b.pose1);
    EXPECT_TRUE(b.set.namesShowing(b.grid.picture(5)).empty());
    // The origin is the name the picture was added under, and it stays after that template has
    // moved on to another picture.
    EXPECT_EQ(b.grid.picture(5)->origin, "man");
}

TEST(Grid, DesignPicturesComeBackOnReset) {
    Board b;
    b.set.repoint(b.block, b.water);
    b.grid.setDesign(3, b.cash[2]);
    b.grid.place(3, b.man);
    b.grid.setVisible(3, false);
    // Two separate resets: the set's gives block its own picture again, the grid's brings back the
    // cells and their visibility.
    b.set.resetToDesign();
    b.grid.resetToDesign();
    EXPECT_TRUE(b.grid.holds(3, b.cash[2]));
    EXPECT_TRUE(b.grid.visible(3));
    EXPECT_NE(b.set.picture(b.block), b.set.picture(b.water));
}

// An animation step looks only at the cells the grid keeps for it: every way
// a cell changes keeps them true.
TEST(Grid, TheCellsShowingEachAnimationFollowEveryChange) {
    Board b;
    EXPECT_EQ(b.set.picture(b.ripple[1])->animation, b.rippleFrames());
    EXPECT_NE(b.rippleFrames(), b.flameFrames());
    // -1 marks a picture that belongs to no animation.
    EXPECT_EQ(b.set.picture(b.block)->animation, -1);
    b.grid.place(10, b.ripple[0]);
    b.grid.place(64, b.ripple[1]);
    b.grid.place(71, b.flame[0]);
    b.grid.place(72, b.ripple[0]);  // off the grid: nothing
    EXPECT_EQ(b.cellsOf(b.rippleFrames()), (std::vector<int>{10, 64}));
    b.grid.place(64, b.flame[1]);  // one animation's frame over another's
    b.grid.place(10, b.block);
    EXPECT_TRUE(b.cellsOf(b.rippleFrames()).empty());
    // Cell 71 was filled before 64, yet 64 is expected first: the cells come in ascending order.
    EXPECT_EQ(b.cellsOf(b.flameFrames()), (std::vector<int>{64, 71}));
    b.grid.clear(71);
    EXPECT_EQ(b.cellsOf(b.flameFrames()), (std::vector<int>{64}));
    // A kind pointed at a frame shows that frame's picture: its cells animate.
    b.set.repoint(b.block, b.ripple[1]);
    b.grid.place(5, b.block);
    EXPECT_EQ(b.cellsOf(b.rippleFrames()), (std::vector<int>{5}));
    b.grid.clearAll();
    EXPECT_TRUE(b.cellsOf(b.rippleFrames()).empty() && b.cellsOf(b.flameFrames()).empty());
    b.grid.setDesign(30, b.flame[0]);
    // Cell 31 is placed without a design, so the reset must drop it from the list, while 30
    // returns through its design.
    b.grid.place(31, b.flame[0]);
    b.grid.resetToDesign();
    EXPECT_EQ(b.cellsOf(b.flameFrames()), (std::vector<int>{30}));
}

TEST(Grid, ATemplateSetHasRoomForEightAnimations) {
    TemplateSet set;
    // The limit counts animations, not frames: each call adds two frames, and all kAnimations
    // calls must succeed before the extra one throws.
    for (int i = 0; i < kAnimations; ++i) set.addAnimation("a" + std::to_string(i), "frmgame/H2o", 2);
    EXPECT_THROW(set.addAnimation("one more", "frmgame/H2o", 2), std::logic_error);
}

TEST(Grid, GeometryOverlapsNeighboursByFifteenTwips) {
    Board b;
    b.grid.setOrigin({240, 240});
    // Cells lie nine to a row, 600 twips apart and 615 wide. Cell 71 is column 8, row 7, hence 240
    // + 8 * 600 across and 240 + 7 * 600 down.
    EXPECT_EQ(b.grid.cellRect(0), (Rect{240, 240, 615, 615}));
    EXPECT_EQ(b.grid.cellRect(10), (Rect{840, 840, 615, 615}));
    EXPECT_EQ(b.grid.cellRect(71), (Rect{240 + 4800, 240 + 4200, 615, 615}));
    EXPECT_FALSE(Grid::inRange(-1));
    EXPECT_FALSE(Grid::inRange(72));
}

TEST(Grid, OffGridCellsHoldNothingAndTakeNothing) {
    // -9 and 80 lie one row above cell 0 and one row below cell 71; the extremes catch range
    // checks that do arithmetic before comparing.
    const int offGrid[] = {-1, 72, -9, 80, -32768, 32767, INT_MIN, INT_MAX};
    for (int cell : offGrid) {
        Board b;
        b.grid.setDesign(cell, b.block);
        b.grid.place(cell, b.man);
        b.grid.clear(cell);
        b.grid.setVisible(cell, true);
        // Not even empty floor: a step off the edge never finds room to land.
        for (TemplateId kind : {b.img, b.man, b.block}) EXPECT_FALSE(b.grid.holds(cell, kind)) << cell;
        EXPECT_EQ(b.grid.picture(cell), nullptr) << cell;
        EXPECT_FALSE(b.grid.visible(cell)) << cell;
        // The reset comes before the last sweep so that a design stored under a wrong cell would
        // show up too.
        b.grid.resetToDesign();
        for (int c = 0; c < Grid::kCells; ++c) ASSERT_EQ(b.grid.picture(c), nullptr) << cell << " reached " << c;
    }
}

TEST(Grid, EveryCellOfAKindIsCountedFoundClearedOrReplacedTogether) {
    Board b;
    EXPECT_EQ(b.grid.count(b.block), 0);
    EXPECT_EQ(b.grid.find(b.block), -1);
    for (int c : {5, 40, 71}) b.grid.place(c, b.block);
    b.grid.place(30, b.man);
    EXPECT_EQ(b.grid.count(b.block), 3);
    // find gives a single cell number, or -1 when no cell holds the kind.
    EXPECT_EQ(b.grid.find(b.block), 5);
    b.grid.replaceEvery(b.block, b.water);
    EXPECT_EQ(b.grid.count(b.block), 0);
    EXPECT_EQ(b.grid.count(b.water), 3);
    EXPECT_TRUE(b.grid.holds(71, b.water));
    b.grid.clearEvery(b.water);
    EXPECT_EQ(b.grid.find(b.water), -1);
    EXPECT_TRUE(b.grid.holds(30, b.man));  // other kinds stay
}

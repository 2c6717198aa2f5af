// The one form of "these cells": a list, a run, joined parts or a text.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/cells.h"

using pellam::engine::Cells;
using pellam::engine::join;
using pellam::engine::run;

namespace {
// Walks the set with its own iterators, so comparing the result checks order and duplicates as
// well as membership: {67, 4, 4} must come out as 4, 67.
std::vector<int> listed(const Cells& cells) { return {cells.begin(), cells.end()}; }
}  // namespace

TEST(Cells, EveryWayOfWritingThemNamesTheSameCellsInGridOrder) {
    // Being a static_assert, this also requires parsing, run, join and == to work in constant
    // expressions.
    static_assert(Cells("0-3 5 17-18") == join({run(0, 3), {5}, {17, 18}}));
    const struct {
        Cells cells;
        std::vector<int> want;
    } cases[] = {
        {"", {}},
        {"71", {71}},
        {"  4-6  2 ", {2, 4, 5, 6}},
        {{67, 4, 4}, {4, 67}},
        {run(69, 71), {69, 70, 71}},
        {run(5, 4), {}},
        {join({{9}, run(0, 1), {9}}), {0, 1, 9}},
        {{0, 62, 63, 64, 71}, {0, 62, 63, 64, 71}},  // across the word of the first 64
        {run(60, 71), {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(c.cells), c.want);
}

TEST(Cells, ABadTextOrACellOffTheGridStopsTheBuild) {
    // The last cell is 71, so 70-72 fails on its end alone. A backward text range throws, while
    // run(5, 4) above is merely empty.
    for (const char* bad : {"1,2", "5-3", "72", "70-72", "-1", "a", "1 -", "4--6", "99999999999999"})
        EXPECT_THROW(Cells{bad}, std::logic_error) << bad;
    EXPECT_THROW(Cells({72}), std::logic_error);
    EXPECT_THROW(Cells({-1}), std::logic_error);
    EXPECT_THROW(run(70, 72), std::logic_error);
    // Asking about a cell off the grid answers false; only building with one throws.
    EXPECT_FALSE(Cells{}.has(72));
}

TEST(Cells, ACellComesAndGoes) {
    Cells cells{3, 64};
    cells.set(64, false);
    cells.set(70, true);
    // Setting a present cell or clearing an absent one must change nothing.
    cells.set(3, true);
    cells.set(5, false);
    EXPECT_EQ(listed(cells), (std::vector<int>{3, 70}));
    EXPECT_FALSE(Cells{}.has(-1));
}

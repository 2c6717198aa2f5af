// The overworld's status tick: the hero's look, the item panel, the
// carrying limit and death.
#include <gtest/gtest.h>

#include <algorithm>

#include "overworld_fixture.h"

using namespace pellam;

namespace {
// The status tick is a timer, so a flag set by a test has no effect on look, panel or limit until
// tick() lets time pass.
struct StatusTick : test::OnTheOverworld {
    // Each call covers one status tick: the explosion test below sees a single frame change per
    // call.
    void tick() { game.engine().advance(16); }
    bool shows(const char* picture) { return g.control(picture)->visible; }
    // Compares the pictures behind two template ids, not the ids. The tick redresses a template by
    // giving it another one's picture, so man can match pellam[3] while their ids differ.
    bool sameKind(engine::TemplateId a, engine::TemplateId b) {
        return g.templates.picture(a) == g.templates.picture(b);
    }
};
}  // namespace

TEST_F(StatusTick, TheHeroWearsHisWeaponAndTheSelectedPower) {
    const auto& t = g.tiles;
    tick();
    EXPECT_TRUE(sameKind(t.man, t.pellam[0]));
    s.HasWiffle = 1;
    s.HasCourageAmulet = 1;
    s.CourageActive = 1;
    s.HasWindAmulet = 1;  // held but not selected: no effect on the look
    tick();
    EXPECT_TRUE(sameKind(t.man, t.pellam[3]));
    // The swing pose pellam[2] is redressed along with man: it takes the picture of 4 with the
    // wiffle and courage, and of 12 with the wiffle alone.
    EXPECT_TRUE(sameKind(t.pellam[2], t.pellam[4]));
    EXPECT_TRUE(shows("wiffle") && shows("courage") && shows("wind"));
    EXPECT_FALSE(shows("earth"));
    // The amulet is still held, so this shows that the look follows CourageActive and not
    // HasCourageAmulet.
    s.CourageActive = 0;
    tick();
    EXPECT_TRUE(sameKind(t.man, t.pellam[1]));
    EXPECT_TRUE(sameKind(t.pellam[2], t.pellam[12]));
}

TEST_F(StatusTick, ItemPicturesFollowTheirFlagsAndCounts) {
    s.HasMap = 1;
    s.BombCount = 1;
    tick();
    EXPECT_TRUE(shows("map"));
    EXPECT_TRUE(shows("bomb") && shows("bomlbl"));
    EXPECT_EQ(g.control("bomlbl")->caption, "Bomb Count: 1");
    EXPECT_FALSE(shows("med") || shows("medlbl"));
    s.HasMap = 2;  // neither 0 nor 1: the picture stays as it was
    s.BombCount = 0;
    tick();
    EXPECT_TRUE(shows("map"));
    EXPECT_FALSE(shows("bomb") || shows("bomlbl"));
    s.HasMap = 0;
    tick();
    EXPECT_FALSE(shows("map"));
}

TEST_F(StatusTick, TheCarryingLimitFollowsTheSatchelFromTheNextTick) {
    EXPECT_EQ(s.ItemCapacity, 0);
    tick();
    EXPECT_EQ(s.ItemCapacity, 10);
    s.HasSatchel = 1;
    // Setting the flag changes nothing by itself; the limit is worked out again in the tick, here
    // from 10 to 30.
    EXPECT_EQ(s.ItemCapacity, 10);
    tick();
    EXPECT_EQ(s.ItemCapacity, 30);
    EXPECT_TRUE(shows("pouch"));
}

TEST_F(StatusTick, ExplosionsRunFourFramesAndClear) {
    const auto& t = g.tiles;
    // Starting at frames 0 and 2 lets two ticks cover the whole run: 0 to 1 to 2 in one cell, 2 to
    // 3 to empty in the other. A cell must not advance twice in one tick.
    g.grid.place(20, t.explode[0]);
    g.grid.place(21, t.explode[2]);
    tick();
    EXPECT_TRUE(g.grid.holds(20, t.explode[1]));
    EXPECT_TRUE(g.grid.holds(21, t.explode[3]));
    tick();
    EXPECT_TRUE(g.grid.holds(20, t.explode[2]));
    EXPECT_TRUE(g.grid.holds(21, t.img));
}

TEST_F(StatusTick, DeathStartsANewGameWithFullHealth) {
    s.MaxHP = 200;
    s.HP = -5;
    s.Money = 80;
    g.AreaNumber = 12;
    // Reading the lines also empties the record, so the next read holds just what the tick logged.
    rec.lines();
    tick();
    auto lines = rec.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message \"\" \"Pellam died\""), lines.end());
    EXPECT_EQ(s.HP, 100);
    EXPECT_EQ(s.MaxHP, 100);
    EXPECT_EQ(s.Money, 0);
    EXPECT_EQ(g.AreaNumber, 0);
    EXPECT_EQ(g.PlayerCell, 10);
}

// Death inside a dungeon: the dungeons that joined the list are unloaded,
// any other open screen stays, and the overworld comes back in front.
TEST_F(StatusTick, DeathUnloadsTheDungeonsThatJoinedTheList) {
    test::TestScreen lair(game.engine(), "frmpolylair"), desert(game.engine(), "frmlostdesert"),
        tree(game.engine(), "frmTree");
    // Both lair and tree join the list, but tree is not shown, which tests a listed screen that
    // has nothing to unload. Desert is shown without joining.
    g.unloadWhenPellamDies(lair);
    g.unloadWhenPellamDies(tree);
    game.engine().hide(g);
    game.engine().show(desert);
    game.engine().show(lair);
    rec.lines();
    s.HP = 0;
    tick();
    const auto lines = rec.lines();
    EXPECT_FALSE(lair.loaded());
    EXPECT_FALSE(tree.loaded());  // never loaded: nothing to do
    EXPECT_TRUE(desert.loaded());
    EXPECT_TRUE(g.visible());
    // The overworld is shown before the dungeons are unloaded.
    EXPECT_EQ(lines.front(), "show frmgame");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "unload frmpolylair"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "unload frmTree"), lines.end());
}

// The panel is brought up to date only when the game state has changed; an
// unload gives its controls their design back, so the first tick after the
// next load draws it all again, even for the very state it showed before.
TEST_F(StatusTick, ThePanelIsDrawnAgainAfterTheOverworldComesBack) {
    s.BombCount = 2;
    tick();
    const state::GameState before = s;
    const engine::DrawSurface& bar = g.control("HealthBar")->surface;
    ASSERT_FALSE(bar.ops.empty());
    game.engine().unload(g);
    EXPECT_TRUE(bar.ops.empty() && !shows("bomb"));
    game.engine().show(g);
    g.NewGame();
    s = before;
    tick();
    EXPECT_FALSE(bar.ops.empty());
    EXPECT_TRUE(shows("bomb"));
    EXPECT_EQ(g.control("bomlbl")->caption, "Bomb Count: 2");
}

// Doors, the return points, the overworld tune and the timers that wait
// while the overworld is not in front. The places behind the doors are
// stood in for by bare screens of the same names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/keys.h"
#include "game/game.h"
#include "overworld/doors.h"
#include "overworld/game_screen.h"
#include "test_support.h"

using namespace pellam;
namespace key = engine::key;

namespace {
struct Doors : ::testing::Test {
    test::RecordingHost rec;
    Game game{rec.host};
    overworld::GameScreen& g = game.frmgame();
    state::GameState& s = game.state();
    // Declared after game so that the screens are destroyed first, while the engine they were
    // built on still exists.
    std::vector<std::unique_ptr<test::TestScreen>> places;

    Doors() {
        game.engine().show(g);
        g.NewGame();
    }
    test::TestScreen& place(const char* name) {
        places.push_back(std::make_unique<test::TestScreen>(game.engine(), name));
        g.openDoors();  // the stand-in takes the place of the game's own
        return *places.back();
    }
    // The hero at 40 of `area`, a door of `kind` above him, and up pressed.
    std::vector<std::string> knock(int area, engine::TemplateId kind, int k = key::Up) {
        g.AreaNumber = static_cast<std::int16_t>(area);
        g.PlayerCell = 40;
        g.room();
        for (int c : {31, 39, 41, 49}) g.grid.clear(c);
        const int door = k == key::Up ? 31 : k == key::Down ? 49 : k == key::Left ? 39 : 41;
        g.grid.place(door, kind);
        rec.lines();
        game.engine().keyDown(k, 0);
        return rec.lines();
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};
}  // namespace

TEST_F(Doors, ADoorHidesTheOverworldAndShowsThePlaceBehindIt) {
    auto& church = place("frmChurch");
    const auto lines = knock(0, g.tiles.steps);
    EXPECT_EQ(lines, (std::vector<std::string>{"music song close", "sound Sound/1steps.wav", "hide frmgame",
                                               "show frmChurch"}));
    EXPECT_EQ(g.SongHeld, 1);
    EXPECT_EQ(game.engine().active(), &church);
    EXPECT_EQ(g.PlayerCell, 40);  // he will stand in front of the door again
}

TEST_F(Doors, HouseDoorsKnockInsteadOfTheStairSoundAndAnswerOnlyFromBelow) {
    place("frmSailor");
    // The refused try comes first, because the one that succeeds leaves the overworld hidden.
    EXPECT_TRUE(knock(8, g.tiles.bottombrikdoor, key::Down).empty());
    EXPECT_EQ(knock(8, g.tiles.bottombrikdoor),
              (std::vector<std::string>{"sound Sound/1door.wav", "music song close", "hide frmgame", "show frmSailor"}));
}

TEST_F(Doors, StepsWithNothingBehindThemOnlyCloseTheTune) {
    // Area 9 has no row: every other door leads to a built place.
    for (int area : {9}) {
        EXPECT_EQ(knock(area, g.tiles.steps), (std::vector<std::string>{"music song close", "sound Sound/1steps.wav"}));
        EXPECT_EQ(game.engine().active(), &g);
        EXPECT_EQ(g.SongHeld, 1);
    }
    // The tune stays closed: its end is no longer awaited, nothing restarts it.
    g.PlaySong();
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"music song open MIDI/parade.MID", "music song play"}));
}

TEST_F(Doors, TheCultTemplesDoorIsJammedWithoutThePry) {
    place("frmCult");
    auto lines = knock(39, g.tiles.steps);
    EXPECT_EQ(lines, (std::vector<std::string>{"music song close", "sound Sound/1steps.wav",
                                               "message \"Pellam says\" \"The door's jammed.\"",
                                               "music song open MIDI/parade.MID", "music song play"}));
    // The refusal gives the tune back: the steps closed it, so it is opened again and the hold
    // released.
    EXPECT_EQ(g.SongHeld, 0);
    EXPECT_EQ(game.engine().active(), &g);
    s.HasPry = 1;
    lines = knock(39, g.tiles.steps);
    EXPECT_TRUE(has(lines, "message \"Pellam says\" \"The door's jammed, but I can use my pry to get it open.\""));
    EXPECT_TRUE(has(lines, "show frmCult"));
}

// Every row of the door table leads to a place the game builds, under the
// row's name. The places still to be built are named here until they are.
TEST_F(Doors, EveryDoorLeadsToABuiltPlace) {
    const std::set<std::string_view> stillToBuild = {};
    for (const overworld::Door& d : overworld::doorTable()) {
        const engine::Screen* inside = g.behindDoor(d.area);
        if (stillToBuild.contains(d.screen)) {
            EXPECT_EQ(inside, nullptr) << d.screen << " is built now: take it off the list";
            continue;
        }
        ASSERT_NE(inside, nullptr) << "area " << d.area << ": " << d.screen;
        EXPECT_EQ(inside->name(), d.screen);
        EXPECT_EQ(inside, game.engine().find(d.screen));
    }
    EXPECT_EQ(g.behindDoor(9), nullptr);  // steps that lead nowhere
}

// Without the pry bar the door holds, whether the temple behind it is built or not.
TEST_F(Doors, TheCultTemplesDoorIsJammedEvenBeforeTheTempleStands) {
    const bool built = g.behindDoor(39) != nullptr;
    EXPECT_EQ(knock(39, g.tiles.steps), (std::vector<std::string>{"music song close", "sound Sound/1steps.wav",
                                                                  "message \"Pellam says\" \"The door's jammed.\"",
                                                                  "music song open MIDI/parade.MID", "music song play"}));
    EXPECT_EQ(game.engine().active(), &g);
    s.HasPry = 1;
    const auto lines = knock(39, g.tiles.steps);
    EXPECT_EQ(has(lines, "show frmCult"), built);
    if (!built) {
        EXPECT_EQ(lines, (std::vector<std::string>{"music song close", "sound Sound/1steps.wav"}));
    }
}

TEST_F(Doors, DoorsWithStepsOfTheirOwn) {
    place("rabbittunnel");
    place("frmpolylair");
    place("frmWimbley");
    // 9 is neither of the values the two doors write, so the 4 must come from area 48's door; area
    // 33's then turns it to 0.
    s.RabbitTunnelEntry = 9;
    knock(48, g.tiles.steps);
    EXPECT_EQ(s.RabbitTunnelEntry, 4);
    game.engine().show(g);
    knock(33, g.tiles.steps);
    EXPECT_EQ(s.RabbitTunnelEntry, 0);
    game.engine().show(g);
    knock(34, g.tiles.steps);
    EXPECT_EQ(s.PolyLairFlag, 1);
    // Wimbley goes in ahead of the hero.
    game.engine().show(g);
    s.HasWimbley = 1;
    g.AreaNumber = 18;
    // knock() would put the hero at 40 with nobody behind him. Here he needs his friend at 50,
    // directly below 41, and since room() still saw the old cell, both are placed by hand
    // afterwards.
    g.room();
    g.grid.place(50, g.tiles.WimbleyFollow);
    g.PlayerCell = 41;
    g.grid.place(41, g.tiles.man);
    g.grid.place(32, g.tiles.steps);
    game.engine().keyDown(key::Up, 0);
    // The friend's cell is floor again once the hero has gone through.
    EXPECT_TRUE(g.grid.holds(50, g.tiles.img));
}

TEST_F(Doors, TreeAndDesertDoorsOpenOnlyFromBelow) {
    place("frmTree");
    place("frmlostdesert");
    EXPECT_TRUE(knock(31, g.tiles.treesteps, key::Left).empty());
    EXPECT_TRUE(has(knock(31, g.tiles.treesteps), "show frmTree"));
    game.engine().show(g);
    EXPECT_TRUE(knock(67, g.tiles.D_btmdoor, key::Down).empty());
    EXPECT_TRUE(has(knock(67, g.tiles.D_btmdoor), "show frmlostdesert"));
}

TEST_F(Doors, ReturnPointsPutTheHeroBackInTheWorld) {
    struct {
        void (overworld::GameScreen::*step)();
        int area, cell;
    } cases[] = {{&overworld::GameScreen::ExitHole1, 33, 52},
                 {&overworld::GameScreen::ExitHole2, 48, 29},
                 {&overworld::GameScreen::TeleportMe, 8, 28},
                 {&overworld::GameScreen::TeleportMe2, 0, 58}};
    for (auto c : cases) {
        // Area 40 and cell 40 match none of the expected results, so a step that did nothing would
        // fail.
        g.AreaNumber = 40;
        g.PlayerCell = 40;
        g.room();
        (g.*c.step)();
        EXPECT_EQ(g.AreaNumber, c.area);
        EXPECT_EQ(g.PlayerCell, c.cell);
        EXPECT_TRUE(g.grid.holds(c.cell, g.tiles.man));
    }
}

TEST_F(Doors, EnemiesWaitWhileTheOverworldIsNotInFront) {
    auto& church = place("frmChurch");
    // One entry per timer in the order of g.timers(), counted from zero, so Timer2 is at index 1.
    auto running = [&] {
        std::vector<int> on;
        for (const auto& t : g.timers()) on.push_back(t->enabled() ? 1 : 0);
        return on;
    };
    // Timers 1..9 in order: only 2, 5 and 6 follow the focus.
    const auto before = running();
    game.engine().show(church);
    auto after = running();
    // Entries are 0 or 1, so a sum of zero means that all three are off.
    EXPECT_EQ(after[1] + after[4] + after[5], 0);
    EXPECT_EQ(after[0], before[0]);  // the status tick keeps running behind
    game.engine().unload(church);
    game.engine().show(g);
    // Returning to the front must restore every timer to its earlier state, not merely switch some
    // on.
    EXPECT_EQ(running(), before);
}

TEST(OverworldTune, LoopsUnlessHeldAndGivesWayToBootlegsTune) {
    test::RecordingHost rec{{"MIDI/parade.MID", "MIDI/Bootleg.mid"}};  // tunes that can play
    Game game{rec.host};
    auto& g = game.frmgame();
    game.engine().show(g);
    g.NewGame();
    auto& song = *g.channel("song");
    rec.lines();
    song.reachedEnd();
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"music-done song", "music song close",
                                                     "music song open MIDI/parade.MID", "music song play"}));
    // With Bootleg's music on, the end of the song starts the other channel and does not reopen
    // its own.
    g.BootlegMusicOn = 1;
    song.reachedEnd();
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"music-done song", "music bootlegsong open MIDI/Bootleg.mid",
                                                     "music bootlegsong play"}));
    g.BootlegMusicOn = 0;
    g.PlaySong();
    g.SongHeld = 1;
    // Empties the transcript of what PlaySong() wrote, so the held ending is seen to leave nothing
    // but its own notice.
    rec.lines();
    song.reachedEnd();
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"music-done song"}));
}

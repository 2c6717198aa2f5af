// The houses' conversations line by line, where a scenario can show only one
// line of a chain: which lines a case says and which it leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "game/game.h"
#include "interiors/interior_screen.h"
#include "overworld/game_screen.h"
#include "overworld_fixture.h"

using namespace pellam;
using namespace pellam::interiors;
namespace key = engine::key;
using Lines = std::vector<std::string>;

namespace {
// Each test enters a room by its screen name, sets story flags in s, and bumps the hero into
// something. The flags belong to the game and not to the room, so a test can change them between
// two bumps without entering again.
struct Houses : test::OnTheOverworld {
    InteriorScreen& enter(const char* name) {
        // The cast to a reference throws std::bad_cast if the name belongs to a screen that is not
        // an interior, so a wrong name of that kind stops the test here.
        auto& room = dynamic_cast<InteriorScreen&>(*game.engine().find(name));
        game.engine().show(room);
        // Reading the transcript also empties it. This drops the lines from showing the room, so
        // that the next read holds only what a key press caused.
        rec.lines();
        return room;
    }
    // The hero at `from`, one key pressed: what was said and played.
    Lines bump(InteriorScreen& room, int from, int k) {
        // The hero is set down directly, without walking, so no step on the way can trigger
        // anything. The grid is 9 cells wide: Up aims at from - 9, Left at from - 1.
        room.HeroCell = static_cast<std::int16_t>(from);
        game.engine().keyDown(k, 0);
        Lines said;
        // Music, popup and unload lines are dropped, so an empty result means nothing was said or
        // sounded, not that nothing happened.
        for (const std::string& l : rec.lines())
            if (l.rfind("message ", 0) == 0 || l.rfind("sound ", 0) == 0) said.push_back(l);
        return said;
    }
    // Builds the line in the transcript's order, title before text. The text goes in as it stands,
    // so it must already have the form the transcript gives it.
    static std::string says(const std::string& title, const std::string& text) {
        return "message \"" + title + "\" \"" + text + "\"";
    }
};

// These two lines end Jack's ordinary talks; the talk after Angler's defeat and the one about the
// boat go without them.
const std::string kClosing1 = "message \"Jack\" \"Shaddup, Seastorm!\"";
const std::string kClosing2 = "message \"Seastorm\" \"Awk... shaddup, seastorm... awk...\"";
}  // namespace

// The line is picked by the count as it stood before the bump. Beating Angler does not skip the
// early talks: with a count of 1 and Angler beaten he still tells of the shipwreck, and the praise
// is seen at 7. The boat scene is passed over once the key is held, as the case with all flags set
// shows.
TEST_F(Houses, JackTalksByTheBumpsBeforeThisOne) {
    struct Case {
        std::int16_t talks, hasKey, boat, angler;
        Lines said;
    };
    const std::string solve = "sound Sound/1solve.wav";
    const Case cases[] = {
        {0, 0, 0, 0,
         {says("Sailor", "Greetings matie! Are ye shipwrecked or just lookin' fer some trouble?"),
          says("Pellam says", "Actually, I'm attempting a rescue of my friend, wimbley. I'm from Zezudododo."),
          says("Jack", "Aye. Then yer not a fellow sailor. Name's Jack. I don't suppose yer up against Dr. Angler. Are ye?"),
          says("Parrot", "Awk... up against Dr. Angler... awk..."), kClosing1, kClosing2}},
        {1, 0, 0, 1,
         {says("Jack", "Anywho... I got shipwrecked not far from here and built me home here."),
          says("Seastorm", "Awk... built me home here... awk..."), kClosing1, kClosing2}},
        {2, 0, 0, 0,
         {says("Jack", "I think you'll find that Angler's Fortress is the hardest of all his dungeon strongholds! I've "
                       "heard rumors it's littered with many traps!"),
          says("Seastorm", "Awk... littered with many traps... awk..."), kClosing1, kClosing2}},
        {7, 1, 1, 1,
         {says("Jack", "Ye beat Dr. Angler!!! Excellent, lad! Ye might be good as a seafarer like myself."),
          says("Seastorm", "Awk... wow... awk... Pellam beat Dr. Angler... awk...")}},
        // The boat in the water comes before everything, even the first talk.
        {0, 0, 1, 0,
         {says("Jack", "My boat? You pushed it back in the water? Thanks! I think I'll stay here though instead of "
                       "going back to the sea. I kinda like the area."),
          says("Jack", "Which reminds me..."), solve, says("Jack", "Here's a key I found when I got shipwrecked!")}},
        // A count below zero, which only a doctored save holds, gets nothing.
        {-3, 0, 0, 0, {}},
    };
    // Entered once for all cases: the talk follows the flags at the time of the bump, not those at
    // the time of entry.
    InteriorScreen& house = enter("frmSailor");
    for (const Case& c : cases) {
        s.SailorTalks = c.talks;
        s.HasKey = c.hasKey;
        s.BoatInWater = c.boat;
        s.DefeatedAngler = c.angler;
        EXPECT_EQ(bump(house, 14, key::Left), c.said) << "SailorTalks " << c.talks;
        // The count rises even when Jack stays silent, so -3 becomes -2.
        EXPECT_EQ(s.SailorTalks, c.talks + 1);
        // The key is held afterwards if it was held before or if the boat is in the water, whose
        // scene hands it over.
        EXPECT_EQ(s.HasKey, c.hasKey == 1 || c.boat == 1 ? 1 : 0);
    }
}

// The same bump is made twice with only the talk count changed, from 0 to 1, so Jack's extra line
// can come from nothing else. The painting is not walked onto: the hero is still on 16.
TEST_F(Houses, ThePaintingPraisesItsPainterOnlyOnceJackHasTalked) {
    InteriorScreen& house = enter("frmSailor");
    EXPECT_EQ(bump(house, 16, key::Up), Lines{says("Pellam says", "Oooo...")});
    s.SailorTalks = 1;
    EXPECT_EQ(bump(house, 16, key::Up),
              (Lines{says("Pellam says", "Oooo..."),
                     says("Jack", "Nice painting, eh? Yer lookin' at the guy who painted it too!")}));
    EXPECT_EQ(house.HeroCell, 16);
}

// The two flags choose the scene: with Zaph undefeated he threatens, with both beaten he makes
// peace, and with only Zaph beaten he runs scared.
TEST_F(Houses, BootlegsThreeScenes) {
    const std::string growl = "sound Sound/2bootleg.wav";
    struct Case {
        std::int16_t zaph, angler;
        Lines said;
    };
    const Case cases[] = {
        {0, 1,
         {growl,
          says("Bootleg", "Hargh, hargh, har.. you no getsa Angla. Me not gonna stop you, bur the boss at the cult "
                          "temple killith you, Hargh, hargh, har..."),
          says("Pellam says",
               "If it isn't Bootleg, Angler's half dead crony. Disguised as a merchant, to trick me, no doubt."),
          says("Pellam says", "Maybe, I better find this cult temple and see who shows up.")}},
        {1, 1, {growl, says("Bootleg", "Bootleg 'n Pellam be friends now, 'kay? Me be leavin' you alon'.Rrr..")}},
        {1, 0,
         {growl, says("Bootleg", "Rrrr..Hargh... Don't gets me agen, eepee."),
          says("Pellam says", "He sure was scared of me, maybe it's because I beat all of Angler's goons except "
                              "Angler himself. How am I going to find his fortress though?")}},
    };
    for (const Case& c : cases) {
        // The scene sets this flag and removes him, so it is put back before each entry for him to
        // be there again.
        s.BurnbrikDone = 0;
        s.DefeatedZaph = c.zaph;
        s.DefeatedAngler = c.angler;
        InteriorScreen& building = enter("frmburnbrik");
        EXPECT_EQ(bump(building, 22, key::Up), c.said);
        EXPECT_EQ(s.BurnbrikDone, 1);
        // Cell 13 lies straight above the hero's 22, and a null picture means the cell is empty.
        EXPECT_EQ(building.grid.picture(13), nullptr) << "he is gone at once";
        // Unloading drops the grid, so the next case builds the room afresh and does not find the
        // emptied cell.
        game.engine().unload(building);
    }
}

TEST_F(Houses, TheMysteryCaveIsNamedAfterTheSeaOnceAnglerIsBeaten) {
    InteriorScreen& cave = enter("frmcave");
    EXPECT_EQ(cave.window.caption, "Mystery Cave...");
    // The caption is settled when the room is loaded, so the room has to be unloaded before the
    // new flag can show. The screen object outlives this, which is why the same reference is read
    // again below.
    game.engine().unload(cave);
    s.DefeatedAngler = 1;
    enter("frmcave");
    EXPECT_EQ(cave.window.caption, "Cave by the sea");
}

TEST_F(Houses, ClydeIsSilentFromHisFifthBumpAndHisCountStopsAtTheLimit) {
    InteriorScreen& lab = enter("frmPCLab");
    // Four talks are already counted, which makes the next bump the fifth. The count is kept by
    // the room itself, not in the game's state.
    lab.HostTalks = 4;
    EXPECT_EQ(bump(lab, 38, key::Right).size(), 0u);
    EXPECT_EQ(lab.HostTalks, 5);
    // This is the largest 16-bit value; one more would not fit, so the count has to stay where it
    // is.
    lab.HostTalks = 32767;
    EXPECT_EQ(bump(lab, 38, key::Right).size(), 0u);
    EXPECT_EQ(lab.HostTalks, 32767);
}

// The second bump differs from the first only in what the first changed, so its empty result shows
// that the gift is not repeated.
TEST_F(Houses, TheGateGivesTheAmuletOnceAndTheHeroStays) {
    InteriorScreen& cave = enter("frmshadow");
    const Lines amulet{
        says("Voice", "You have journeyed far and faced grave danger along the way. This is your reward, brave soul..."),
        "sound Sound/1solve.wav", says("Pellam says", "Wow! The shadow amulet!")};
    EXPECT_EQ(bump(cave, 22, key::Up), amulet);
    EXPECT_EQ(s.HasShadowAmulet, 1);
    EXPECT_EQ(bump(cave, 22, key::Up), Lines{});
    EXPECT_EQ(cave.HeroCell, 22);
}

// Lines for held amulets follow the opening in a fixed order: courage, earth, wind. With all flags
// at 0 the advice to obtain some takes their place, but a flag of 2 brings neither the courage
// line nor that advice.
TEST_F(Houses, TheLegendReadsOneLineForEveryAmuletHeld) {
    const std::string opening = says(
        "Tablet", "Legend of the three Amulets... only with all three can one save innocents from tyranny...");
    const std::string courage = says(
        "Tablet", "Leap over pools of water and lava with courage, attack in eight directions at once.");
    const std::string earth = says("Tablet",
                                   "Second most powerful for journey be the Earth Amulet, create quakes and destroy "
                                   "all enemies in range.");
    const std::string wind = says("Tablet", "Use the wind amulet to bring everything to a standstill.");
    const std::string tablet = says("Pellam says", "Ah, an ancient stone tablet. What should I read about?");
    struct Case {
        std::int16_t courage, earth, wind;
        Lines said;
    };
    const Case cases[] = {
        {0, 0, 0, {tablet, opening, says("Tabler", "Obtain some of the amulets and return to learn more.")}},
        {0, 0, 1, {tablet, opening, wind}},
        {1, 1, 0, {tablet, opening, courage, earth}},
        {1, 1, 1, {tablet, opening, courage, earth, wind}},
        // Only a flag of exactly 1 counts as held.
        {2, 0, 0, {tablet, opening}},
    };
    InteriorScreen& tower = enter("frmtower");
    for (const Case& c : cases) {
        s.HasCourageAmulet = c.courage;
        s.HasEarthAmulet = c.earth;
        s.HasWindAmulet = c.wind;
        // Reading the tablet opens a popup that takes one queued caption, so each bump needs its
        // own, queued beforehand; otherwise the fake throws.
        rec.fake.queueMenu("The legend of the three amulets");
        EXPECT_EQ(bump(tower, 31, key::Up), c.said) << c.courage << c.earth << c.wind;
        EXPECT_EQ(tower.HeroCell, 31);
    }
}

// Three bumps at the same spot walk through Sid's states: chased out, given the key once
// DefeatedZaph is 1, and then only asked to leave because the key is held.
TEST_F(Houses, SidGivesTheKeyOnceAndOnlyAfterZaph) {
    InteriorScreen& home = enter("frmHome");
    const Lines chased{says("Sid", "Who are you!? Get out of my house!")};
    const Lines gift{says("Sid", "If I give you something will you stay out of my house?"), says("Pellam says", "Ok..."),
                     "sound Sound/1solve.wav",
                     says("Sid", "Take this rusty old key I found and please leave me alone."),
                     says("Pellam says", "Hmmm... the master key.")};
    EXPECT_EQ(bump(home, 19, key::Up), chased);
    s.DefeatedZaph = 1;
    EXPECT_EQ(bump(home, 19, key::Up), gift);
    EXPECT_EQ(s.HasMasterKey, 1);
    EXPECT_EQ(bump(home, 19, key::Up), Lines{says("Sid", "Please leave...")});
}

TEST_F(Houses, TheTeleporterLeavesWithTheWarpSoundForTheSailorsShore) {
    InteriorScreen& house = enter("frmwhitey");
    house.HeroCell = 57;
    // The key is pressed directly because bump would filter out the music and unload lines checked
    // below.
    game.engine().keyDown(key::Right, 0);
    const Lines lines = rec.lines();
    // ASSERT stops the test here if the transcript is too short; EXPECT would go on and index past
    // its end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "sound Sound/1warp.wav");
    EXPECT_EQ(lines[1], "music shopsong close");
    // Only the presence of this line and the unload is required, not their place, while the warp
    // sound and the closing of the shop's tune must come first and in that order.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "music song play"), lines.end()) << "the overworld's tune";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "unload frmwhitey"), lines.end());
    EXPECT_EQ(game.engine().active(), &g);
    EXPECT_EQ(g.AreaNumber, 8);
    EXPECT_EQ(g.PlayerCell, 28);
}

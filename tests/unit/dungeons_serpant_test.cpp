// Serpant's cave: its passages, what carries over from visit to visit, the
// Channeler, the switch and the door it opens, the lock, the cannon shot, the
// key, the pits, Serpant's rising, his fireball and his fall, the music, and
// values no real game reaches.
#include <gtest/gtest.h>

#include <string>

#include "dungeons/serpant_lair.h"
#include "engine/keys.h"
#include "overworld/game_screen.h"
#include "dungeon_fixture.h"

using namespace pellam;
using engine::TemplateId;
namespace key = engine::key;

namespace {
struct InTheCave : test::InADungeon<dungeons::SerpantScreen> {
    InTheCave()
        : InADungeon([](Game& built) -> dungeons::SerpantScreen& {
              return dynamic_cast<dungeons::SerpantScreen&>(*built.engine().find("frmSerpant"));
          }) {
        g.AreaNumber = 24;
        g.PlayerCell = 24;
        g.room();
        enter();
    }
    void tick() { e.advance(500); }
    // One tick of Serpant's 200 ms timer, whose draw says whether he gets
    // ready to spit.
    void serpantTick(bool readies) {
        e.random().force(readies ? 0.25 : 0.75);
        e.advance(200);
    }
    // Serpant's room with Serpant up and fighting, the hero on `cell`.
    void inTheFight(int cell) {
        at(4, cell);
        t.grid.place(4, t.serpantpic[1]);
        t.grid.place(13, t.serpantpic[2]);
        t.grid.place(67, t.tiles.wall);
        t.BossFightOn = 1;
    }
};
}  // namespace

TEST_F(InTheCave, EachEntryStartsInRoomZeroWithoutTheKeyButWithWhatStaysDone) {
    EXPECT_EQ(t.RoomNumber, 0);
    EXPECT_EQ(t.HeroCell, 49);
    EXPECT_EQ(t.ToggleCount, 2);
    t.KeyCount = 1;
    t.SwitchOn = 1;
    t.WallBlown = 1;
    t.PitDoorOpen = 1;
    at(0, 49);
    press(key::Down);  // the exit tile below the start cell
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    enter();
    EXPECT_EQ(t.KeyCount, 0);
    EXPECT_EQ(t.SwitchOn + t.WallBlown + t.PitDoorOpen, 3);
    struct Kept {
        int room, cell;
        TemplateId shows;
    };
    const Kept kept[] = {
        {29, 31, t.tiles.key},       // the key lies there again
        {19, 10, t.switchPic[1]},    // the switch stays on
        {3, 4, t.tiles.img},         // so the door stays open
        {20, 35, t.tiles.img},       // the wall stays blown
        {12, 27, t.tiles.img},       // the side door stays open
        {12, 31, t.tiles.img},       // and the Channeler is gone from it
    };
    for (const Kept& k : kept) {
        at(k.room, 49);
        EXPECT_TRUE(holds(k.cell, k.shows)) << "room " << k.room << " cell " << k.cell;
    }
}

TEST_F(InTheCave, EdgesChangeTheRoomBySteps) {
    expectPassages({
        {0, 4, key::Up, 1, 67},       {1, 67, key::Down, 0, 4},     {1, 35, key::Right, 10, 28},
        {10, 27, key::Left, 1, 34},   {10, 35, key::Right, 19, 28}, {19, 4, key::Up, 20, 67},
        {20, 35, key::Right, 29, 28}, {29, 27, key::Left, 20, 34},  {20, 4, key::Up, 21, 67},
        {21, 27, key::Left, 12, 34},  {12, 35, key::Right, 21, 28}, {12, 27, key::Left, 3, 34},
        {3, 4, key::Up, 4, 67},
    });
}

TEST_F(InTheCave, InvisibleWallsLookLikeFloorAndBlockLikeWalls) {
    at(19, 28);
    EXPECT_TRUE(holds(29, t.invisible));
    press(key::Right);
    EXPECT_EQ(t.HeroCell, 28);
}

TEST_F(InTheCave, TheToggleRiddleOpensTheWayNorth) {
    at(0, 48);
    press(key::Left);  // 47: A to B
    press(key::Up);    // 39
    press(key::Up);    // 30
    press(key::Up);    // 21
    press(key::Right);
    press(key::Right);  // 23
    press(key::Right);  // 24: A to B
    EXPECT_EQ(t.ToggleCount, 0);
    EXPECT_EQ(t.HeroCell, 23);
    forget();
    e.random().force(0.625);  // the scout at 31 steps right, and the walk ends without a skip
    tick();
    EXPECT_TRUE(floor(4));
    EXPECT_TRUE(saw("sound Sound/1solve.wav"));
}

TEST_F(InTheCave, TheChannelerLetsOnlyTheMicrophonePass) {
    struct Case {
        int room, cell, k, mic;
        const char* says;
        bool leaves;
    };
    const Case cases[] = {
        {1, 34, key::Right, 0, "you shalln't pass... \"", false},  // the trailing blank kept
        {1, 34, key::Right, 1, "you have a tool for song", true},
        {10, 24, key::Right, 1, "beware of the invisible walls", false},
        {12, 30, key::Right, 1, "Push a rock", false},
    };
    for (const Case& c : cases) {
        s.HasMicrophone = static_cast<std::int16_t>(c.mic);
        at(c.room, c.cell);
        forget();
        press(c.k);
        const int where = c.cell + 1;
        EXPECT_TRUE(saw(std::string("message \"Channeler\" \"")));
        EXPECT_TRUE(saw(c.says)) << c.says;
        EXPECT_EQ(floor(where), c.leaves) << c.says;
        EXPECT_EQ(t.HeroCell, c.cell) << "bumping him ends the key";
    }
    // Without the microphone he never moves.
    s.HasMicrophone = 0;
    at(1, 34);
    for (int i = 0; i < 6; ++i) tick();
    EXPECT_TRUE(holds(35, t.tiles.shopman));
}

TEST_F(InTheCave, TheSwitchTurnsOnAndOffFromItsRightOnly) {
    at(19, 11);
    forget();
    press(key::Left);
    EXPECT_EQ(t.SwitchOn, 1);
    EXPECT_TRUE(holds(10, t.switchPic[1]));
    EXPECT_TRUE(saw("message \"Pellam says\" \"Hmmmm...\""));
    EXPECT_TRUE(saw("sound Sound/1openlock.wav"));
    forget();
    press(key::Left);
    EXPECT_EQ(t.SwitchOn, 0);
    EXPECT_TRUE(holds(10, t.switchPic[0]));
    EXPECT_FALSE(saw("Hmmmm"));
    at(19, 19);      // on the invisible wall below it, put there by hand
    press(key::Up);  // the switch from below
    EXPECT_EQ(t.SwitchOn, 0);
    EXPECT_EQ(t.HeroCell, 19);
}

TEST_F(InTheCave, TheSwitchOpensTheDoorOfRoomThree) {
    for (int on : {0, 1}) {
        t.SwitchOn = static_cast<std::int16_t>(on);
        at(3, 13);
        EXPECT_TRUE(holds(4, on ? t.tiles.img : t.tiles.door));
        press(key::Up);
        EXPECT_EQ(t.HeroCell, on ? 4 : 13);
    }
}

TEST_F(InTheCave, TheLockWantsAKeyFromBelow) {
    struct Case {
        int keys, from, k;
        bool opens;
        const char* says;
    };
    const Case cases[] = {
        {0, 31, key::Up, false, "Great. Another door that requires a key."},
        {-5, 31, key::Up, false, "Great. Another door that requires a key."},  // a count set by hand
        {1, 31, key::Up, true, "sound Sound/1openlock.wav"},
        {1, 13, key::Down, false, ""},
    };
    for (const Case& c : cases) {
        at(3, c.from);
        t.KeyCount = static_cast<std::int16_t>(c.keys);
        forget();
        press(c.k);
        if (*c.says) {
            EXPECT_TRUE(saw(c.says)) << c.keys;
        }
        EXPECT_EQ(t.HeroCell, c.opens ? 22 : c.from) << c.keys;
        EXPECT_EQ(t.KeyCount, c.opens ? 0 : c.keys) << c.keys;
        EXPECT_EQ(holds(22, t.tiles.locked), !c.opens) << c.keys;
    }
}
TEST_F(InTheCave, TheKeyOfRoom29IsTakenFromItsRightAndLiesThereOnlyWhileNoneIsHeld) {
    at(29, 32);
    press(key::Left);
    EXPECT_EQ(t.KeyCount, 1);
    EXPECT_EQ(t.HeroCell, 31);
    at(29, 32);
    EXPECT_TRUE(floor(31));
}

TEST_F(InTheCave, TheCannonShotRunsNineStepsAndTakesNoKey) {
    at(20, 29);
    rec.fake.queueQuestion(engine::Answer::Yes);
    forget();
    press(key::Left);
    EXPECT_TRUE(saw("I wonder what it used to be used for."));
    EXPECT_EQ(t.CannonCell, 28);
    EXPECT_EQ(t.CannonStep, 1);
    EXPECT_EQ(t.CannonBusy, 1);
    EXPECT_EQ(t.HeroCell, 31);
    for (int k : {key::Up, key::Down, key::Left, key::Right, key::Space}) press(k);
    EXPECT_EQ(t.HeroCell, 31);
    EXPECT_TRUE(holds(31, t.tiles.man));
    tick();
    EXPECT_EQ(t.HeroCell, 40);
    tick();
    EXPECT_TRUE(holds(29, t.FireBallRight));
    for (int step = 4; step <= 8; ++step) {
        press(key::Up);
        tick();
        EXPECT_TRUE(holds(28 + step - 2, t.FireBallRight) && floor(28 + step - 3)) << step;
    }
    forget();
    tick();
    EXPECT_EQ(t.CannonBusy, 0);
    EXPECT_TRUE(floor(34) && floor(35));
    EXPECT_EQ(t.WallBlown, 1);
    EXPECT_TRUE(saw("sound-wait Sound/1boom.wav"));
    EXPECT_TRUE(saw("Wow! It blew right through the wall!"));
    press(key::Up);
    EXPECT_EQ(t.HeroCell, 31) << "keys work again";
}

TEST_F(InTheCave, OnlyTheCannonFacingTheCrackedWallBlowsIt) {
    at(20, 20);
    rec.fake.queueQuestion(engine::Answer::Yes);
    press(key::Left);  // the cannon at 19
    for (int i = 0; i < 8; ++i) tick();
    EXPECT_EQ(t.CannonBusy, 0);
    EXPECT_EQ(t.WallBlown, 0);
    EXPECT_TRUE(holds(35, t.Cracked));
    EXPECT_TRUE(holds(26, t.tiles.wall));
    at(20, 29);
    rec.fake.queueQuestion(engine::Answer::No);
    press(key::Left);
    EXPECT_EQ(t.CannonBusy, 0);
    EXPECT_EQ(t.HeroCell, 29);
    at(20, 34);
    forget();
    press(key::Right);
    EXPECT_TRUE(saw("This wall looks cracked."));
    EXPECT_EQ(t.HeroCell, 34);
}

// Each rock with the pit behind it and the cell the hero pushes it from.
TEST_F(InTheCave, TheRightPitOpensTheSideDoorFromEverySide) {
    struct Drop {
        int from, k, rock, pit;
    };
    const Drop drops[] = {
        {12, key::Left, 11, 10}, {28, key::Up, 19, 10},    {14, key::Right, 15, 16}, {34, key::Up, 25, 16},
        {37, key::Down, 46, 55}, {57, key::Left, 56, 55}, {43, key::Down, 52, 61},  {59, key::Right, 60, 61},
    };
    // He has stepped into the rock's cell by the time he speaks.
    int heroWhileSpeaking = -1;
    rec.fake.whileMessageShows = [&](const std::string&) {
        heroWhileSpeaking = holds(t.HeroCell, t.tiles.man) ? t.HeroCell : -1;
    };
    for (const Drop& d : drops) {
        t.PitDoorOpen = 0;
        at(12, d.from);
        t.RightPit = static_cast<std::int16_t>(d.pit);
        forget();
        press(d.k);
        EXPECT_EQ(heroWhileSpeaking, d.rock) << d.rock;
        EXPECT_EQ(t.HeroCell, d.rock) << d.rock;
        EXPECT_TRUE(holds(d.pit, t.pit)) << d.rock;
        EXPECT_TRUE(floor(27)) << d.rock;
        EXPECT_EQ(t.PitDoorOpen, 1) << d.rock;
        EXPECT_TRUE(saw("sound Sound/2droprock.wav")) << d.rock;
        EXPECT_TRUE(saw("Hey, it opened the door!")) << d.rock;
    }
    rec.fake.whileMessageShows = nullptr;
}

TEST_F(InTheCave, AWrongPitShutsEveryPitUntilTheRoomIsLaidOutAgain) {
    at(12, 12);
    t.RightPit = 16;
    int heroWhileSpeaking = -1;
    rec.fake.whileMessageShows = [&](const std::string&) {
        heroWhileSpeaking = holds(t.HeroCell, t.tiles.man) ? t.HeroCell : -1;
    };
    forget();
    press(key::Left);  // into 10
    rec.fake.whileMessageShows = nullptr;
    EXPECT_EQ(heroWhileSpeaking, 11) << "he speaks from where the rock was";
    EXPECT_TRUE(saw("sound Sound/1droprock.wav"));
    EXPECT_TRUE(saw("Rats, better go out and come back later."));
    EXPECT_EQ(t.RightPit, 67);
    for (int i = 0; i < 3; ++i) press(key::Right);
    press(key::Right);  // into 16, once the right one
    EXPECT_TRUE(holds(27, t.sidedoor));
    EXPECT_EQ(t.PitDoorOpen, 0);
    // Laid out again, the right pit is drawn anew among the four.
    const int pits[] = {10, 16, 55, 61};
    for (int i = 0; i < 4; ++i) {
        e.random().force((i + 0.5) / 4);
        at(12, 34);
        EXPECT_EQ(t.RightPit, pits[i]);
    }
}

TEST_F(InTheCave, ARockMovesOnlyIntoAPit) {
    for (TemplateId beyond : {t.tiles.img, t.tiles.wall}) {
        at(12, 39);
        t.grid.place(40, t.tiles.rock);
        t.grid.place(41, beyond);
        forget();
        press(key::Right);
        EXPECT_TRUE(holds(40, t.tiles.rock));
        EXPECT_EQ(t.HeroCell, 39);
        EXPECT_FALSE(saw("sound"));
    }
}

TEST_F(InTheCave, SerpantRisesOnlyOnceTheHeroIsOffTheEntryCell) {
    at(4, 67);
    tick();
    EXPECT_TRUE(holds(4, t.tiles.wall));
    press(key::Up);
    tick();
    EXPECT_TRUE(holds(4, t.serpantpic[0]));
    EXPECT_TRUE(holds(67, t.tiles.wall)) << "the way back is shut";
    tick();
    EXPECT_TRUE(holds(4, t.serpantpic[2]));
    forget();
    tick();
    EXPECT_TRUE(saw("message \"Serpant\" \"Ssssooo..."));
    EXPECT_TRUE(saw("music serpantsong play"));
    EXPECT_EQ(t.BossFightOn, 1);
    EXPECT_TRUE(holds(4, t.serpantpic[1]));
    EXPECT_TRUE(holds(13, t.serpantpic[2]));
}

TEST_F(InTheCave, SerpantSpitsOnTheMainTickAfterHeGotReady) {
    inTheFight(58);
    serpantTick(true);
    EXPECT_TRUE(holds(13, t.serpantpic[3]));
    forget();
    e.advance(300);  // the main tick at 500
    EXPECT_TRUE(saw("sound Sound/2shoot.wav"));
    EXPECT_TRUE(holds(22, t.sfire[0]));
    EXPECT_TRUE(holds(13, t.serpantpic[2]));
    EXPECT_EQ(t.ShotInFlight, 1);
    // Ready again while it flies: the fireball waits that tick instead.
    serpantTick(true);
    EXPECT_TRUE(holds(22, t.sfire[0]));
    EXPECT_TRUE(holds(13, t.serpantpic[2]));
}

TEST_F(InTheCave, TheFireballFallsJumpsThePitAndHitsAStandingHero) {
    struct Case {
        int hero, ball;
        bool swinging;
        int wantBall, wantHP;
    };
    const Case cases[] = {
        {58, 22, false, 31, 100},  // falls onto floor
        {58, 31, false, 49, 100},  // jumps the pit
        {58, 49, false, -1, 75},   // onto the hero
        {58, 49, true, 49, 100},   // waits above the swinging hero
        {50, 58, false, -1, 100},  // the wall below: spent
    };
    for (const Case& c : cases) {
        inTheFight(c.hero);
        s.HP = 100;
        if (c.swinging) e.keyDown(key::Space, 0);
        t.grid.place(c.ball, t.sfire[0]);
        t.ShotInFlight = 1;
        serpantTick(false);
        EXPECT_EQ(s.HP, c.wantHP) << c.hero << " " << c.ball;
        if (c.wantBall < 0) {
            EXPECT_EQ(count(t.sfire[0]), 0) << c.hero << " " << c.ball;
            EXPECT_EQ(t.ShotInFlight, 0) << c.hero << " " << c.ball;
        } else {
            EXPECT_TRUE(holds(c.wantBall, t.sfire[0])) << c.hero << " " << c.ball;
        }
        EXPECT_TRUE(holds(c.hero, c.swinging ? t.tiles.batup : t.tiles.man)) << c.hero << " " << c.ball;
        if (c.swinging) e.keyUp(key::Space, 0);
    }
    // Over the pit it lands on whatever stands beyond, the hero too, standing
    // or swinging, and does him no harm there; he shows again once it falls on.
    for (bool swinging : {false, true}) {
        inTheFight(49);
        s.HP = 100;
        if (swinging) e.keyDown(key::Space, 0);
        t.grid.place(31, t.sfire[0]);
        t.ShotInFlight = 1;
        serpantTick(false);
        EXPECT_TRUE(holds(49, t.sfire[0])) << swinging;
        serpantTick(false);
        EXPECT_TRUE(holds(58, t.sfire[0])) << swinging;
        EXPECT_TRUE(holds(49, t.tiles.man)) << swinging;
        EXPECT_EQ(s.HP, 100) << swinging;
        if (swinging) e.keyUp(key::Space, 0);
    }
}

TEST_F(InTheCave, TheFireballBattedBackBeatsSerpant) {
    inTheFight(58);
    t.grid.place(49, t.sfire[0]);
    t.ShotInFlight = 1;
    press(key::Space);
    EXPECT_TRUE(holds(49, t.sfire[1]));
    serpantTick(false);
    EXPECT_TRUE(holds(31, t.sfire[1]));
    serpantTick(false);
    EXPECT_TRUE(holds(22, t.sfire[1]));
    forget();
    serpantTick(false);
    EXPECT_TRUE(saw("How wasss my sssecret exsssposssed???"));
    EXPECT_TRUE(saw("Now to get out of this slime hole."));
    EXPECT_EQ(s.DefeatedSerpant, 1);
    EXPECT_EQ(s.HasTorch, 1);
    EXPECT_EQ(t.BossFightOn, 0);
    EXPECT_FALSE(t.loaded());
    EXPECT_EQ(e.active(), &g);
    EXPECT_TRUE(g.grid.holds(15, g.tiles.debris)) << "the cave's steps fall in";
    EXPECT_EQ(g.SongHeld, 0);
}

TEST_F(InTheCave, TheThemeHandsOverToSerpantsTuneOnlyInTheFight) {
    forget();
    t.channel("shopsong")->onDone();
    EXPECT_TRUE(saw("music shopsong play"));
    EXPECT_FALSE(saw("serpantsong play"));
    t.BossFightOn = 1;
    forget();
    t.channel("shopsong")->onDone();
    EXPECT_TRUE(saw("music shopsong close"));
    EXPECT_TRUE(saw("music serpantsong play"));
    EXPECT_FALSE(saw("music shopsong play"));
    forget();
    t.channel("serpantsong")->onDone();
    EXPECT_TRUE(saw("music serpantsong play"));
    t.BossFightOn = 0;
    forget();
    t.channel("serpantsong")->onDone();
    EXPECT_FALSE(saw("music serpantsong"));
}

// Values no real game reaches, as a scenario's `set` makes them.
TEST_F(InTheCave, HandSetValuesNeitherCrashNorHang) {
    // A shot count beyond its nine steps ends the shot.
    for (int step : {9, 100, 32767, -32768}) {
        at(20, 40);
        t.CannonBusy = 1;
        t.CannonStep = static_cast<std::int16_t>(step);
        t.CannonCell = static_cast<std::int16_t>(step);
        tick();
        EXPECT_EQ(t.CannonBusy, 0) << step;
        press(key::Up);
        EXPECT_EQ(t.HeroCell, 31) << step;
    }
    // A flight whose fireball is gone lets Serpant spit again.
    inTheFight(58);
    t.ShotInFlight = 1;
    serpantTick(false);
    EXPECT_EQ(t.ShotInFlight, 0);
    serpantTick(true);
    EXPECT_TRUE(holds(13, t.serpantpic[3]));
    // A right pit out of range opens nothing; the hero off the grid bumps nothing.
    at(12, 12);
    t.RightPit = -1;
    press(key::Left);
    EXPECT_EQ(t.PitDoorOpen, 0);
    for (int cell : {-300, 72, 32767}) {
        at(4, cell);
        press(key::Space);
        for (int k : {key::Up, key::Down, key::Left, key::Right}) press(k);
        serpantTick(true);
        tick();
    }
    // An unknown room lays out only the frame.
    at(999, 49);
    EXPECT_EQ(count(t.tiles.wall), 28);
    press(key::Up);
    EXPECT_EQ(t.HeroCell, 40);
}

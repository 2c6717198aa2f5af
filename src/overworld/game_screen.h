#pragma once
// frmgame: the overworld. The grid of the current area, the status strip
// below it and the item panel that slides out to the right; the Game and
// Help menus; the three music channels; and the timers that drive play.
//
// Split by concern: game_screen.cpp (load, new game, music, keys),
// status_panel.cpp (status strip, item panel, status tick and death),
// game_menus.cpp (menus, saving and loading), area_layouts.cpp (room),
// movement.cpp (keys and steps), bump_rules.cpp (what a bump does), doors.cpp
// (doors and the return points), signs_and_bushes.cpp, overworld_timers.cpp
// (animations, Bootleg's fight, ambient sounds), enemies.cpp (scouts,
// shooters, the spider and bullets), conversations.cpp and
// conversations_quest.cpp (the characters), special_events.cpp, console.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen.h"
#include "overworld/tile_kinds.h"
#include "state/game_state.h"
#include "state/save_file.h"

namespace pellam {
class Game;
}

namespace pellam::overworld {

struct Heading;
enum class After;

class GameScreen : public engine::Screen {
public:
    explicit GameScreen(Game& game);

    // Screen variables (never saved; kept across visits, new games and loads).
    std::int16_t AreaNumber = 0;
    std::int16_t PlayerCell = 0;
    std::string Facing;
    std::int16_t InputBusy = 0;
    std::int16_t SongHeld = 0;
    std::int16_t BootlegMusicOn = 0;
    std::int16_t ScoutCount = 0;
    std::int16_t SecretWiffle = 0;  // -1 once the console's phrase has set it
    std::int16_t ShooterCount = 0;
    std::int16_t BulletCount = 0;  // the shooters' bullets in flight
    std::int16_t AntigravOn = 0;   // not saved; opens area 49's south gate
    // keyup: the disk's write protection (not saved; Scot reads it).
    std::int16_t DiskWritable = 0;
    // talk: outlives new games and loads; only the program's start zeroes it.
    std::int16_t ScottRewarded = 0;  // raised when Scot hands over the antigrav

    OverworldTiles tiles{templates};

    // Operations other screens call.
    void NewGame();
    void LoadGameFromMenu();  // the Game menu's "&Load Game"
    void SaveGame();          // the Game menu's "&Save Game" (the desktop offers it after a fault)
    void PlaySong();
    // A room or dungeon gives the hero back: the area's tune again, the
    // screen unloaded, the overworld shown.
    void takeBack(engine::Screen& from);
    void room();  // lays out the current area
    void CheckIfPellamsDead();
    // Dungeons whose screens a death unloads join here when they are built
    // (the polyquine lair, the tree, the cult temple, the serpent's cave and
    // Angler's fortress); the others stay loaded. Every interior joins too.
    void unloadWhenPellamDies(engine::Screen& dungeon) { deathUnloads_.push_back(&dungeon); }
    void revival();  // a heart's healing
    void DoorDispatch();
    // Each door's place, looked up by its row's name once every place is
    // built (the game does so; a test that stands in a place does it again).
    void openDoors();
    // The place behind an area's door; null without a row or a built place.
    engine::Screen* behindDoor(int area) const;
    // Return points: other screens send the hero back to these places.
    void ExitHole1();
    void ExitHole2();
    void TeleportMe();
    void TeleportMe2();
    void Read_From_Sign();
    void Look_In_Bush();
    // keyup: the Shadow power's warp and a beaten enemy's drop (key_up.cpp, attacks.cpp).
    void OracleMove();
    void rndItem(int cell);

    // timers (overworld_timers.cpp, enemies.cpp): what moves by itself.
    std::int16_t BootlegCell = 0;  // where Bootleg was last put during his fight
    // Bootleg's conversation starts his fight: his moves and blows run on
    // Timer2 from now on, and the end of the closed area tune starts his.
    void StartBootlegFight();

    // Conversations: the bump rules start them.
    void Chat_With_Chick();
    void Chat_With_OldMan();
    void Chat_With_Scott();
    void Chat_With_Leonard();
    void chat_With_Bootleg();
    void Chat_With_Gordon();
    void Chat_With_Quillon();
    void Chat_With_punk();
    void chat_with_piggut();
    void Chat_with_jelly();
    void chat_with_baby();
    void Chat_With_Brindo();
    void Chat_With_SickMunk();
    void Chat_With_Wizard_Cryptmag();
    // Special events other parts of the game call.
    void BootKill();          // the bat's blow that ends Bootleg's fight
    void JellyLeave();        // one step of the jelly's walk, while InputBusy is 1
    void DestroyDungeon();    // a fallen boss's entrance collapses: steps become debris
    void CheatMe();           // the load step's optional tree picture

    void onLoad() override;
    void onKeyDown(int key, int shift) override;
    void onKeyUp(int key, int shift) override;
    void onBackgroundPress() override;
    void onFocusLost() override;
    void onFocusGained() override;
    void onCloseBox() override;

    static constexpr int kClosedWidth = 5940;
    static constexpr int kOpenWidth = 9705;
    static constexpr int kSlideStep = 200;  // Timer4's widening
    // The slide stops at its first step at or past kOpenWidth: the game's widest window.
    static constexpr int kWidestWidth =
        kClosedWidth + (kOpenWidth - kClosedWidth + kSlideStep - 1) / kSlideStep * kSlideStep;

private:
    state::GameState& gs();
    void startPlayTimers();
    void onSongDone();
    void abandonBootlegFight();
    void closeInventory();

    // status_panel.cpp: the controls the status tick and the layouts keep current.
    using Counter = state::Value state::GameState::*;
    struct FlagPicture {
        engine::Control& picture;
        Counter flag;
    };
    struct CountDisplay {
        engine::Control& picture;
        engine::Control& label;
        const char* text;
        Counter count;
    };
    struct AmuletDisplay {
        engine::Control& picture;
        Counter held, active;
        int standPose, swingPose;
    };
    struct StatusPanel {
        engine::Control& HealthBar;
        engine::Control& lblMoney;
        engine::Control& wiffle;
        engine::Control& pouch;
        std::vector<FlagPicture> flags;
        std::vector<CountDisplay> counts;
        std::vector<AmuletDisplay> amulets;
    };
    StatusPanel buildStatusPanel();
    void statusTick();
    // Brings the panel and the hero's look up to what the game state says
    // (all but the disk's tooltip, which the disk's own click sets too).
    void refreshPanel();
    void deathCheck();
    void explosionStep();
    void dressHero();
    void showItems();

    // movement.cpp, doors.cpp
    void walk(const Heading& h);
    After leaveArea(const Heading& h);
    void returnTo(int area, int cell);

    // overworld_timers.cpp, enemies.cpp
    void wireTimers();
    void mainTick();
    void bootlegFight();
    bool burstScan();
    void treeTick();
    void ambientSound();
    void hitHero();
    void enemyWalk();
    void shootersFire();
    void bulletsFly();

    // keyup: key_up.cpp, attacks.cpp, inventory_items.cpp
    After walkFriendBehind();
    After releaseAmuletPower();
    void dropBomb();
    void swingBat();
    void stillTheWorld();
    int strikeTarget() const;  // the cell a bomb or swing reaches, or -1
    void wireItemClicks();
    void useWater();
    void useSilverBat();
    void useAntigrav();
    void useDisk();
    void showDiskTip();

    // game_menus.cpp
    void buildMenus();
    // conversations.cpp, console.cpp: the Dialog menu's pop-up and the hidden console item
    engine::MenuItem chickpeaMenu();
    void giveChickpeaWater(bool forHints);
    void Console();  // the hidden console (Ctrl+Z)
    void LoadGame();
    void ExitToMainMenu();

    Game& game_;
    state::SaveRecord record_;  // its last value survives from the last load
    engine::Control* Shape1 = nullptr;      // the backdrop behind the grid
    engine::Control* mapPicture = nullptr;
    engine::Control* diskPicture = nullptr;  // keyup: its tooltip follows DiskWritable
    // The game state the panel was last brought up to date with; none after
    // a load, which gives the panel's controls and the hero's look their design.
    std::optional<state::GameState> panelShows_;
    std::vector<engine::Screen*> deathUnloads_;  // the item panel's map, whose tooltip names the area
    std::vector<engine::Screen*> behindDoors_;   // one per row of the door table

    engine::Timer& Timer1 = makeTimer(1, false);
    engine::Timer& Timer2 = makeTimer(500, false);
    engine::Timer& Timer3 = makeTimer(1000, false);
    engine::Timer& Timer4 = makeTimer(1, false);
    engine::Timer& Timer5 = makeTimer(6500, false);
    engine::Timer& Timer6 = makeTimer(10000, false);
    engine::Timer& Timer7 = makeTimer(100, false);
    engine::Timer& Timer8 = makeTimer(250, false);
    engine::Timer& Timer9 = makeTimer(700, true);
    engine::MusicChannel& song = makeChannel("song");
    engine::MusicChannel& losssong = makeChannel("losssong");
    engine::MusicChannel& bootlegsong = makeChannel("bootlegsong");
    StatusPanel panel_ = buildStatusPanel();  // after tiles: the spider picture is a tile kind
};

}  // namespace pellam::overworld

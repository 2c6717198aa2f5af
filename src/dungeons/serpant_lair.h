#pragma once
// frmSerpant, the cave below the steps of overworld area 24 where the
// serpent Serpant lives: floor toggles, a chanting Channeler, an old cannon
// and a cracked wall, a key, rocks and pits, a switch behind invisible walls,
// and Serpant, beaten with his own fireball batted back at him.
#include <cstdint>
#include <vector>

#include "dungeons/dungeon_screen.h"

namespace pellam::dungeons {

class SerpantScreen : public DungeonScreen {
public:
    explicit SerpantScreen(Game& game);

    // The load step resets KeyCount (with RoomNumber and HeroCell): the key
    // must be fetched again on every visit, while the switch, the blown wall
    // and the side door stay as the hero left them for the whole run.
    std::int16_t SwitchOn = 0;
    std::int16_t WallBlown = 0;
    std::int16_t PitDoorOpen = 0;
    std::int16_t RightPit = 0;      // the pit of room 12 that opens its side door; 67 after a wrong drop
    std::int16_t CannonBusy = 0;    // a shot is under way: keys do nothing, the main tick moves it on
    std::int16_t CannonStep = 0;    // 1..9 while the shot runs
    std::int16_t CannonCell = 0;
    std::int16_t ShotInFlight = 0;  // Serpant's fireball, falling or batted back, is on the grid

    TemplateId invisible = kind("invisible"), pit = kind("pit"), sidedoor = kind("sidedoor"), statue = kind("statue");
    std::vector<TemplateId> switchPic = kinds("switch", 2);  // off, on
    TemplateId cannonright = kind("cannonright"), FireBallRight = kind("FireBallRight"), Cracked = kind("Cracked");
    // Head rising, head, body, body spitting.
    std::vector<TemplateId> serpantpic = kinds("serpantpic", 4);
    // The fireball falling, and batted back upwards.
    std::vector<TemplateId> sfire = kinds("sfire", 2);
    TemplateId boom = kind("boom");

private:
    void onLoadDungeon() override;
    After beforeKeyDown(int key) override;
    After beforeKeyUp(int key) override;
    void BuyStuff() override;
    void mainTick() override;

    std::vector<RoomPlan> buildRooms();
    std::vector<BumpRow> buildBumps();
    void drawRightPit();

    After dropRock(const Heading& h, int T);
    After tryLock(int T);
    After switchOn(int T);
    After switchOff(int T);
    After inspectCannon(int T);
    void zCannonFire();

    void serpantRises();
    void serpantSpeaks();
    void SerpantTimerTick();
    void moveFireball();
    bool fireballFalls(int i);
    bool fireballRises(int i);
    void beatSerpant();

    engine::Timer& SerpantTimer = makeTimer(200, true);
    std::vector<Walker> walkers_;
};

}  // namespace pellam::dungeons

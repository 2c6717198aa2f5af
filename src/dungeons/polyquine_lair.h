#pragma once
// frmpolylair, Polyquine's lair behind the steps of overworld area 34: two
// plate riddles, a key and its door, the cage, a heart, and Polyquine in a
// sealed arena down a stairway.
#include <cstdint>
#include <vector>

#include "dungeons/dungeon_screen.h"

namespace pellam::dungeons {

class PolyLairScreen : public DungeonScreen {
public:
    explicit PolyLairScreen(Game& game);

    // The load step resets KeyCount (with RoomNumber and HeroCell), and puts
    // back a key taken but not used: the door opened, the heart used and the
    // blows landed on Polyquine count for the whole run.
    std::int16_t KeyTaken = 0;
    std::int16_t DoorOpened = 0;
    std::int16_t HeartUsed = 0;
    std::int16_t BossHits = 0;

    TemplateId statue = kind("statue"), steps = kind("steps"), cage = kind("cage"), polyboss = kind("polyboss");

    void onUnload() override;

private:
    void onLoadDungeon() override;
    After beforeBump(const Heading& h, int P) override;
    After swingAt(int T) override;
    void BuyStuff() override;
    void mainTick() override;

    std::vector<RoomPlan> buildRooms();
    std::vector<BumpRow> buildBumps();
    void randomPlates();
    void layOutArena();
    void descend(const Heading& h);
    After unlockDoor(int T);
    After pickUpCage(int T);
    void plateRiddles();
    void polyquineFalls(int T);

    std::vector<Walker> walkers_;
};

}  // namespace pellam::dungeons

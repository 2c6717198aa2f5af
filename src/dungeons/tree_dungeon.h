#pragma once
// frmTree, the great tree of overworld area 31: Snaksskule and his renegade
// squirrels. tree_dungeon.cpp holds the rooms and the bump table,
// tree_events.cpp the ticks, the characters and the boss.
#include <cstdint>
#include <vector>

#include "dungeons/dungeon_screen.h"

namespace pellam::dungeons {

class TreeScreen : public DungeonScreen {
public:
    explicit TreeScreen(Game& game);

    // Screen variables of the tree. The load step resets RubbleMoved only:
    // keys, the light and a fight once begun carry over to the next visit.
    std::int16_t LightOn = 0;
    std::int16_t RubbleMoved = 0;

    // The tree's own tile kinds.
    TemplateId metae = kind("metae"), meta = kind("meta");
    std::vector<TemplateId> smoke = kinds("smoke", 2), eye = kinds("eye", 2), h2o = kinds("h2o", 2);
    TemplateId Rayman = kind("Rayman");
    std::vector<TemplateId> looker = kinds("looker", 2);
    TemplateId switchOff = kind("switch"), switched = kind("switched"), statue = kind("statue"), dark = kind("dark");
    std::vector<TemplateId> boss = kinds("boss", 3);
    TemplateId bolt = kind("bolt"), Bolt_Fence = kind("Bolt_Fence"), imgjr = kind("imgjr"), rubble = kind("rubble");
    std::vector<TemplateId> alpha = kinds("alpha", 4);

    void onUnload() override;

private:
    void onLoadDungeon() override;
    void beforeLayout() override;
    After beforeKeyDown(int key) override;
    After beforeBump(const Heading& h, int P) override;
    After beforeKeyUp(int key) override;
    void bombAt(int T) override;
    After swingAt(int T) override;
    bool swallowRock(const Heading& h, int T, int B) override;
    void BuyStuff() override;
    void mainTick() override;

    std::vector<RoomPlan> buildRooms();
    std::vector<BumpRow> buildBumps();
    void layOutBossRoom();
    void fenceAndSmokeTick();
    void blinkRayman();
    void arrowRiddle();
    bool bossTurn(int cell);

    After stepOverFence(int T);
    After fence();
    After flipSwitch(int T);
    After moveRubble(int T);
    void chatwithRay();
    void ChatWithSnaksskule();
    void snaksskuleFalls(int T);

    engine::Timer& Timer2 = makeTimer(1250, true);
    std::vector<Walker> walkers_;
};

}  // namespace pellam::dungeons

#pragma once
// frmCult, the cult temple behind the jammed door of overworld area 39: the
// unsettled spirit, the cultists and the key they leave, the rock riddle, the
// weight device, Zaph and his orbs, the grappling hook and the warp out.
#include <array>
#include <cstdint>
#include <vector>

#include "dungeons/dungeon_screen.h"

namespace pellam::dungeons {

class CultScreen : public DungeonScreen {
public:
    explicit CultScreen(Game& game);

    // Screen variables of the temple. The load step resets every one of
    // them: nothing carries over from an earlier visit.
    std::int16_t ScoutCount = 0;  // cultists counted at the last layout, less those killed since
    std::int16_t RocksSolved = 0;
    std::int16_t LockOpened = 0;
    std::int16_t ButtonBlown = 0;
    std::int16_t RimSet = 0;
    std::array<std::int16_t, 3> ZaphHits{};  // one flag per blow; every layout clears them

    TemplateId darkwall = kind("darkwall"), pit = kind("pit"), spirit = kind("spirit");
    std::vector<TemplateId> block = kinds("block", 8);  // stairs, each leading one way
    std::vector<TemplateId> firepit = kinds("firepit", 3);
    TemplateId clue = kind("clue"), button = kind("button"), button_explode = kind("button_explode");
    TemplateId smoke = kind("smoke"), Zaph = kind("Zaph");
    std::vector<TemplateId> bubble = kinds("bubble", 2), Chest = kinds("Chest", 2);
    TemplateId pushbutton = kind("pushbutton"), portal = kind("portal"), rim = kind("rim");

private:
    void onLoadDungeon() override;
    void beforeLayout() override;
    void afterLayout() override;
    After beforeKeyDown(int key) override;
    After beforeBump(const Heading& h, int P) override;
    After beforeKeyUp(int key) override;
    void bombAt(int T) override;
    After swingAt(int T) override;
    void mainTick() override;
    void bossTuneEnded() override;

    std::vector<RoomPlan> buildRooms();
    std::vector<BumpRow> buildBumps();
    After climb(int roomStep, int cellStep);
    After openTheLock(int T);
    After openChest(int T);
    After push(const Heading& h, int T);
    After warp();

    void BattleZaph();
    void zaphShowsHimself();
    void pushOutTheWall();
    void rockRiddle();
    void Timer2Tick();
    void MoveDoomBubble();
    void HitZaph();
    void ClearBubbles();
    // A floor cell drawn at random, or -1 when the grid has none.
    int randomFloorCell();

    engine::Timer& Timer2 = makeTimer(500, true);
    std::vector<Walker> cultists_, cultistsAndZaph_;
};

}  // namespace pellam::dungeons

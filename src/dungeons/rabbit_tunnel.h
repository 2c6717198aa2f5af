#pragma once
// rabbittunnel, the tunnel the rabbits dug between the doors of overworld
// areas 33 (its south end) and 48 (its north end): five rooms stacked south to
// north, Fuzzy and his rabbits, and the pit viper Surmon in the middle room.
// No status strip and no damage; only the arrow keys act.
#include <cstdint>
#include <vector>

#include "dungeons/dungeon_screen.h"

namespace pellam::dungeons {

class RabbitTunnelScreen : public DungeonScreen {
public:
    explicit RabbitTunnelScreen(Game& game);

    // Kept for the whole run, whatever games are started or loaded.
    std::int16_t FuzzyTalks = 0;
    std::int16_t SurmonWarned = 0;

    // The two ends' stairs (block leads south, blockz north), Fuzzy, and the
    // wandering rabbits: drawn like Fuzzy but a kind of their own.
    TemplateId blockz = kind("blockz"), fuzzy = kind("fuzzy");
    TemplateId rabbit = templates.add("scout", "rabbittunnel/fuzzy");

private:
    void onLoadDungeon() override;
    void frame() override;
    void BuyStuff() override;
    void mainTick() override;

    std::vector<RoomPlan> buildRooms();
    std::vector<BumpRow> buildBumps();
    void sideWalls();
    void rabbitWarren();
    After chatWithFuzzy();
    After leaveNorth();
    After leaveSouth();
    After comeOut(void (overworld::GameScreen::*exitHole)());

    std::vector<Walker> rabbits_;
};

}  // namespace pellam::dungeons

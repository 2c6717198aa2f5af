#pragma once
// frmlostdesert, the Lost Desert Zone behind the door of overworld area 67: a
// maze of seven sand rooms with the Courage Amulet in a chest. No enemies, no
// timers, no damage; only the arrow keys act.
#include <vector>

#include "dungeons/dungeon_screen.h"

namespace pellam::dungeons {

class LostDesertScreen : public DungeonScreen {
public:
    explicit LostDesertScreen(Game& game);

    // The desert's own kinds; the palm is its wall, the sign its host.
    TemplateId boulder = kind("boulder"), skull = kind("skull"), Chest = kind("Chest"), openchest = kind("openchest");
    // The pyramid across the top of room 3: left slope, middle, right slope.
    std::vector<TemplateId> pyramid = kinds("metalman", 3);

private:
    void frame() override;
    void BuyStuff() override;
    // No timer keeps the bar current here: every finished step redraws it.
    void afterStep() override { drawHealth(); }
    std::vector<RoomPlan> buildRooms();
    std::vector<BumpRow> buildBumps();
    After openChest(int T);
};

}  // namespace pellam::dungeons

// Clicks on the item panel's pictures: drinking water or medicine, the
// silver bat, choosing the amulet power that Z releases, the antigrav
// device, the disk's write protection, the map and the microphone. The
// panel itself is built in status_panel.cpp.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/engine.h"
#include "engine/int16.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "shell/map_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

using state::GameState;
using state::Value;

namespace {
// Each amulet picture selects its own power and clears the other three.
struct AmuletPower {
    const char* picture;
    const char* words;
    Value GameState::*flag;
};
constexpr AmuletPower kPowers[] = {
    {"shadow", "Powers of darkness unite... from the souls of lost battles make my bat ignite!",
     &GameState::ShadowActive},
    {"courage", "Courage! I summon you!", &GameState::CourageActive},
    {"wind", "Wind! I summon you!", &GameState::WindActive},
    {"earth", "Earth! I summon you!", &GameState::EarthActive},
};

// The silver bat doubles MaxHP only while it is below this.
constexpr int kSilverBatTop = 6400;

}  // namespace

void GameScreen::wireItemClicks() {
    for (const AmuletPower& power : kPowers)
        require(power.picture).onClick = [this, &power] {
            closeInventory();
            engine().message(power.words, kPellam);
            for (const AmuletPower& other : kPowers) gs().*other.flag = 0;
            gs().*power.flag = 1;
        };
    // Its picture is hidden only on the next status tick: a click right after
    // a new game or a load may find no medicine left.
    require("med").onClick = [this] {
        if (gs().MedicineCount < 1) return;
        engine::sub16(gs().MedicineCount, 1);
        gs().HP = gs().MaxHP;
        engine().message("Full Restore sucessful.", "");
        closeInventory();
    };
    require("water").onClick = [this] { useWater(); };
    require("silver").onClick = [this] { useSilverBat(); };
    require("antigrav").onClick = [this] { useAntigrav(); };
    diskPicture = &require("disk");
    diskPicture->onClick = [this] { useDisk(); };
    showDiskTip();
    mapPicture->onClick = [this] {
        closeInventory();
        game_.frmmap().ShowWhere(AreaNumber);
    };
    require("mike").onClick = [this] {
        engine().message("Testing... 1,2,3... testing... 1,2,3... I always wanted to say that!", kPellam);
    };
}

// Near full health the water is kept: no message, and the panel stays open.
void GameScreen::useWater() {
    GameState& s = gs();
    const int tenth = engine::roundHalfEven16(s.MaxHP / 10.0);  // a half to the even neighbour
    if (s.HP > s.MaxHP - tenth) return;
    engine::add16(s.HP, tenth);
    s.HasWater = 0;
    engine().message("10% Restore sucessful!", "");
    closeInventory();
}

// From the starting 100 the bat works six times, up to 6400; HP stays where it was.
void GameScreen::useSilverBat() {
    GameState& s = gs();
    if (s.SilverBatCount < 1) return;  // as with the medicine, the picture may lag
    if (s.MaxHP >= kSilverBatTop) {
        engine().message("When Pellam trys to use this item, he cannot. His HP is at it's top level.", "");
        return;
    }
    engine::sub16(s.SilverBatCount, 1);
    engine().message(
        "The bat glows for a nanosecond and then as in fades, Pellam's maximum health level doubles.", "");
    engine::add16(s.MaxHP, s.MaxHP);
    closeInventory();
}

// Only the Earth power, once Angler has fallen, lifts the trees of area 49.
void GameScreen::useAntigrav() {
    if (gs().EarthActive != 1 || gs().DefeatedAngler != 1) return;
    engine().playSound("Sound/1solve.wav");
    engine().message("Lift up, oh trees, in south central...", kPellam);
    AntigravOn = 1;
}

void GameScreen::useDisk() {
    closeInventory();
    if (DiskWritable == 0) {
        engine().message("Now the disk is set to Write Enable", kPellam);
        DiskWritable = 1;
    } else {
        engine().message("Now the disk is set to Read only", kPellam);
        DiskWritable = 0;
    }
    showDiskTip();
}

// The tooltip follows the setting; the status tick keeps it current as the
// mouse would find it.
// The status tick runs this every 16 ms: an unchanged tip is not written again.
void GameScreen::showDiskTip() {
    const std::string_view tip = DiskWritable == 0 ? "Read only." : "Write Enable";
    if (diskPicture->tooltip != tip) diskPicture->tooltip = tip;
}

}  // namespace pellam::overworld

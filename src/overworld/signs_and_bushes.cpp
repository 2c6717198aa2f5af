// Signs speak their area's text; bushes sometimes hide money.
#include "engine/engine.h"
#include "engine/int16.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

namespace {
// Some signs are titled with a capital S: the game's own spelling, kept.
constexpr const char* kSign = "The sign says";
constexpr const char* kSignCapital = "The Sign says";

// One row of the sign table, keyed by area number. Title and text go to the message call as they
// stand, so a row must fill in both.
struct Sign {
    int area;
    const char* title;
    const char* text;
    // Null in the rows that leave it out, which Read_From_Sign tests before it shows a second
    // message.
    const char* pellamAdds = nullptr;  // a second box, spoken by the hero
};

// Searched from the top, and the first row for an area wins, so a second row with the same area
// would never be read. The ascending order is only for the reader.
constexpr Sign kSigns[] = {
    {.area = 0,
     .title = kSign,
     .text = "Downstairs: Rovu-Monk Church, wipe feet and abandon all doubts of God before entering."},
    {.area = 1, .title = kSignCapital, .text = "650 Zezudododo Square"},
    {.area = 4,
     .title = kSignCapital,
     .text = "Downstairs: Karioke Café, a hip new coffee and music place, where you, yes you, can sing!"},
    {.area = 9,
     .title = kSignCapital,
     .text = "Downstairs: First Zezudododo Natl. Bank",
     .pellamAdds = "They must be out of business 'cause that rock's in the way."},
    {.area = 11, .title = kSign, .text = "Squirrel Lake."},
    {.area = 16,
     .title = kSign,
     .text = "Downstairs: The Weapons Shop, enjoy your trip in saftey with our delightful assortment of "
             "defense/offense."},
    {.area = 24, .title = kSign, .text = "Downstairs: Serpant Cave."},
    {.area = 28,
     .title = kSign,
     .text = "Downstairs: Traveler's shop. If you leaving or entering Zezudododo, take a walk down for all your "
             "necessaries."},
    {.area = 33, .title = kSign, .text = "Rabbit Tunnel. Go away!"},
    {.area = 34, .title = kSignCapital, .text = "Downstairs: Polyquine's Lair."},
    {.area = 35, .title = kSignCapital, .text = "Downstairs: Al's exterminators."},
    {.area = 37, .title = kSign, .text = "BEWARE! You are now in the forbidden zone."},
    {.area = 39, .title = kSign, .text = "Welcome to the great Orchard, please do not touch the berry bushes."},
    {.area = 59,
     .title = kSign,
     .text = "Only the elite can enter the stairs yonder. Within lay the greatest treasure found here."},
    {.area = 71,
     .title = kSign,
     .text = "Downstairs: The SouthEast Shop, we sell all kinds of goodies way out here on the outskirts of the "
             "woods."},
};

// A draw from 0 to 6: two of the seven faces find money.
struct BushFind {
    int draw;
    int ruples;
};
// A search pays 30 or 15 ruples at one chance in seven each, about 6.4 on average ((30 + 15) / 7).
// Draws 2 to 6 match no row and pass without a message.
constexpr BushFind kBushFinds[] = {{.draw = 0, .ruples = 30}, {.draw = 1, .ruples = 15}};
}  // namespace

// Looks up the current area's row; an area without one shows nothing. In area 9 the bank's text
// comes first, then the hero's remark about the rock.
void GameScreen::Read_From_Sign() {
    for (const Sign& sign : kSigns) {
        if (sign.area != AreaNumber) continue;
        engine().message(sign.text, sign.title);
        if (sign.pellamAdds) engine().message(sign.pellamAdds, kPellam);
        return;
    }
}

// The bush stays and can be searched again at once.
void GameScreen::Look_In_Bush() {
    // Drawn once, before the loop: a fresh draw for each row would let one search pay twice.
    const int draw = engine().random().whole(7);
    for (const BushFind& find : kBushFinds) {
        // The loop runs on after a find, so each row needs its own draw number; two rows sharing
        // one would both pay.
        if (find.draw != draw) continue;
        engine().message("Wow, some ruples hidden in the bush!", kPellam);
        engine::add16(gs().Money, find.ruples);
    }
}

}  // namespace pellam::overworld

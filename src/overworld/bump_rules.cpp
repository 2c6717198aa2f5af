// What happens when the hero bumps into something on the overworld: one row
// per tile kind and the directions it answers to. Kinds not in the table, and
// kinds bumped from a direction their rows do not list, block the step.
#include <vector>

#include "engine/engine.h"
#include "engine/keys.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "overworld/movement.h"
#include "state/game_state.h"

namespace pellam::overworld {

using engine::Grid;
using state::GameState;
using T = OverworldTiles;

namespace {
using KindOf = TileRef;
constexpr KindOf of(TemplateId T::*one) { return {one}; }
constexpr KindOf of(std::vector<TemplateId> T::*family, int index) { return {family, index}; }

struct BumpRow;
using Rule = After (*)(Bump&, const BumpRow&);

struct BumpRow {
    KindOf kind;
    int ways = kAllWays;
    Rule rule = nullptr;
    void (GameScreen::*chat)() = nullptr;  // a character's conversation
    int amount = 0;  // money rows: the ruples picked up
};

// Leap guards (movement.h).
constexpr Guard kLavaLeap{18, 53, 2, 68};
constexpr Guard kWaterLeap{18, 53, 3, 68};
constexpr Guard kIceSlide{18, 53, 2, 69};
constexpr Guard kPitLeap{18, 53, 3, 62};
constexpr Guard kLedge{18, 53, 0, 71};  // ledges answer only to up and down
constexpr Guard kRockPush{20, 52, 3, 69};

bool far(const Guard& g, const Bump& b) { return g.allows(b.heading, b.P); }

engine::Engine& eng(const Bump& b) { return b.g.engine(); }
void say(const Bump& b, const char* text, const char* title = kPellam) { eng(b).message(text, title); }
void sound(const Bump& b, const char* path) { eng(b).playSound(path); }
bool holds(const Bump& b, int cell, TemplateId kind) { return Grid::inRange(cell) && b.g.grid.holds(cell, kind); }

// The hero lands on L when it is empty floor; the sound comes only then.
After leap(Bump& b, const Guard& guard, const char* leapSound) {
    if (!far(guard, b) || !holds(b, b.L, b.g.tiles.img)) return After::Done;
    if (leapSound) sound(b, leapSound);
    moveHero(b.g, b.L);
    return After::Done;
}

// The hook's climb plays its sound from the game's own folder, to its end.
After climb(Bump& b, const BumpRow&) {
    if (b.s.HasHook == 0 || !far(kLedge, b) || !holds(b, b.L, b.g.tiles.img)) return After::Done;
    eng(b).playSoundWait("1climb.wav");
    moveHero(b.g, b.L);
    return After::Done;
}

After hop(Bump& b, const BumpRow&) { return leap(b, kLedge, "Sound/1leap.wav"); }
After slide(Bump& b, const BumpRow&) { return leap(b, kIceSlide, nullptr); }

After leapWater(Bump& b, const BumpRow&) {
    if (b.s.CourageActive == 0) return After::Done;
    return leap(b, kWaterLeap, "Sound/1leap.wav");
}

After leapPit(Bump& b, const BumpRow&) {
    if (b.s.HasShoes == 0) return After::Done;
    return leap(b, kPitLeap, "Sound/1leap.wav");
}

After talk(Bump& b, const BumpRow& row) {
    if (row.chat) (b.g.*row.chat)();
    return After::Done;
}

After readSign(Bump& b, const BumpRow&) {
    b.g.Read_From_Sign();
    return After::Done;
}

After searchBush(Bump& b, const BumpRow&) {
    b.g.Look_In_Bush();
    return After::Done;
}

After enterDoor(Bump& b, const BumpRow&) {
    b.g.DoorDispatch();
    return After::Done;
}

After knockAndEnter(Bump& b, const BumpRow& row) {
    sound(b, "Sound/1door.wav");
    return enterDoor(b, row);
}

After takeHeart(Bump& b, const BumpRow&) {
    b.g.revival();
    b.g.grid.clear(b.T);
    return After::Go;
}

After takeMoney(Bump& b, const BumpRow& row) {
    engine::add16(b.s.Money, row.amount);
    b.g.grid.clear(b.T);
    return After::Go;
}

After bitten(Bump& b, const BumpRow&) {
    b.Timer8.start();
    engine::add16(b.s.HP, -10);
    sound(b, "Sound/1bump.wav");
    return After::Done;
}

// Lava: leapt with the Courage power, frozen with snow dust (which is not
// used up), and otherwise it burns.
After lava(Bump& b, const BumpRow&) {
    if (b.s.CourageActive != 0) return leap(b, kLavaLeap, "Sound/1leap.wav");
    if (b.s.HasSnowDust != 0) {
        sound(b, "Sound/1snowdust.wav");
        b.g.grid.place(b.T, b.g.tiles.iced);
        return After::Done;
    }
    engine::add16(b.s.HP, -5);
    sound(b, "Sound/1bump.wav");
    return After::Done;
}

After chopTree(Bump& b, const BumpRow&) {
    if (b.s.HasAx == 0) return After::Done;
    say(b, "You chop through the dead tree with your hatchet.", "");
    b.g.grid.clear(b.T);
    return After::Go;
}

After burnPlant(Bump& b, const BumpRow&) {
    if (b.s.HasTorch != 1) return After::Done;
    sound(b, "Sound/1torch.wav");
    b.g.grid.place(b.T, b.g.tiles.burnin[0]);  // the burning timer clears it
    return After::Done;
}

// The strength ring pushes a rock one cell on: into water, which it fills;
// over money, which is lost under it; never into anything else.
After pushRock(Bump& b, const BumpRow&) {
    const T& t = b.g.tiles;
    if (b.s.HasRing == 0) {
        say(b, "This rock is too heavy to move.");
        return After::Done;
    }
    if (!far(kRockPush, b) || !Grid::inRange(b.B)) return After::Done;
    sound(b, "Sound/1push.WAV");
    eng(b).pause(70);
    if (holds(b, b.B, t.H2o[0]) || holds(b, b.B, t.H2o[1])) {
        sound(b, "Sound/1water.WAV");
        b.g.grid.clear(b.B);
        b.g.grid.clear(b.T);
        moveHero(b.g, b.T);
        return After::Done;
    }
    for (TemplateId money : t.cash)
        if (holds(b, b.B, money)) b.g.grid.clear(b.B);
    if (!holds(b, b.B, t.img)) return After::Done;
    b.g.grid.place(b.B, t.rock);
    b.g.grid.clear(b.T);
    return After::Go;
}

After catchSpider(Bump& b, const BumpRow&) {
    if (b.s.HasCage == 0 || b.s.HasSpider == 1) return After::Done;
    b.s.HasSpider = 1;
    sound(b, "Sound/1solve.wav");
    b.g.grid.clear(b.T);
    say(b, "Hmmm, this spider's kinda cute. Owww! It bites.");
    return After::Go;
}

After pickUpCard(Bump& b, const BumpRow&) {
    b.s.HasFakeID = 1;
    b.g.grid.clear(b.T);
    say(b,
        "Looks like someone lost this ID card. It looks like the card of one of Angler's renegade squirrels!");
    return After::Done;
}

After cardOutOfReach(Bump& b, const BumpRow&) {
    say(b, "There's a card of some sort up there but I can't reach it!");
    return After::Done;
}

After cardSlot(Bump& b, const BumpRow&) {
    say(b, "Enter identification proof.", "Card Slot");
    if (b.s.HasFakeID == 0) {
        say(b, "Hmmm.");
        return After::Done;
    }
    say(b, "I'll try this fake ID card.");
    b.s.CardSlotOpened = 1;
    sound(b, "Sound/1IDPanel.WAV");
    b.g.grid.clear(b.T);
    return After::Go;
}

// The statues of area 19: one of them hides Wimbley's note behind its plaque.
After readPlaque(Bump& b, const BumpRow&) {
    if (b.g.AreaNumber == 19 && b.P == 23 && b.s.PlaqueFallen == 0) {
        sound(b, "Sound/1solve.wav");
        say(b, "Huh?! The memorial plaque fell off to reveal a piece of paper.");
        say(b, "It says: To Pellam, Angler's got me... no time to write... Wimbley");
        b.s.PlaqueFallen = 1;
        return After::Done;
    }
    say(b, "Dedicated to our founding fathers.", "The Plaque says");
    return After::Done;
}

// Jack's beached boat goes back in the water once he has told his story
// and the hero has the strength ring.
After pushBoat(Bump& b, const BumpRow&) {
    const T& t = b.g.tiles;
    if (b.s.SailorTalks <= 1) {
        say(b, "Nice ship. It isn't damaged, wonder who it belongs to.");
        return After::Done;
    }
    if (b.s.HasRing == 0) {
        say(b, "Ngggh, I'd move this boat back in the water for Jack, but it's heavy. No wonder he's stuck here.");
        return After::Done;
    }
    say(b, "I'll be a nice guy and use my strength ring to push Jack's boat back in the water.");
    b.s.BoatInWater = 1;
    b.g.grid.clear(15);
    b.g.grid.clear(16);
    b.g.grid.place(6, t.Water_Boat[0]);
    b.g.grid.place(7, t.Water_Boat[1]);
    eng(b).playSoundWait("1splash.wav");
    return After::Go;
}

After boatAfloat(Bump& b, const BumpRow&) {
    say(b, "I don't think Jack would want me joyriding in his boat.");
    return After::Done;
}

constexpr int kUpOnly = kUp.bit, kDownOnly = kDown.bit, kLeftOnly = kLeft.bit;

// Looked up in this order; the first row whose kind T holds and whose
// directions include the key's applies. Water comes before `block`, so in
// an area bordered by water every frame cell is water.
const BumpRow kBumpTable[] = {
    {.kind = of(&T::oldman), .rule = talk, .chat = &GameScreen::Chat_With_OldMan},
    {.kind = of(&T::Leonard), .rule = talk, .chat = &GameScreen::Chat_With_Leonard},
    {.kind = of(&T::gordon), .rule = talk, .chat = &GameScreen::Chat_With_Gordon},
    {.kind = of(&T::chick), .rule = talk, .chat = &GameScreen::Chat_With_Chick},
    {.kind = of(&T::jelly), .rule = talk, .chat = &GameScreen::Chat_with_jelly},
    {.kind = of(&T::brindo), .rule = talk, .chat = &GameScreen::Chat_With_Brindo},
    {.kind = of(&T::quillon), .rule = talk, .chat = &GameScreen::Chat_With_Quillon},
    {.kind = of(&T::piggut), .ways = kUpOnly | kDownOnly | kLeftOnly, .rule = talk, .chat = &GameScreen::chat_with_piggut},
    {.kind = of(&T::Cryptmag), .ways = kUpOnly, .rule = talk, .chat = &GameScreen::Chat_With_Wizard_Cryptmag},
    {.kind = of(&T::bootleg), .ways = kUpOnly, .rule = talk, .chat = &GameScreen::chat_With_Bootleg},
    {.kind = of(&T::punk), .ways = kDownOnly, .rule = talk, .chat = &GameScreen::Chat_With_punk},
    {.kind = of(&T::baby), .ways = kLeftOnly, .rule = talk, .chat = &GameScreen::chat_with_baby},
    {.kind = of(&T::scott), .ways = kLeftOnly, .rule = talk, .chat = &GameScreen::Chat_With_Scott},
    {.kind = of(&T::sicko), .ways = kLeftOnly, .rule = talk, .chat = &GameScreen::Chat_With_SickMunk},
    {.kind = of(&T::sign), .rule = readSign},
    {.kind = of(&T::bush), .rule = searchBush},
    {.kind = of(&T::steps), .rule = enterDoor},
    {.kind = of(&T::treesteps), .ways = kUpOnly, .rule = enterDoor},
    {.kind = of(&T::D_btmdoor), .ways = kUpOnly, .rule = enterDoor},
    {.kind = of(&T::bottombrikdoor), .ways = kUpOnly, .rule = knockAndEnter},
    {.kind = of(&T::heart), .rule = takeHeart},
    {.kind = of(&T::cash, 0), .rule = takeMoney, .amount = 5},
    {.kind = of(&T::cash, 1), .rule = takeMoney, .amount = 10},
    {.kind = of(&T::cash, 2), .rule = takeMoney, .amount = 25},
    {.kind = of(&T::scout), .rule = bitten},
    {.kind = of(&T::lava, 0), .rule = lava},
    {.kind = of(&T::lava, 1), .rule = lava},
    {.kind = of(&T::H2o, 0), .rule = leapWater},
    {.kind = of(&T::H2o, 1), .rule = leapWater},
    {.kind = of(&T::iced), .rule = slide},
    {.kind = of(&T::pit), .rule = leapPit},
    {.kind = of(&T::cliffup), .ways = kUpOnly, .rule = hop},
    {.kind = of(&T::cliffup), .ways = kDownOnly, .rule = climb},
    {.kind = of(&T::cliffdown), .ways = kDownOnly, .rule = hop},
    {.kind = of(&T::cliffdown), .ways = kUpOnly, .rule = climb},
    {.kind = of(&T::DEADTREE), .rule = chopTree},
    {.kind = of(&T::plant), .rule = burnPlant},
    {.kind = of(&T::rock), .rule = pushRock},
    {.kind = of(&T::spider), .rule = catchSpider},
    {.kind = of(&T::IDCard), .ways = kLeftOnly, .rule = pickUpCard},
    {.kind = of(&T::IDCardTree), .ways = kUpOnly, .rule = cardOutOfReach},
    {.kind = of(&T::cardslot), .ways = kLeftOnly, .rule = cardSlot},
    {.kind = of(&T::statue), .ways = kUpOnly, .rule = readPlaque},
    {.kind = of(&T::boat, 0), .ways = kUpOnly, .rule = pushBoat},
    {.kind = of(&T::boat, 1), .ways = kUpOnly, .rule = pushBoat},
    {.kind = of(&T::Water_Boat, 0), .ways = kUpOnly, .rule = boatAfloat},
    {.kind = of(&T::Water_Boat, 1), .ways = kUpOnly, .rule = boatAfloat},
    {.kind = of(&T::Water_Boat, 2), .ways = kUpOnly, .rule = boatAfloat},
    {.kind = of(&T::Water_Boat, 3), .ways = kUpOnly, .rule = boatAfloat},
};
}  // namespace

After applyBumpRule(Bump& b) {
    for (const BumpRow& row : kBumpTable)
        if ((row.ways & b.heading.bit) && b.g.grid.holds(b.T, row.kind.in(b.g.tiles))) return row.rule(b, row);
    return After::Go;  // anything else blocks the step
}

// Z shows the selected power's pose and space the swing; the key-up that
// follows uses the power or resolves the swing.
void strikePose(GameScreen& g, const GameState& s, int key) {
    if (!Grid::inRange(g.PlayerCell)) return;
    const T& t = g.tiles;
    if (key == engine::key::Z) {
        if (s.WindActive == 1) g.grid.place(g.PlayerCell, t.pellam[10]);
        if (s.CourageActive == 1) g.grid.place(g.PlayerCell, t.pellam[9]);
        if (s.EarthActive == 1) g.grid.place(g.PlayerCell, t.pellam[11]);
    } else if (key == engine::key::Space && s.HasWiffle != 0) {
        if (g.SecretWiffle == -1) g.engine().playSound("Sound/1secretwiffle.WAV");
        g.grid.place(g.PlayerCell, t.pellam[2]);
    }
}

}  // namespace pellam::overworld

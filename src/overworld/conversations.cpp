// The overworld's characters and what they say when the hero walks into them.
// Every line is one message box titled with its speaker. The bump rules
// decide which side of a character answers; these routines only talk.
//
// Quest flags are tested as the game always did: "set" means it holds 1 and
// "clear" that it holds 0, while an item held is any value but 0.
#include <span>

#include "engine/engine.h"
#include "engine/int16.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

using state::GameState;
using state::Value;

namespace {
constexpr const char* kChickpea = "Chickpea";
constexpr const char* kOldMan = "Old man";
constexpr const char* kScot = "Scot";
constexpr const char* kLeonard = "Leonard";
constexpr const char* kWimbley = "Wimbley";
constexpr const char* kQuillon = "Quillon";

// ---- Chickpea

constexpr Line kChickAfterAngler[] = {
    {kChickpea, "Congrats Pellam! You saved Zezudododo again."},
    {kPellam, "Uh thanks Chickpea..."},
};
constexpr Line kChickFirstTalk[] = {
    {kChickpea, "Hi Pellam, remember me?"},
    {kPellam, "Sure thing, Chickpea."},
    {kChickpea, "What are you doing out here?"},
    {kPellam, "I'm on yet another hopeless quest to stop Angler, this time I'm tryin' to rescue Wimbley, he's missing."},
};

// What Chickpea knows, first match wins: the first quest step still open.
struct Hint {
    Value GameState::*openWhileClear;
    const char* text;
};
constexpr Hint kChickpeaHints[] = {
    {&GameState::DefeatedBootleg,
     "Angler's half-dead henchman, Bootleg, has been terrorizing the rodents in the Forbiddan Area for days now. You "
     "should do something to help them."},
    {&GameState::DefeatedPolyquine,
     "Go East, Angler has a dungeon near the rock tunnel with an item inside it you'll need."},
    {&GameState::DefeatedSnakskule,
     "Sometime to open Angler's doors, you need to first dispose of all his guards in the area."},
    {&GameState::DefeatedSerpant, "As you progress throughout Angler's dungeons, you'll find them increasingly difficult."},
    {&GameState::DefeatedZaph,
     "To get into Angler's fourth dungeon, a false ID card is required. I'm not sure where to get one of those."},
    {&GameState::DefeatedAngler, "If the guards at Angler's Fortress catch you, they'll throw you out."},
};

constexpr int kBottomLeftCell = 63;  // the water pop-up opens under it

// ---- the old man

// The old man's hint: the first row whose test holds. A row may let Wimbley
// speak first.
struct OldManHint {
    bool (*applies)(const GameState&);
    const char* text;
    const char* wimbleyFirst = nullptr;
};
constexpr OldManHint kOldManHints[] = {
    {[](const GameState& s) { return s.HasRing == 0; },
     "If you want to be able to move rocks, go farther south, someone there can help."},
    {[](const GameState& s) { return s.HasAx == 0; },
     "Trees that are dead can be chopped down. The mayor of Zezudododo used to be a lumberjack."},
    {[](const GameState& s) { return s.HasSatchel == 0 && s.DefeatedPolyquine == 0; },
     "You know, there's an item you can get to be able to carry more items."},
    {[](const GameState& s) { return s.HasShoes == 0; },
     "Fed up with needing a bridge everywhere there's a pit. You should go to the great tree."},
    {[](const GameState& s) { return s.HasTorch == 0; },
     "If bushes get in your way, burn 'em. You don't have a torch?! You'd best find one."},
    {[](const GameState& s) { return s.HasHook == 0; },
     "There's an abandoned cult temple nearby. I think Angler's put the last item you need there!"},
    {[](const GameState& s) { return s.HasWimbley == 0 && s.DefeatedAngler == 0; },
     "Good luck against Angler, bring Wimbley home safely."},
    {[](const GameState& s) { return s.HasWimbley == 1 && s.DefeatedAngler == 1; },
     "Hi sonny, I see Pellam saved you safe and sound.", "Hi Gran'pa!"},
    {[](const GameState& s) { return s.HasWimbley == 0 && s.DefeatedAngler == 1; },
     "Now that you've defeated Doctor Angler, go near the desert zone and use the courage amulet to jump across the "
     "creek there. The guard should let you inside a cave where lies the greatest treasure of your journey."},
};
// He gives hints on the first nine talks of a game; the count is saved.
constexpr Value kOldManPatience = 10;

// ---- Scot

constexpr Line kScotAsks[] = {
    {kScot, "'ello Pellam."},
    {kScot, "I'm in need of a PC diskette, do you have one?"},
};
constexpr Line kScotRewards[] = {
    {kScot, "Aye, this'll do nicely. I'm much obliged, Pellam. Take this as my thanks."},
};
constexpr Line kScotReadOnly[] = {{kScot, "Laddie, it's a read only disk. I needed to backup some files."}};
constexpr Line kScotAfterwards[] = {
    {kScot, "Is the antigrav I gave you workin' out alright, laddie?"},
    {kPellam, "Yes sir."},
};

// ---- Leonard, by how far the quest has come

constexpr Line kLeonardAtStart[] = {
    {kLeonard, "Heya Pellam! How are things goin' for you?"},
    {kPellam, "Not too good, Leonard. Wimbley's been kidnapped and I think Dr. Angler is the culprit."},
    {kLeonard,
     "That's too bad! I'm sure a lot of friendly people are around here though. Try to get help from as many people "
     "as you can, if they're willing."},
};
constexpr Line kLeonardMidway[] = {
    {kLeonard, "How's your quest progressing, buddy?"},
    {kPellam, "Alright I guess."},
};
constexpr Line kLeonardAfterAngler[] = {{kLeonard, "You're too good, Pellam."}};
constexpr Line kLeonardWithWimbley[] = {
    {kWimbley, "Hey Leonard!"},
    {kLeonard, "Hiya Wimbley! Pellam rescued you, eh?"},
    {kWimbley, "Yep!"},
    {kPellam, "I'm taking him home now."},
    {kLeonard, "His mother's probably worried sick by now!!!"},
};

// ---- the folk who only talk

constexpr Line kQuillonAmulet[] = {{kQuillon, "Y...you found the unknown amulet...? Good work!"}};
constexpr Line kQuillonEasterEgg[] = {
    {kQuillon, "Yep, it's me, Quillon, I'm what those programmer people call an Easter Egg."},
    {kPellam, "Oh. What do you mean programmer people?"},
    {kQuillon, "Uh... never mind."},
    {kQuillon, "Anyway keep exploring around, there's a lot more stuff to find in the game!"},
};
constexpr Line kBabyArmed[] = {{"Baby", "Goo."}};
constexpr Line kBabyUnarmed[] = {
    {"Baby", "Goo..bl... ... ... 650... get dat."},  // the sign "650 Zezudododo Square"
    {kPellam, "What are you trying to tell me?"},
};
constexpr Line kBrindo[] = {
    {kPellam, "Brindo Nibbet! What are you doing here?!"},
    {"Brindo",
     "Aside from making a cameo appearence in this game, I was checking out the PC Lab down those stairs! It's a "
     "great place, you should check it out too."},
};
constexpr Line kSickMunk[] = {
    {"Al the SickMunk",
     "I heard a loud rumble and upon leaving the shop, I noticed that the bubble fish were grievous. There companion, "
     "Polyquine is dead..."},
};
}  // namespace

void say(engine::Engine& e, std::span<const Line> lines) {
    for (const Line& line : lines) e.message(line.text, line.who);
}

void GameScreen::Chat_With_Chick() {
    GameState& s = gs();
    if (s.DefeatedAngler == 1) {
        say(engine(), kChickAfterAngler);
        return;
    }
    const Value before = s.ChickpeaTalks;
    engine::add16(s.ChickpeaTalks, 1);
    if (before == 0) say(engine(), kChickFirstTalk);
    if (s.ChickpeaTalks <= 1) return;  // the first talk never trades
    if (s.HasWater == 0) {
        engine().message("My berry bush over there hasn't been growing too well lately.", kChickpea);
        return;
    }
    engine().message("Can I have that bottle of water for my sickly berry bush?", kChickpea);
    const engine::Rect corner = grid.cellRect(kBottomLeftCell);
    engine().popup(*this, "mnuChickPea", {corner.x, corner.y + corner.h});
}

// The hidden Dialog menu's only entry: the water trade Chickpea offers.
engine::MenuItem GameScreen::chickpeaMenu() {
    engine::MenuItem chickpea{.name = "mnuChickPea", .caption = "ChickPea"};
    chickpea.items = {
        {.name = "mnuWaterForMoney",
         .caption = "I'll give you this bottle of water for 100 ruples.",
         .onClick = [this] { giveChickpeaWater(false); }},
        {.name = "mnuWaterForHints",
         .caption = "I'll give you this bottle of water for information on Angler.",
         .onClick = [this] { giveChickpeaWater(true); }},
        {.name = "mnuKeepWater",
         .caption = "I can't give you this bottle of water, sorry.",
         .onClick = [this] { engine().message("Oh my sickly berry bush, it'll never live.", kChickpea); }},
    };
    return chickpea;
}

void GameScreen::giveChickpeaWater(bool forHints) {
    GameState& s = gs();
    if (!forHints) {
        engine().message("Oh, thank you, Pellam!", kChickpea);
        s.HasWater = 0;
        engine::add16(s.Money, 100);
        return;
    }
    engine().message("What do you want information on?", kChickpea);
    engine().message("Anything loosely related to Angler.", kPellam);
    s.HasWater = 0;  // gone even when she has nothing left to tell
    for (const Hint& hint : kChickpeaHints) {
        if (s.*hint.openWhileClear != 0) continue;
        engine().message(hint.text, kChickpea);
        return;
    }
}

void GameScreen::Chat_With_OldMan() {
    GameState& s = gs();
    if (engine::add16(s.OldManTalks, 1) >= kOldManPatience) {
        engine().message("Go Away!", kOldMan);
        return;
    }
    engine().message("So, you want a hint from an old pro.", kOldMan);
    for (const OldManHint& hint : kOldManHints) {
        if (!hint.applies(s)) continue;
        if (hint.wimbleyFirst) engine().message(hint.wimbleyFirst, kWimbley);
        engine().message(hint.text, kOldMan);
        return;
    }
}

// He rewards whoever holds no antigrav in this game. His count of rewards
// lasts the whole run, so testing it would refuse the only antigrav to every
// game after a death or a new game, and the tree's rubble and Surmon would
// never move.
void GameScreen::Chat_With_Scott() {
    GameState& s = gs();
    if (s.HasAntigrav == 0) {
        say(engine(), kScotAsks);
        if (s.HasDisk == 0) {
            engine().message("Sorry, I don't.", kPellam);
        } else {
            engine().message("Take this one I found at the PC Lab.", kPellam);
            if (DiskWritable == 1) {
                say(engine(), kScotRewards);
                s.HasAntigrav = 1;
                s.HasDisk = 0;
                engine::add16(ScottRewarded, 1);
                return;
            }
            say(engine(), kScotReadOnly);
        }
    }
    if (s.HasAntigrav == 1) say(engine(), kScotAfterwards);
}

void GameScreen::Chat_With_Leonard() {
    const GameState& s = gs();
    if (s.DefeatedBootleg == 0)
        say(engine(), kLeonardAtStart);
    else if (s.DefeatedAngler == 0)
        say(engine(), kLeonardMidway);
    else if (s.HasWimbley != 1)
        say(engine(), kLeonardAfterAngler);
    else
        say(engine(), kLeonardWithWimbley);
}

void GameScreen::Chat_With_Quillon() {
    say(engine(), gs().HasShadowAmulet == 1 ? std::span<const Line>(kQuillonAmulet) : kQuillonEasterEgg);
}

void GameScreen::chat_with_baby() {
    say(engine(), gs().HasWiffle != 0 ? std::span<const Line>(kBabyArmed) : kBabyUnarmed);
}

void GameScreen::Chat_With_Brindo() { say(engine(), kBrindo); }

void GameScreen::Chat_With_SickMunk() { say(engine(), kSickMunk); }

}  // namespace pellam::overworld

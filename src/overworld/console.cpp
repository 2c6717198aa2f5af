// The hidden console: Ctrl+Z asks for a code, and each phrase that matches
// grants its gift. Only the two-letter phrase minds upper and lower case.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/int16.h"
#include "overworld/conversation_lines.h"
#include "overworld/game_screen.h"
#include "state/game_state.h"

namespace pellam::overworld {

using state::GameState;

namespace {
using Flag = state::Value GameState::*;

constexpr Flag kEveryToy[] = {
    &GameState::HasCross,    &GameState::HasCourageAmulet, &GameState::HasWindAmulet, &GameState::HasShadowAmulet,
    &GameState::HasWimbley,  &GameState::HasEarthAmulet,   &GameState::HasSatchel,    &GameState::HasTorch,
    &GameState::HasHook,     &GameState::HasShoes,         &GameState::HasRing,       &GameState::HasCage,
    &GameState::HasPry,      &GameState::HasSnowDust,      &GameState::HasFakeID,     &GameState::HasWater,
    &GameState::HasKey,      &GameState::HasDisk,          &GameState::HasAntigrav,   &GameState::HasAx,
    &GameState::HasPlasma,   &GameState::HasMap,           &GameState::HasWiffle,     &GameState::HasToken,
};

// The warp: a typed area that is not a whole 16-bit number goes nowhere.
void jump(GameScreen& g, GameState&) {
    if (auto area = engine::parse16(g.engine().askText("Enter room#:"))) {
        g.AreaNumber = *area;
        g.room();
    }
}

void everyToy(GameScreen&, GameState& s) {
    for (Flag flag : kEveryToy) s.*flag = 1;
    s.SilverBatCount = 9;
    s.MedicineCount = 9;
    s.BombCount = 99;
}

void secretWiffle(GameScreen& g, GameState&) {
    g.engine().message("May the force be with you.", kPellam);
    g.SecretWiffle = -1;
}

void fullHealth(GameScreen& g, GameState& s) {
    g.engine().message("CODE = Max H.P. code");
    s.HP = s.MaxHP;
}

// 50000 never fits the purse: it fills up to the most it can hold.
void riches(GameScreen& g, GameState& s) {
    g.engine().message("CODE = $50,000 code");
    engine::add16(s.Money, 50000);
}

struct Phrase {
    std::string_view text;
    bool exactCase;
    void (*act)(GameScreen&, GameState&);
};
// Every phrase that matches acts, in this order.
constexpr Phrase kPhrases[] = {
    {"Jump 4, Captain Hook", false, jump},
    {"zorp", false, [](GameScreen&, GameState& s) { s.HasWimbley = 1; }},
    {"robot king's twin", false, secretWiffle},
    {"KJ", true,
     [](GameScreen&, GameState& s) {
         s.HasShoes = 1;
         s.DefeatedSnakskule = 1;
     }},
    {"give me every toy", false, everyToy},
    {"i feel faint, go easy on me pal", false, fullHealth},
    {"squirrel rules the land", false, riches},
};

// Plain ASCII folding: the phrases are ASCII, and the player's locale must not matter.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

bool matches(const Phrase& phrase, std::string_view typed) {
    return phrase.exactCase ? typed == phrase.text : sameIgnoringCase(typed, phrase.text);
}
}  // namespace

// A cancelled or empty answer matches nothing.
void GameScreen::Console() {
    const std::string typed = engine().askText("Enter Code:", "Console");
    for (const Phrase& phrase : kPhrases)
        if (matches(phrase, typed)) phrase.act(*this, gs());
}

}  // namespace pellam::overworld

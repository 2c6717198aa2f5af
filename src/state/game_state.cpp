/*
 * Ties the name of each game variable to its GameState member and the kind of value it holds, so
 * that callers can walk the variables or find one by name. Saved and unsaved variables sit in
 * separate tables, and findVariable searches both. The tables hold member pointers, not values, so
 * one table serves whichever GameState is passed in.
 */
#include "state/game_state.h"

namespace pellam::state {

namespace {
using G = GameState;
// The position in this table is the slot number, so reordering or inserting entries would change
// what existing saved games mean; the slot constants in the header (29, 30, 52 and 53) depend on
// it too. An entry without a kind is a Flag. A missing entry would still compile, leaving an empty
// name and a null member at the end.
constexpr std::array<SlotInfo, kSavedSlots> kSlots{{
    {"BoatInWater", &G::BoatInWater},
    {"SailorTalks", &G::SailorTalks, SlotKind::Count},
    {"HasMasterKey", &G::HasMasterKey},
    {"HasToken", &G::HasToken},
    {"HasMicrophone", &G::HasMicrophone},
    {"TreeCardTaken", &G::TreeCardTaken},
    {"ShadowPathOpen", &G::ShadowPathOpen},
    {"SangKaraoke", &G::SangKaraoke},
    {"BurnbrikDone", &G::BurnbrikDone},
    {"CardSlotOpened", &G::CardSlotOpened},
    {"SurmonMoved", &G::SurmonMoved},
    {"PlaqueFallen", &G::PlaqueFallen},
    {"Timer3Solved", &G::Timer3Solved},
    {"Timer2Solved", &G::Timer2Solved},
    {"HasCross", &G::HasCross},
    {"HasWimbley", &G::HasWimbley},
    {"DefeatedSnakskule", &G::DefeatedSnakskule},
    {"DefeatedSerpant", &G::DefeatedSerpant},
    {"DefeatedZaph", &G::DefeatedZaph},
    {"DefeatedAngler", &G::DefeatedAngler},
    {"ShadowActive", &G::ShadowActive},
    {"HasShadowAmulet", &G::HasShadowAmulet},
    {"CourageActive", &G::CourageActive},
    {"WindActive", &G::WindActive},
    {"EarthActive", &G::EarthActive},
    {"HasCourageAmulet", &G::HasCourageAmulet},
    {"HasWindAmulet", &G::HasWindAmulet},
    {"HasEarthAmulet", &G::HasEarthAmulet},
    {"DefeatedPolyquine", &G::DefeatedPolyquine},
    {"AreaNumber", nullptr, SlotKind::Position},
    {"PlayerCell", nullptr, SlotKind::Position},
    {"HasKey", &G::HasKey},
    {"HasCage", &G::HasCage},
    {"HasAntigrav", &G::HasAntigrav},
    {"HasPlasma", &G::HasPlasma},
    {"HasSpider", &G::HasSpider},
    {"HasSnowDust", &G::HasSnowDust},
    {"HasDisk", &G::HasDisk},
    {"HasAx", &G::HasAx},
    {"HasWiffle", &G::HasWiffle},
    {"HasShoes", &G::HasShoes},
    {"HasPry", &G::HasPry},
    {"MedicineCount", &G::MedicineCount, SlotKind::Count},
    {"HasWater", &G::HasWater},
    {"HasFakeID", &G::HasFakeID},
    {"HasHook", &G::HasHook},
    {"HasRing", &G::HasRing},
    {"HasTorch", &G::HasTorch},
    {"BombCount", &G::BombCount, SlotKind::Count},
    {"HasSatchel", &G::HasSatchel},
    {"SilverBatCount", &G::SilverBatCount, SlotKind::Count},
    {"HasMap", &G::HasMap},
    {"MaxHP", &G::MaxHP, SlotKind::Health},
    {"HP", &G::HP, SlotKind::Health},
    {"Money", &G::Money, SlotKind::Count},
    {"DefeatedBootleg", &G::DefeatedBootleg},
    {"Reserved56", &G::Reserved56, SlotKind::Reserved},
    {"Reserved57", &G::Reserved57, SlotKind::Reserved},
    {"PunkLetThrough", &G::PunkLetThrough},
    {"Reserved59", &G::Reserved59, SlotKind::Reserved},
    {"OldManTalks", &G::OldManTalks, SlotKind::Count},
    {"ChickpeaTalks", &G::ChickpeaTalks, SlotKind::Count},
    {"MetMayor", &G::MetMayor},
    {"CabinetsLocked", &G::CabinetsLocked},
}};

constexpr std::array<SlotInfo, 4> kUnsaved{{
    {"ItemCapacity", &G::ItemCapacity, SlotKind::Count},
    {"HasCabinetKeys", &G::HasCabinetKeys},
    {"RabbitTunnelEntry", &G::RabbitTunnelEntry, SlotKind::Count},
    {"PolyLairFlag", &G::PolyLairFlag},
}};
}  // namespace

const std::array<SlotInfo, kSavedSlots>& savedSlots() { return kSlots; }
const std::array<SlotInfo, 4>& unsavedVariables() { return kUnsaved; }

void ResetGameState(GameState& state) {
    // Both values are copied out first because the assignment below overwrites the whole struct,
    // the unsaved variables included. With HP 7, MaxHP 20 and Money 50, the result is HP 7, MaxHP
    // 20 and Money 0.
    const Value hp = state.HP;
    const Value maxHp = state.MaxHP;
    state = GameState{};
    state.HP = hp;
    state.MaxHP = maxHp;
}

// Returns a pointer into the caller's state, so writing through it changes the game, and it is
// valid only as long as that state lives. The name must match exactly, case included; an unknown
// one gives null, which callers have to check.
Value* findVariable(GameState& state, std::string_view name) {
    // The member test skips AreaNumber and PlayerCell, whose null pointers must not be applied to
    // the state; those names therefore end in null. The second table needs no such test, as its
    // four entries all have a member.
    for (const SlotInfo& s : kSlots)
        if (s.member && s.name == name) return &(state.*s.member);
    for (const SlotInfo& s : kUnsaved)
        if (s.name == name) return &(state.*s.member);
    return nullptr;
}

}  // namespace pellam::state

#pragma once
// GameState: the quest flags, items, counters, health and money that every
// screen shares. Values are 16-bit signed integers; flags hold 0 or 1.
// Slots 0..63 travel in the saved game; slots 29 and 30 there carry the
// overworld's AreaNumber and PlayerCell, which are not part of GameState.
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

namespace pellam::state {

using Value = std::int16_t;

struct GameState {
    Value BoatInWater = 0, SailorTalks = 0, HasMasterKey = 0, HasToken = 0, HasMicrophone = 0, TreeCardTaken = 0,
          ShadowPathOpen = 0, SangKaraoke = 0, BurnbrikDone = 0, CardSlotOpened = 0, SurmonMoved = 0,
          PlaqueFallen = 0, Timer3Solved = 0, Timer2Solved = 0, HasCross = 0, HasWimbley = 0, DefeatedSnakskule = 0,
          DefeatedSerpant = 0, DefeatedZaph = 0, DefeatedAngler = 0, ShadowActive = 0, HasShadowAmulet = 0,
          CourageActive = 0, WindActive = 0, EarthActive = 0, HasCourageAmulet = 0, HasWindAmulet = 0,
          HasEarthAmulet = 0, DefeatedPolyquine = 0, HasKey = 0, HasCage = 0, HasAntigrav = 0, HasPlasma = 0,
          HasSpider = 0, HasSnowDust = 0, HasDisk = 0, HasAx = 0, HasWiffle = 0, HasShoes = 0, HasPry = 0,
          MedicineCount = 0, HasWater = 0, HasFakeID = 0, HasHook = 0, HasRing = 0, HasTorch = 0, BombCount = 0,
          HasSatchel = 0, SilverBatCount = 0, HasMap = 0, MaxHP = 0, HP = 0, Money = 0, DefeatedBootleg = 0,
          Reserved56 = 0, Reserved57 = 0, PunkLetThrough = 0, Reserved59 = 0, OldManTalks = 0, ChickpeaTalks = 0,
          MetMayor = 0, CabinetsLocked = 0;

    // Not saved: they start at 0 in every run and are reset with the rest.
    Value ItemCapacity = 0, HasCabinetKeys = 0, RabbitTunnelEntry = 0, PolyLairFlag = 0;

    // Byte for byte: the members are all Values, with nothing between them.
    friend bool operator==(const GameState& a, const GameState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};
static_assert(std::has_unique_object_representations_v<GameState>);

// Sets every variable to 0 except HP and MaxHP, which keep their values.
void ResetGameState(GameState& state);

inline constexpr int kSavedSlots = 64;
inline constexpr int kAreaNumberSlot = 29;
inline constexpr int kPlayerCellSlot = 30;
inline constexpr int kMaxHpSlot = 52;
inline constexpr int kHpSlot = 53;

// What a variable holds, which is what a saved game may bring for it.
enum class SlotKind {
    Flag,      // 0 or 1
    Count,     // 0 or more (money and talks too)
    Health,    // HP and MaxHP, checked as a pair
    Position,  // AreaNumber and PlayerCell
    Reserved,  // never set: any value, carried as it is
};

struct SlotInfo {
    std::string_view name;
    Value GameState::*member;  // null for the two overworld slots
    SlotKind kind = SlotKind::Flag;
};

// The 64 saved slots in slot order.
const std::array<SlotInfo, kSavedSlots>& savedSlots();
// The four variables that are not saved, in their documented order.
const std::array<SlotInfo, 4>& unsavedVariables();

// A GameState variable by its documented name (the two overworld slots excluded).
Value* findVariable(GameState& state, std::string_view name);

}  // namespace pellam::state

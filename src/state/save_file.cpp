/*
 * Turns the saved part of a game into a fixed-size record and back. Going out, fill gathers the
 * state and bytes serializes it; coming in, read decodes and vets the data, while apply itself
 * checks nothing. The savedSlots table ties record positions to GameState members and drives both
 * copies and the range checks.
 */
#include "state/save_file.h"

#include "engine/picture.h"

namespace pellam::state {

void SaveRecord::fill(const GameState& state, Value areaNumber, Value playerCell) {
    const auto& slots = savedSlots();
    // A slot with no member is stored as 0. The area and cell go in after the loop, so they
    // replace whatever it put there.
    for (int i = 0; i < kSavedSlots; ++i) values[i] = slots[i].member ? state.*slots[i].member : 0;
    values[kAreaNumberSlot] = areaNumber;
    values[kPlayerCellSlot] = playerCell;
}

void SaveRecord::apply(GameState& state, Value& areaNumber, Value& playerCell) const {
    const auto& slots = savedSlots();
    for (int i = 0; i < kSavedSlots; ++i)
        if (slots[i].member) state.*slots[i].member = values[i];
    areaNumber = values[kAreaNumberSlot];
    playerCell = values[kPlayerCellSlot];
}

std::vector<std::uint8_t> SaveRecord::bytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(kRecordBytes);
    for (Value v : values) {
        // For example, -2 becomes 0xFFFE and goes out as FE, FF.
        auto u = static_cast<std::uint16_t>(v);
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

SaveRecord SaveRecord::fromBytes(const std::vector<std::uint8_t>& data) {
    SaveRecord r;
    // Five bytes fill two values; the odd fifth is dropped.
    for (std::size_t i = 0; i < r.values.size() && 2 * i + 1 < data.size(); ++i)
        r.values[i] = static_cast<Value>(static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    return r;
}

namespace {
bool isMaxHp(Value v) {
    for (int m = 100; m <= 6400; m *= 2)
        if (v == m) return true;
    return false;
}
}  // namespace

bool SaveRecord::couldBeSavedByGame() const {
    const auto& slots = savedSlots();
    for (int i = 0; i < kSavedSlots; ++i) {
        const Value v = values[i];
        if (slots[i].kind == SlotKind::Flag && v != 0 && v != 1) return false;
        if (slots[i].kind == SlotKind::Count && v < 0) return false;
    }
    const Value maxHp = values[kMaxHpSlot], hp = values[kHpSlot];
    return engine::Grid::inRange(values[kPlayerCellSlot]) && isMaxHp(maxHp) && hp <= maxHp;
}

std::optional<SaveRecord> SaveRecord::read(const std::vector<std::uint8_t>& data) {
    // Checked before decoding, since fromBytes would pass off missing values as zeros. Bytes past
    // the record are ignored.
    if (data.size() < kRecordBytes) return std::nullopt;
    SaveRecord r = fromBytes(data);
    if (!r.couldBeSavedByGame()) return std::nullopt;
    return r;
}

}  // namespace pellam::state

/*
 * Checks how the game's variables are reset, written to a saved game, read back and shown as a
 * health bar. A record is 65 words of 16 bits: fill takes a GameState with the area and cell,
 * bytes lays the words out as a file, and apply puts them back into variables. Two readers are
 * held apart: fromBytes takes input of differing lengths and leaves zeros for what is absent,
 * while read gives nothing unless the record is whole and its values pass range checks. The bar
 * tests draw into a bare control through a recording host and inspect the drawing operations left
 * on its surface.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "state/game_state.h"
#include "state/health_bar.h"
#include "state/save_file.h"
#include "test_support.h"

using namespace pellam;
using namespace pellam::state;

// HP and MaxHP must survive a reset, even an HP below 0. ItemCapacity is cleared although it is
// not saved, so a reset that walked only the saved slots would fail here.
TEST(GameState, ResetZeroesEverythingButHealth) {
    GameState s;
    s.HP = -5;
    s.MaxHP = 800;
    s.Money = 250;
    s.CabinetsLocked = 1;
    s.ItemCapacity = 30;
    s.PolyLairFlag = 1;
    ResetGameState(s);
    EXPECT_EQ(s.HP, -5);
    EXPECT_EQ(s.MaxHP, 800);
    EXPECT_EQ(s.Money, 0);
    EXPECT_EQ(s.CabinetsLocked, 0);
    EXPECT_EQ(s.ItemCapacity, 0);
    EXPECT_EQ(s.PolyLairFlag, 0);
}

// A slot's index is its position in the file, so moving or inserting one would shift the meaning
// of existing saved games. The set drops duplicates, so a size of 64 also proves that no two slots
// share a name.
TEST(GameState, SlotsAreInTheirDocumentedPlaces) {
    const auto& slots = savedSlots();
    std::set<std::string_view> names;
    for (const auto& s : slots) names.insert(s.name);
    EXPECT_EQ(names.size(), 64u);
    struct Case {
        int slot;
        const char* name;
    } cases[] = {{0, "BoatInWater"}, {28, "DefeatedPolyquine"}, {29, "AreaNumber"}, {30, "PlayerCell"},
                 {31, "HasKey"},     {48, "BombCount"},         {52, "MaxHP"},      {53, "HP"},
                 {54, "Money"},      {56, "Reserved56"},        {59, "Reserved59"}, {63, "CabinetsLocked"}};
    for (const Case& c : cases) EXPECT_EQ(slots[c.slot].name, c.name) << c.slot;
    // The area number has a slot but no variable in GameState. That is why fill and apply take it
    // separately, and why a lookup by its name finds nothing.
    EXPECT_EQ(slots[29].member, nullptr);
    GameState g;
    EXPECT_EQ(findVariable(g, "AreaNumber"), nullptr);
    EXPECT_EQ(findVariable(g, "Money"), &g.Money);
    EXPECT_EQ(findVariable(g, "RabbitTunnelEntry"), &g.RabbitTunnelEntry);
}

// Slot n occupies bytes 2n and 2n + 1, low byte first. MaxHP in slot 52 starts at byte 104, and
// 6400 is 0x1900, so 0x00 comes before 0x19. HP in slot 53 holds -2 as 0xFFFE, giving 0xFE and
// then 0xFF.
TEST(SaveRecord, WritesSixtyFiveLittleEndianWords) {
    GameState g;
    g.BoatInWater = 1;
    g.HP = -2;
    g.MaxHP = 6400;
    g.Money = 0x1234;
    g.ItemCapacity = 30;  // not saved
    SaveRecord r;
    r.fill(g, 72, 4);
    auto bytes = r.bytes();
    ASSERT_EQ(bytes.size(), kRecordBytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[58], 72);  // AreaNumber
    EXPECT_EQ(bytes[60], 4);   // PlayerCell
    EXPECT_EQ(bytes[104], 0x00);
    EXPECT_EQ(bytes[105], 0x19);  // 6400
    EXPECT_EQ(bytes[106], 0xFE);
    EXPECT_EQ(bytes[107], 0xFF);  // -2
    EXPECT_EQ(bytes[108], 0x34);
    EXPECT_EQ(bytes[109], 0x12);
    // Word 64 lies after the 64 named slots and is zero in a fresh record.
    EXPECT_EQ(bytes[128], 0);
    EXPECT_EQ(bytes[129], 0);
}

TEST(SaveRecord, LoadingKeepsUnsavedVariablesAndCarriesTheLastWord) {
    std::vector<std::uint8_t> file(kRecordBytes, 0);
    file[108] = 50;   // Money
    file[128] = 0xAB;  // the word the game never sets
    file[129] = 0xCD;
    SaveRecord r = SaveRecord::fromBytes(file);
    GameState g;
    g.ItemCapacity = 10;
    g.HasCabinetKeys = 1;
    // Both start at 9 so that the zeros found below must have come from the record.
    std::int16_t area = 9, cell = 9;
    r.apply(g, area, cell);
    EXPECT_EQ(g.Money, 50);
    EXPECT_EQ(g.ItemCapacity, 10);
    EXPECT_EQ(g.HasCabinetKeys, 1);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(cell, 0);
    // The same record object is filled again, because the last word lives in it and not in
    // GameState. A new SaveRecord would write zeros there and lose what the loaded file held.
    r.fill(g, 3, 40);
    auto bytes = r.bytes();
    EXPECT_EQ(bytes[128], 0xAB);
    EXPECT_EQ(bytes[129], 0xCD);
}

// The pair 5, 0 makes the value 5. The lone 7 has no high byte, so it is dropped and value 1 stays
// 0 rather than becoming 7.
TEST(SaveRecord, AShortFileFillsOnlyWholeValues) {
    std::vector<std::uint8_t> file = {5, 0, 7};  // one whole value and half of another
    SaveRecord r = SaveRecord::fromBytes(file);
    EXPECT_EQ(r.values[0], 5);
    EXPECT_EQ(r.values[1], 0);
    EXPECT_EQ(SaveRecord::fromBytes({}).values[64], 0);
}

// The cases sit on both sides of each limit: red up to and including 20 percent, magenta up to and
// including 50, blue above that. A fraction below 0 counts as red.
TEST(HealthBar, ColourFollowsThePercentage) {
    struct Case {
        int hp;
        engine::Color color;
    } cases[] = {{20, {255, 0, 0}}, {21, {255, 0, 255}}, {50, {255, 0, 255}}, {51, {0, 0, 255}}, {-5, {255, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(healthBarColor(c.hp / 100.0), c.color) << c.hp;
}

// The text shows 0 for a health below 0, while g.HP itself keeps its -5.
TEST(HealthBar, NegativeHealthShowsZero) {
    test::RecordingHost rec;
    GameState g;
    g.HP = -5;
    g.MaxHP = 100;
    engine::Control box{.name = "HealthBar", .kind = engine::ControlKind::Surface, .rect = {720, 5520, 2535, 255}};
    DrawHealthBar(box, g.HP / 100.0, g, rec.host);
    bool found = false;
    for (const auto& op : box.surface.ops)
        if (op.kind == engine::DrawOp::Kind::Text) found = op.text == "0 / 100";
    EXPECT_TRUE(found);
    // Drawing again into the same box appends or replaces operations, so only the last one is
    // examined. It is the bar, and its width is cut to a whole number: 2535 * 0.75 = 1901.25 gives
    // 1901.
    g.HP = 75;
    DrawHealthBar(box, 0.75, g, rec.host);
    const auto& last = box.surface.ops.back();
    EXPECT_EQ(last.mode, engine::DrawMode::NotXor);
    EXPECT_EQ(last.rect.w, static_cast<int>(2535 * 0.75));
}

// Values a damaged saved game or the console can leave: the bar stays in
// its box, and MaxHP 0 or below draws an empty bar instead of dividing by 0.
TEST(HealthBar, DamagedValuesDrawWithinTheBox) {
    // A negative HP is printed as 0, but a MaxHP of 0 or below is printed as it stands. A fraction
    // above 1 is held to the full width: 200 / 100 gives 2535, not 5070.
    struct Case {
        std::int16_t hp, maxHP;
        int barWidth;  // -1: the empty bar (the whole box in the background colour)
        const char* text;
    } cases[] = {
        {50, 0, -1, "50 / 0"},          {0, 0, -1, "0 / 0"},         {-5, 0, -1, "0 / 0"},
        {50, -100, -1, "50 / -100"},    {32767, 1, 2535, "32767 / 1"}, {200, 100, 2535, "200 / 100"},
        {-32768, 100, -1, "0 / 100"},   {100, 100, 2535, "100 / 100"},
    };
    test::RecordingHost rec;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameState g;
        g.HP = c.hp;
        g.MaxHP = c.maxHP;
        // Each case gets a new box, since a box that already shows the same values is not drawn
        // again.
        engine::Control box{.name = "HealthBar", .kind = engine::ControlKind::Surface, .rect = {720, 5520, 2535, 255}};
        DrawHealthBar(box, healthFraction(g), g, rec.host);
        // One drawing leaves four operations, with the text at index 2 and the bar last. The
        // skipped-drawing test below relies on the same positions.
        ASSERT_EQ(box.surface.ops.size(), 4u);
        EXPECT_EQ(box.surface.ops[2].text, c.text);
        const auto& bar = box.surface.ops.back();
        if (c.barWidth < 0) {
            EXPECT_EQ(bar.color, (engine::Color{192, 192, 192}));
            EXPECT_EQ(bar.rect.w, 2535);
        } else {
            EXPECT_EQ(bar.rect.w, c.barWidth);
        }
    }
    GameState g;
    engine::Control box{.name = "HealthBar", .kind = engine::ControlKind::Surface, .rect = {720, 5520, 2535, 255}};
    // NaN compares false with everything, so a clamp made of plain less-than and greater-than
    // tests would let it through to the conversion into a whole width.
    DrawHealthBar(box, std::numeric_limits<double>::quiet_NaN(), g, rec.host);  // a caller's own division by 0
    EXPECT_EQ(box.surface.ops.back().rect.w, 2535);
}

TEST(HealthBar, AnUnchangedBarIsNotDrawnAgain) {
    test::RecordingHost rec;
    GameState g;
    g.HP = 60;
    g.MaxHP = 100;
    engine::Control box{.name = "HealthBar", .kind = engine::ControlKind::Surface, .rect = {720, 5520, 2535, 255}};
    DrawHealthBar(box, healthFraction(g), g, rec.host);
    box.surface.ops[1].rect.w = 1;  // a mark that a new drawing would wipe out
    DrawHealthBar(box, healthFraction(g), g, rec.host);
    EXPECT_EQ(box.surface.ops[1].rect.w, 1);
    // At 59 percent the bar keeps the colour it had at 60, so a check that compared colours alone
    // would miss this change.
    g.HP = 59;
    DrawHealthBar(box, healthFraction(g), g, rec.host);
    EXPECT_NE(box.surface.ops[1].rect.w, 1);
    EXPECT_EQ(box.surface.ops[2].text, "59 / 100");
}

namespace {
// A whole record: the game as a player might have saved it, then `edit`.
std::vector<std::uint8_t> savedBytes(const std::function<void(GameState&, Value&, Value&)>& edit) {
    // These values satisfy every check in read: 200 is a permitted maximum, HP is below it, and
    // the cell is on the grid. An edit that breaks one rule is therefore refused for that rule
    // alone.
    GameState g;
    g.MaxHP = 200;
    g.HP = 150;
    g.Money = 250;
    g.BombCount = 3;
    Value area = 7, cell = 40;
    edit(g, area, cell);
    SaveRecord r;
    r.fill(g, area, cell);
    return r.bytes();
}
}  // namespace

// The cell must be 0 to 71 while the area may be any 16-bit number. MaxHP must be 100 doubled up
// to six times, HP may be negative but not above MaxHP, and money and counts may not be negative.
TEST(SaveRecord, OnlyWholeRecordsTheGameCouldHaveWrittenAreRead) {
    using Edit = std::function<void(GameState&, Value&, Value&)>;
    struct Case {
        const char* what;
        Edit edit;
        bool reads;
    };
    // Where a bad maximum is below the usual HP of 150, the edit lowers HP with it. Otherwise a
    // maximum of 50 would be refused for its health and prove nothing about the maximum. At 150
    // the two are equal, so HP is still allowed.
    const Case cases[] = {
        {"as saved", [](GameState&, Value&, Value&) {}, true},
        {"any area number", [](GameState&, Value& a, Value&) { a = -32768; }, true},
        {"area 32767", [](GameState&, Value& a, Value&) { a = 32767; }, true},
        {"first cell", [](GameState&, Value&, Value& c) { c = 0; }, true},
        {"last cell", [](GameState&, Value&, Value& c) { c = 71; }, true},
        {"cell past the grid", [](GameState&, Value&, Value& c) { c = 72; }, false},
        {"cell before the grid", [](GameState&, Value&, Value& c) { c = -1; }, false},
        {"health below 0 before the death check", [](GameState& g, Value&, Value&) { g.HP = -25; }, true},
        {"full health", [](GameState& g, Value&, Value&) { g.HP = g.MaxHP; }, true},
        {"health above the maximum", [](GameState& g, Value&, Value&) { g.HP = 201; }, false},
        {"maximum 6400", [](GameState& g, Value&, Value&) { g.MaxHP = 6400; }, true},
        {"maximum 12800", [](GameState& g, Value&, Value&) { g.MaxHP = 12800; }, false},
        {"maximum 150", [](GameState& g, Value&, Value&) { g.MaxHP = 150; }, false},
        {"maximum 50", [](GameState& g, Value&, Value&) { g.MaxHP = 50, g.HP = 50; }, false},
        {"maximum 0", [](GameState& g, Value&, Value&) { g.MaxHP = 0, g.HP = 0; }, false},
        {"maximum negative", [](GameState& g, Value&, Value&) { g.MaxHP = -100, g.HP = -100; }, false},
        {"money at the 16-bit limit", [](GameState& g, Value&, Value&) { g.Money = 32767; }, true},
        {"negative money", [](GameState& g, Value&, Value&) { g.Money = -1; }, false},
        {"negative bombs", [](GameState& g, Value&, Value&) { g.BombCount = -1; }, false},
        {"negative medicine", [](GameState& g, Value&, Value&) { g.MedicineCount = -1; }, false},
        {"negative silver bats", [](GameState& g, Value&, Value&) { g.SilverBatCount = -1; }, false},
        {"negative sailor talks", [](GameState& g, Value&, Value&) { g.SailorTalks = -1; }, false},
        {"negative old man talks", [](GameState& g, Value&, Value&) { g.OldManTalks = -1; }, false},
        {"negative Chickpea talks", [](GameState& g, Value&, Value&) { g.ChickpeaTalks = -1; }, false},
        {"every toy from the console",
         [](GameState& g, Value&, Value&) {
             g.SilverBatCount = 9, g.MedicineCount = 9, g.BombCount = 100, g.Money = 32767, g.HasWimbley = 1;
         },
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveRecord::read(savedBytes(c.edit)).has_value(), c.reads) << c.what;
    // Each of the seven maxima a silver bat can reach.
    for (Value m = 100; m <= 6400; m = static_cast<Value>(m * 2))
        EXPECT_TRUE(SaveRecord::read(savedBytes([m](GameState& g, Value&, Value&) { g.MaxHP = m, g.HP = static_cast<Value>(m / 2); }))) << m;
}

// A flag holds 0 or 1 and nothing else (a HasSatchel of 2 left the hero
// unable to carry anything); the reserved slots carry any value.
TEST(SaveRecord, AFlagOtherThanZeroOrOneIsRefused) {
    const auto& slots = savedSlots();
    int flags = 0;
    for (int i = 0; i < kSavedSlots; ++i) {
        const SlotKind kind = slots[i].kind;
        // Slots of other kinds have rules of their own, covered by the table of cases above.
        if (kind != SlotKind::Flag && kind != SlotKind::Reserved && kind != SlotKind::Count) continue;
        flags += kind == SlotKind::Flag;
        for (Value v : {Value{1}, Value{2}, Value{-1}, Value{32767}}) {
            // The value 1 suits all three kinds. A 2 or 32767 is refused only in a flag, and -1
            // passes only in a reserved slot.
            const bool reads = kind == SlotKind::Reserved || (kind == SlotKind::Count && v >= 0) || v == 1;
            // A new record for each value keeps an earlier bad word from causing the refusal.
            auto bytes = savedBytes([](GameState&, Value&, Value&) {});
            // The word is patched in place, low byte first. For -1 both bytes become 0xFF.
            bytes[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
            bytes[2 * i + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
            EXPECT_EQ(SaveRecord::read(bytes).has_value(), reads) << slots[i].name << " = " << v;
        }
    }
    // The count catches a flag whose kind was changed by mistake, which the loop would then test
    // under looser rules or skip.
    EXPECT_EQ(flags, 50);
    EXPECT_EQ(slots[49].name, "HasSatchel");
    EXPECT_EQ(slots[49].kind, SlotKind::Flag);
    EXPECT_EQ(slots[56].kind, SlotKind::Reserved);
}

// A record is 130 bytes, so the sizes 128 and 129 miss the last word by two bytes and by one.
// Bytes after the record are ignored, and the area and cell still come from their own slots.
TEST(SaveRecord, AFileMustHoldAWholeRecordAndMayHoldMore) {
    const auto whole = savedBytes([](GameState&, Value&, Value&) {});
    for (std::size_t size : {std::size_t{0}, std::size_t{2}, kRecordBytes - 2, kRecordBytes - 1})
        EXPECT_FALSE(SaveRecord::read({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)})) << size;
    auto longer = whole;
    longer.insert(longer.end(), {0xFF, 0xFF, 0xFF});
    auto read = SaveRecord::read(longer);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->values[kAreaNumberSlot], 7);
    EXPECT_EQ(read->values[kPlayerCellSlot], 40);
}

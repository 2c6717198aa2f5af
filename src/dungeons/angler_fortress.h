#pragma once
// frmAngler, Doctor Angler's fortress behind the door of overworld area 72:
// the last dungeon. angler_fortress.cpp holds the map, the bump table, the
// keys and the fortress's ticks (patrol, fireball, plasma, explosions);
// fortress_characters.cpp the Dark Ones, the spirit, the computer, the
// statues and the final door; angler_fight.cpp Angler's fight and Wimbley's
// rescue.
#include <array>
#include <cstdint>
#include <vector>

#include "dungeons/dungeon_screen.h"

namespace pellam::dungeons {

class AnglerFortress : public DungeonScreen {
public:
    explicit AnglerFortress(Game& game);

    static constexpr int kRooms = 33;  // rooms 0..32 keep a door and a key flag
    static constexpr int kStatues = 4;

    // Screen variables. The load step resets all of them but BossHits: blows
    // landed on Angler count for the whole run, even after a death.
    std::int16_t ScoutCount = 0;
    std::array<std::int16_t, kRooms> RoomDoorOpen{};
    std::array<std::int16_t, kRooms> RoomKeyTaken{};
    std::array<std::int16_t, kStatues> StatueDown{};
    std::array<std::int16_t, 4> DarkOneWon{};  // 1..3
    std::array<std::int16_t, 3> BridgeSet{};   // 1..2
    std::int16_t ClearanceGranted = 0;
    std::int16_t SpiritWarned = 0;
    std::int16_t PlasmaCount = 0;
    std::int16_t BossHits = 0;

    // The fortress's own tile kinds. metalman(0) and (1) are armoured
    // figures, metalman(2)..(5) the four statues.
    std::vector<TemplateId> DarkOne = kinds("DarkOne", 2);
    TemplateId Spirit = kind("Spirit");
    std::vector<TemplateId> Guard = kinds("Guard", 2);  // walking down, walking up
    TemplateId FireBall = kind("FireBall"), FirePit = kind("FirePit"), ForceField = kind("ForceField");
    TemplateId gameboard = kind("gameboard");
    // The first four explosion pictures and the water are the overworld's.
    std::vector<TemplateId> explode = {borrowed("explode(0)", "frmgame/explode_0"),
                                       borrowed("explode(1)", "frmgame/explode_1"),
                                       borrowed("explode(2)", "frmgame/explode_2"),
                                       borrowed("explode(3)", "frmgame/explode_3"), borrowed("explode(4)", "frmAngler/explode_4")};
    TemplateId invisible = kind("invisible"), sidedoor1 = kind("sidedoor1"), MasterDoor = kind("MasterDoor");
    TemplateId UnLocker = kind("UnLocker"), bottomdoor = kind("bottomdoor"), tapestry = kind("tapestry");
    std::vector<TemplateId> H2o = {borrowed("H2o(0)", "frmgame/H2o_0"), borrowed("H2o(1)", "frmgame/H2o_1")};
    TemplateId Angler_Flag = kind("Angler_Flag"), river = kind("river");
    std::vector<TemplateId> bridge = kinds("bridge", 2);  // along the river, across it
    std::vector<TemplateId> emiter = kinds("emiter", 2);  // firing down, firing up
    TemplateId Plasma_Down = kind("Plasma_Down"), PlasmaUp = kind("PlasmaUp");
    std::vector<TemplateId> Angler = kinds("Angler", 2);  // head, body
    TemplateId Magic = kind("Magic"), Wimbley = borrowed("Wimbley", "frmgame/WimbleyFollow");

    // A statue of the table: its template, room and cell.
    struct Statue {
        int room, cell;
        TemplateId kind;
    };
    Statue statue(int n) const;
    // The cell Dark One n (1..3) keeps until he is won over.
    static int darkOnePost(int n);

    // The room's door or key flag; null for a room outside 0..32.
    std::int16_t* doorFlag(int room);
    std::int16_t* keyFlag(int room);

private:
    // A kind drawn with another screen's art.
    TemplateId borrowed(const char* name, const char* art) { return templates.add(name, art); }

    void onLoadDungeon() override;
    void afterLoad() override;
    void frame() override;
    void afterLayout() override;
    After beforeKeyDown(int key) override;
    void afterKeyDown(int key) override;
    After beforeKeyUp(int key) override;
    void bombAt(int T) override;
    After swingAt(int T) override;
    void BuyStuff() override;
    void mainTick() override;

    std::vector<RoomPlan> buildRooms();
    std::vector<BumpRow> buildBumps();
    engine::MenuItem dialogMenu();
    void declareFlags();

    // Map and mechanics.
    After takeRoomKey(int T);
    After openSideDoor(int T);
    After openMasterDoor(int T);
    After touchForceField();
    After pushFortressRock(const Heading& h, int T);
    After crossBridge(const Heading& h, int T);
    void pullLever();
    void roomThirteenOpens();
    bool Guard_Walk();
    bool guardStep(TemplateId walking, const int (&from)[4], const int (&to)[4], const int (&turnAt)[2],
                   TemplateId turned);
    void Move_Fire_Ball();
    void roomOneKey();
    void roomElevenKey();
    void plasma();
    bool moveBolt(TemplateId bolt, int from, int delta);
    void explosions();

    // The characters, the statues and the final door.
    void TalkWithDarkOne();
    void winDarkOne(int n);
    void Blink_DarkOne();
    void Play_Game_Against_Computer();
    void DestroyStatue(int n);
    void OpenFinalDoor();
    void popupAtLowerLeft(const char* menu);

    // Angler and the rescue.
    void BeginBossFight();
    void Angler_Loop();
    void Angler_MagicAttack(int cell);
    After blowToAngler(int T);
    void Defeat_Angler();
    void Save_Wimbley();

    engine::Timer& Timer2 = makeTimer(500, true);
    std::vector<Walker> walkers_;
};

}  // namespace pellam::dungeons

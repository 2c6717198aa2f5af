// Inside Angler's fortress: the three Dark Ones and their answers, the
// warning spirit, the computer that grants clearance through the force
// field, the four statues and the panel of the final door. Every flag here
// lives for one visit only (the load step resets them).
#include "engine/engine.h"
#include "engine/int16.h"
#include "dungeons/angler_fortress.h"
#include "game/game.h"
#include "overworld/conversation_lines.h"
#include "state/game_state.h"

namespace pellam::dungeons {

using namespace engine;
using overworld::kPellam;
using overworld::Line;
using overworld::say;

namespace {
constexpr const char* kDarkOne = "Dark One";
constexpr const char* kComputer = "Computer Voice";

// A Dark One's post: he leaves it when won over.
struct Post {
    int room, cell;
};
constexpr Post kPosts[] = {{}, {.room = 8, .cell = 13}, {.room = 16, .cell = 16}, {.room = 18, .cell = 10}};

// Where each statue stands, in the order they must fall.
struct StatuePlace {
    int room, cell, figure;  // figure: its metalman picture
};
constexpr StatuePlace kStatuePlaces[] = {
    {.room = 5, .cell = 16, .figure = 5},
    {.room = 18, .cell = 55, .figure = 2},
    {.room = 0, .cell = 10, .figure = 3},
    {.room = 23, .cell = 61, .figure = 4},
};

constexpr Line kDebate[] = {
    {kPellam, "What do you mean the elite?"},
    {kDarkOne, "I am what you would call a renegade. <Snort> But call me what you will, Angler has made me very "
               "powerful!"},
    {kPellam, "With evil ways I assume..."},
    {kDarkOne, "Of course. Evil is power. Good is weakness."},
};
constexpr Line kDebateAgreed[] = {
    {kDarkOne, "Then why not join us... the Dark Ones..."},
    {kPellam, "Because Angler has attempted to harm my friends and I more than once. Give me one good reason why I "
              "should join you!"},
    {kDarkOne, "Angler is evil, evil is power."},
    {kPellam, "No! That cannot be true."},
    {kDarkOne, "Be gone, mortal fool!"},
};
constexpr Line kDebateWon[] = {
    {kPellam, "Good is the real power. Good always wins."},
    {kDarkOne, "You are foolish to believe such a thing..."},
    {kPellam, "Really? Then why have I successfully defeated Angler more than once?"},
    {kDarkOne, "Luck."},
    {kPellam, "No. Good is more powerful.Think about it!"},
    {kDarkOne, "Hmmmmm... you may be right..."},
    {kDarkOne, "Continue on your way, I must leave this place to ponder your words more carefully."},
};
constexpr Line kSecretOffered[] = {
    {kDarkOne, "I have a secret you might like to know."},
    {kPellam, "Yes?"},
    {kDarkOne, "If I tell you, what will you do for me?"},
};
constexpr Line kWhyFollow[] = {
    {kDarkOne, "He has promised great power and wealth after he overtakes Zezudododo and the surrounding area!"},
    {kDarkOne, "You should've joined our cause instead of becoming a hero. You are a superb fighter..."},
};
constexpr Line kBridgeAsked[] = {
    {kDarkOne, "What?!"},
    {kDarkOne, "Why must you switch the bridge?"},
    {kPellam, "Because Angler has captured a friend of mine."},
    {kDarkOne, "Really?"},
    {kPellam, "Yes. He is a child."},
    {kDarkOne, "Hmmm... I had no idea Angler would ever do something like that..."},
};
constexpr Line kSecretTraded[] = {
    {kDarkOne, "Yes?"},
    {kPellam, "Angler has captured one of my friends."},
    {kDarkOne, "So?"},
    {kPellam, "He is only a little boy..."},
    {kDarkOne, "I cannot disobey my master..."},
    {kDarkOne, "But I will tell you the secret."},
    {kDarkOne, "The statues placed around this fortress are power sources to the lock on Angler's chamber door."},
    {kDarkOne, "Goodbye."},
};
constexpr Line kSpiritWarning[] = {
    {"Spirit", "You... are... Pellam?"},
    {kPellam, "Stay back, I have a holy cross and I'm not afraid to use it!"},
    {"Spirit", "No... Don't... I... am... a... good... spirit..."},
    {kPellam, "Why are you in this fortress of evil then?"},
    {"Spirit", "To... warn... you..."},
    {kPellam, "Of what?"},
    {"Spirit", "Angler... is... planning... to... destroy... Zezudododo... with... ancient... magic... long... kept... "
               "secret... by... an... old... wizard..."},
    {kPellam, "Vevadozo?"},
    {"Spirit", "Yes..."},
    {"Spirit", "Kidnapping... your... friend... was... to... distract... you... so... you... couldn't... defend... "
               "Zezudododo..."},
    {kPellam, "What should I do?"},
    {"Spirit", "Rescue... Wimbley... and... get... back... to... Zezudododo... as... soon... as... possible..."},
};
constexpr Line kClearance[] = {
    {kComputer, "You must win against me to gain clearence."},
    {kPellam, "I'll move here, here, and here diagonally to defeat your token."},
    {kComputer, "You must have cheated to beat a player as good as I. Clearence granted."},
};
}  // namespace

AnglerFortress::Statue AnglerFortress::statue(int n) const {
    const StatuePlace& p = kStatuePlaces[n];
    return {.room = p.room, .cell = p.cell, .kind = tiles.metalman[static_cast<std::size_t>(p.figure)]};
}

int AnglerFortress::darkOnePost(int n) { return kPosts[n].cell; }

// The hidden Dialog menu: the answers a Dark One's question pops up.
MenuItem AnglerFortress::dialogMenu() {
    auto answer = [this](const char* name, const char* caption, std::function<void()> then) {
        return MenuItem{.name = name, .caption = caption, .onClick = std::move(then)};
    };
    MenuItem secret{.name = "mnuDarkOneAsk", .caption = "DarkOneAsk"};
    secret.items = {
        answer("mnuRuples", "I'll give you 2000 Ruples for your secret",
               [this] { engine().message("Hard currency? What use would that be to me.", kDarkOne); }),
        answer("mnuSecretForSecret", "I'll give you a secret for your secret",
               [this] {
                   say(engine(), kSecretTraded);
                   winDarkOne(3);
               }),
        answer("mnuOuttaHere", "Secret? Hah. I'm outta here.",
               [this] { engine().message("Your loss.", kDarkOne); }),
    };
    MenuItem questions{.name = "mnuDarkOneAsk2", .caption = "DarkOneAsk2"};
    questions.items = {
        answer("mnuWhyFollow", "Why do you follow Dr. Angler?", [this] { say(engine(), kWhyFollow); }),
        answer("mnuHowToAngler", "I need to know how to get to Angler.",
               [this] {
                   engine().message("Why would I tell you how to reach my master, you are his arch nemesis!",
                                    kDarkOne);
               }),
        answer("mnuSwitchBridge", "Tell me how to switch the bridge out there!",
               [this] {
                   say(engine(), kBridgeAsked);
                   engine().playSound("Sound/1openlock.wav");
                   engine().message(
                       "I have the controls to flip the bridge. <Click>. The bridge is switched. I will no longer "
                       "serve Angler because of what he has done. Goodbye!",
                       kDarkOne);
                   BridgeSet[2] = 1;  // bridge 2 now lies across the river of room 22
                   winDarkOne(2);
               }),
    };
    MenuItem dialog{.name = "mnuDialog", .caption = "Dialog", .visible = false};
    dialog.items = {secret, questions};
    return dialog;
}

// ---- The Dark Ones

void AnglerFortress::TalkWithDarkOne() {
    engine().message("I am one of the dark ones... one of Angler's elite...", kDarkOne);
    switch (RoomNumber) {
        case 8:
            say(engine(), kDebate);
            if (engine().askYesNo("Don't you agree?", kDarkOne) == Answer::Yes) {
                say(engine(), kDebateAgreed);  // he can be asked again
            } else {
                say(engine(), kDebateWon);
                winDarkOne(1);
            }
            break;
        case 16:
            engine().message("What do you want from me?", kDarkOne);
            popupAtLowerLeft("mnuDarkOneAsk2");
            break;
        case 18:
            say(engine(), kSecretOffered);
            popupAtLowerLeft("mnuDarkOneAsk");
            break;
        default: break;
    }
}

// A pop-up of answers opens below the grid's lower left cell; dismissing
// it leaves the Dark One to be asked again.
void AnglerFortress::popupAtLowerLeft(const char* menu) {
    const Rect corner = grid.cellRect(63);
    engine().popup(*this, menu, {corner.x, corner.y + corner.h});
}

void AnglerFortress::winDarkOne(int n) {
    DarkOneWon[static_cast<std::size_t>(n)] = 1;
    if (RoomNumber == kPosts[n].room) grid.clear(kPosts[n].cell);
}

void AnglerFortress::Blink_DarkOne() {
    for (int c = 0; c < Grid::kCells; ++c) {
        if (grid.holds(c, DarkOne[0])) {
            grid.place(c, DarkOne[1]);
            return;
        }
        if (grid.holds(c, DarkOne[1])) {
            grid.place(c, DarkOne[0]);
            return;
        }
    }
}

// ---- The spirit and the computer

void AnglerFortress::BuyStuff() {
    if (SpiritWarned != 0) {
        engine().message("Go... Pellam... Zezudododo... is... in... grave... danger...", "Spirit");
        return;
    }
    say(engine(), kSpiritWarning);
    SpiritWarned = 1;
}

// The token beats the computer; the force field then blows away. The token
// is kept.
void AnglerFortress::Play_Game_Against_Computer() {
    if (ClearanceGranted != 0) {
        engine().message("You may have beaten me, but Dr. Angler has many tricks up his sleeve.", kComputer);
        return;
    }
    engine().message("Welcome to computer clearence, please place token on game board to attempt clearence.",
                     kComputer);
    if (gs().HasToken == 0) {
        engine().message("This is going to be a problem. I don't have a token.", kPellam);
        return;
    }
    say(engine(), kClearance);
    ClearanceGranted = 1;
    grid.replaceEvery(ForceField, explode[0]);
}

// ---- The statues and the final door

// A statue's energy shield holds until the one before it has fallen. Only a
// bomb held blows a statue up: without one nothing happens, and the count
// never goes below zero.
void AnglerFortress::DestroyStatue(int n) {
    if (n < 0 || n >= kStatues || gs().BombCount < 1) return;
    if (n > 0 && StatueDown[static_cast<std::size_t>(n - 1)] == 0) {
        engine().message(
            "No luck with that. There seems to be an energy shield around it. I'd better find its power source.",
            kPellam);
        return;
    }
    StatueDown[static_cast<std::size_t>(n)] = 1;
    grid.place(kStatuePlaces[n].cell, explode[0]);
    engine().playSound("Sound/1boom.wav");
    sub16(gs().BombCount, 1);
    for (std::int16_t down : StatueDown)
        if (down == 0) return;
    engine().playSoundWait("Sound/1solve.wav");
}

// The panel clicks once for every fallen statue; with all four down and the
// three Dark Ones gone from their posts it opens the final door.
void AnglerFortress::OpenFinalDoor() {
    constexpr int kDoor = 67;
    if (floor(kDoor)) return;
    for (std::int16_t down : StatueDown)
        if (down != 0) engine().playSoundWait("Sound/1push.wav");
    if (StatueDown[3] == 0) {
        engine().message("Hmmm, wonder why the panel didn't work...", kPellam);
        return;
    }
    if (DarkOneWon[1] == 0 || DarkOneWon[2] == 0 || DarkOneWon[3] == 0) {
        engine().message("I don't think I should go in there yet. I feel that I have unfinished business.", kPellam);
        return;
    }
    grid.clear(kDoor);
    engine().playSound("Sound/1openlock.wav");
    engine().message("Wow! The switched worked!", kPellam);
}

}  // namespace pellam::dungeons

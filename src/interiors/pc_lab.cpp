// frmPCLab, the PC Lab: Clyde's welcome, and the computer with a disk in its
// drive and an online reference. The reference is the game's own table of
// topics: nothing outside the game is opened or run.
#include <string_view>

#include "engine/engine.h"
#include "engine/int16.h"
#include "engine/keys.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
// Cells are numbered row by row, nine to a row, so start 16 sits directly above exit 25 (16 + 9).
constexpr InteriorLook kLook{.name = "frmPCLab",
                             .title = "PC Lab",
                             .music = "MIDI/PCLab.MID",
                             .floor = {0, 0, 128},
                             .start = 16,
                             .exit = 25,
                             .downRefusedAbove = 60};

// A range such as 5-9 takes in both of its ends. The right-hand column holds computers at 44 and
// 62 with users at 43 and 61; cell 53 between them is left out because placeTiles puts the usable
// machine there, and 52 stays free for the hero to stand on.
constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0-3 5-9 17 18 26-28 30-36 45 54 63-71"},
    {.kind = "torch", .cells = "4"},
    {.kind = "plantpot", .cells = "10 37 55"},
    {.kind = "computer", .cells = "44 62"},
    {.kind = "pcuser", .cells = "43 61"},
};

constexpr const char* kReference = "Online Reference";

// Clyde's words by how often he has been bumped; after the last he is silent.
constexpr const char* kClyde[] = {
    "Welcome to the PC Lab outside of Zezudododo, this lab was constructed for computer-illitarate rodents or those "
    "who are too poor to own a PC. We allow customers to freely browse the 'net and other neat stuff.",
    "You are welcome to use a free PC if you want.",
    "We've got many resources and software packages here.",
    "We've even got that desktop adventure game everybody's playing on a few of these. I just love Fuzzy, he's "
    "the best character in it!",
};

// One row of the reference. A row that names no title is shown under the reference's own heading;
// the two Wimbley rows replace it to look like mail.
struct Topic {
    std::string_view topic;  // exact, capitals and all
    const char* answer;
    const char* title = kReference;
};

constexpr const char* kAngler = "Public enemy #1 in Zezudododo, he is currently at large somewhere in the Rodent "
                                "Badlands.";
constexpr const char* kPellam = "A young hero who saved Zezudododo from Angler twice.";
constexpr const char* kWimbleyMail =
    "If you're reading this, this is a secret E-mail from me, Wimbley. Tell Pellam Chipmunk of Zezudododo to look "
    "around the great cherry orchard. But he'll need a false I.D. to get through security.";

// A subject with two spellings gets two rows that share one answer constant, since the lookup
// knows nothing of aliases. A new spelling needs its own row.
constexpr Topic kTopics[] = {
    {.topic = "ZEZUDODODO",
     .answer = "City inhabited by rodents in the NorthEast. Population: 20,000. Mayor: Duva Revuzoz."},
    {.topic = "ANGLER", .answer = kAngler},
    {.topic = "DOCTOR ANGLER", .answer = kAngler},
    {.topic = "PELLAM", .answer = kPellam},
    {.topic = "PELLAM CHIPMUNK", .answer = kPellam},
    {.topic = "CLYDE", .answer = "This system's network adminastrator."},
    {.topic = "WIMBLEY", .answer = kWimbleyMail, .title = "Wimbley's E-Mail"},
    {.topic = "WIMBLEY CHIPMUNK", .answer = kWimbleyMail, .title = "Wimbley's E-Mail"},
    {.topic = "RODENT BADLANDS", .answer = "Area near Zezudododo."},
    {.topic = "FORBIDDAN AREA", .answer = "An area near Zezudododo with many cliffs and lava patches."},
    {.topic = "BOOTLEG", .answer = "One of Angler's minions spoted in the forbiddan area."},
    {.topic = "FUZZY", .answer = "A character in Quillon Comics."},
    {.topic = "MAP DESCRIPTION",
     .answer = "Lava, Can only be walked on with snowdust. Water, push rocks into it to make a land bridge. Boulders, "
               "immovable. Concrete walls, only blown through with pocket bombs"},
};

// Compares the whole text, so "ANGLER" is found while "Angler" or "ANGLER " is not. The result
// points into the constant table and stays valid; nullptr means no such topic.
const Topic* findTopic(std::string_view text) {
    for (const Topic& t : kTopics)
        if (t.topic == text) return &t;
    return nullptr;
}

class PCLab : public InteriorScreen {
public:
    explicit PCLab(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmPCLab/clyde"),
          pc(tile("pc", "frmPCLab/pc")),
          look(tile("look", "frmPCLab/look")) {}

private:
    engine::TemplateId pc, look;

    // The usable computer and Clyde go in here rather than in kFixed because later tests look for
    // their templates: pc in afterHostTest, shopman as the host.
    void placeTiles() override {
        grid.place(53, pc);
        grid.place(39, shopman);
    }
    // Clyde.
    void BuyStuff() override {
        // Counting comes before speaking, so the index is one less than the count: a count going
        // from 0 to 1 reads kClyde[0], the fourth bump reads kClyde[3], and the fifth finds no
        // line. The lower bound keeps a count of zero or less from indexing before the array.
        engine::add16(HostTalks, 1);
        if (HostTalks >= 1 && HostTalks <= static_cast<int>(std::size(kClyde))) say(kClyde[HostTalks - 1], "Clyde");
    }
    // Answers only a Right step into the computer, which in this room means standing on 52 and
    // facing 53. Anything else returns false and is left to the other tests.
    bool afterHostTest(const Step& s) override {
        if (s.key != engine::key::Right || !grid.holds(s.to, pc)) return false;
        showHero(look);
        // The first press only takes the disk and ends there; the reference is offered from the
        // next press on. HasDisk lives in the game state, so a later visit goes straight to the
        // question.
        if (gs().HasDisk == 0) {
            say("Hmm, there's a disk inside its drive.", "Pellam says");
            gs().HasDisk = 1;
        } else if (ask("Now that I got the disk out of the drive, I can use the Reference,use?", "Pellam says")) {
            onlineReference();
        }
        return true;
    }
    void onlineReference() {
        // Repeats until the player leaves an empty topic or declines to try again. A topic that is
        // found shows its answer and asks for another, without the retry question.
        for (;;) {
            const std::string text = engine().askText(
                "Enter a search topic, using all capital letters and no abbreviations. To exit, do not enter a topic "
                "and press OK.",
                std::string(kReference), "MAP DESCRIPTION");
            // Tested before the lookup, so that leaving the box empty says goodbye instead of
            // reporting a topic not found.
            if (text.empty()) {
                say("Goodbye.", kReference);
                return;
            }
            if (const Topic* t = findTopic(text))
                say(t->answer, t->title);
            else if (!ask("Search Topic not found. Try again?", kReference))
                return;
        }
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makePCLab(Game& game) { return std::make_unique<PCLab>(game); }

}  // namespace pellam::interiors

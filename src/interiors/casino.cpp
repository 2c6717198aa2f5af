// frmcasino, Gordon's Slot Palace: the slot machine is the host; the Gamer
// sits by the door once Zaph has fallen and hands out the game token.
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/int16.h"
#include "interiors/casino.h"
#include "interiors/interiors.h"
#include "interiors/interior_screen.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
constexpr InteriorLook kLook{.name = "frmcasino",
                             .title = "Gordon's Slot Palace",
                             .music = "MIDI/casino.MID",
                             .floor = {255, 0, 0},
                             .start = 55,
                             .exit = 64,
                             .downRefusedAbove = 60};

constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "0 1 3 5 7 8 9-18 26-28 34-38 45 54 56 63 65"},
    {.kind = "torchstand", .cells = "19 25"},
};

// The reel cells are gaps in the wall list above, which has 1, 3, 5 and 7 around them.
constexpr std::array<int, 3> kReels = {2, 4, 6};
// Indexed by the number drawn in spin, so the order must match the pictures of the slot family.
constexpr std::array<int, 3> kFactor = {3, 2, 5};  // seven, BAR, acorn
constexpr const char* kPellam = "Pellam says";
constexpr const char* kGamer = "Gamer";
}  // namespace

// Reads a whole entry as one number or gives nothing: " +2.5 " becomes 2.5. Negative numbers pass
// here and are turned down by askStake.
std::optional<double> parseStake(const std::string& typed) {
    std::string_view t = typed;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is taken off first.
    if (t.starts_with('+')) t.remove_prefix(1);
    if (t.empty() || t.size() > 32) return std::nullopt;
    // Keeps out words such as inf and nan, which from_chars would read as numbers. Dots and minus
    // signs in the wrong place get through and are left to the parse below.
    for (char c : t)
        if (!(c == '.' || c == '-' || (c >= '0' && c <= '9'))) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::fixed);
    // The parse must use up the text: for "1.2.3" it stops at the second dot, so the entry is
    // refused.
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string winText(double v) {
    std::array<char, 64> buf{};
    // Fifteen significant digits hide binary rounding: 1.1 times 3 is stored as slightly more than
    // 3.3 but is written 3.3.
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general, 15);
    if (ec != std::errc{}) return "0";
    return std::string(buf.data(), end);
}

namespace {
class Casino : public InteriorScreen {
public:
    explicit Casino(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmcasino/slotmachine"),
          gamer(tile("gamer", "frmcasino/gamer")),
          slot(templates.addFamily("slot", "frmcasino/slot", 3)) {}

private:
    engine::TemplateId gamer;
    std::vector<engine::TemplateId> slot;

    void placeTiles() override {
        grid.place(31, shopman);
        if (gs().DefeatedZaph == 1) grid.place(61, gamer);
    }
    // Returns true once the chat with the Gamer has run, and false when the step leads to a cell
    // without him.
    bool afterHostTest(const Step& s) override {
        if (!grid.holds(s.to, gamer)) return false;
        ChatwithGamer();
        return true;
    }

    // The slot machine.
    void BuyStuff() override {
        // With no money, no entry could be both 1 or more and within the purse, so this stops
        // before asking.
        if (gs().Money == 0) {
            say("I'm out of money.", kPellam);
            return;
        }
        // Empties the reels once per visit to the machine; between spins of the same visit the
        // symbols stay until spin places new ones.
        for (int reel : kReels) grid.clear(reel);
        do {
            const std::optional<double> stake = askStake();
            if (!stake) {
                say("I guess the slot machine doesn't like that.", kPellam);
                return;
            }
            spin(*stake);
        } while (ask("Play again?", "Again?!"));
    }

    // A stake of 1 or more that he can pay; nothing for an entry the machine refuses.
    std::optional<double> askStake() {
        for (;;) {
            const std::string typed = engine().askText(
                "Enter how much you want to bet, you've got $" + std::to_string(gs().Money), "Enter your stakes");
            const std::optional<double> stake = parseStake(typed);
            // A refused entry ends the game, but one above the purse asks again: with 50 ruples,
            // 0.5 returns nothing and 60 brings the prompt back.
            if (!stake || *stake < 1) return std::nullopt;
            if (*stake <= gs().Money) return stake;
        }
    }

    void spin(double stake) {
        int symbol = 0;
        bool same = true;
        for (int reel : kReels) {
            engine().playSoundWait("1slotsnd.wav");
            const int drawn = engine().random().whole(3);
            grid.place(reel, slot.at(drawn));
            // The first reel has nothing to compare with, so it passes; each later one is checked
            // against the reel before. Draws of 1, 1, 2 fail at the third, and since same stays
            // false, 1, 2, 2 fails too.
            same = same && (reel == kReels.front() || drawn == symbol);
            symbol = drawn;
        }
        // Money can hold no more than 32767: a bigger win fills the purse.
        if (same) {
            // After a match symbol holds the number that all three reels share. The stake is not
            // taken off on a win: 10 ruples on three acorns add the full 50.
            const double win = stake * kFactor.at(symbol);
            gs().Money = engine::roundHalfEven16(gs().Money + win);
            say("I won " + winText(win) + " ruples.", kPellam);
        } else {
            // askStake let through no stake above Money, so this cannot fall below zero.
            gs().Money = engine::roundHalfEven16(gs().Money - stake);
        }
    }

    void ChatwithGamer() {
        state::GameState& s = gs();
        say("Daddy needs a new pair o' shoes! Come on number seven!", kGamer);
        // The greeting above is for any visit; the offer goes on only between the defeats of Zaph
        // and Angler.
        if (s.DefeatedZaph != 1 || s.DefeatedAngler != 0) return;
        if (s.HasToken != 0) {
            say("Games are wonderful, aren't they?", kGamer);
            return;
        }
        say("Oh, hello. Can I do something for you?", kGamer);
        // Both questions need a yes. A no to either leaves HasToken at 0, so the player can come
        // back and have the talk again.
        if (!ask("No? Well, can I tell you some stuff about myself?", kGamer)) {
            say("Ya vell, be on your way then, sir.", kGamer);
            return;
        }
        say("I simply love to play any game in the world. Casino games, video games, board games. You name it, I'll "
            "play it!",
            kGamer);
        if (!ask("Do you like to play games?", kGamer)) {
            say("That's too bad.", kGamer);
            return;
        }
        say("Splendid! Take this game token and take on the world in gaming!", kGamer);
        s.HasToken = 1;
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeCasino(Game& game) { return std::make_unique<Casino>(game); }

}  // namespace pellam::interiors

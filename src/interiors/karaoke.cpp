// frmkarioke, the Karioke Café: the Manager lets the hero sing once (as
// often as he likes after Angler's fall); the band's accompaniment holds him
// at the microphone, and a sad Stranger pays him for the memories.
#include "engine/engine.h"
#include "engine/int16.h"
#include "interiors/interior_screen.h"
#include "interiors/interiors.h"
#include "state/game_state.h"

namespace pellam::interiors {

namespace {
constexpr InteriorLook kLook{.name = "frmkarioke",
                             .title = "Karioke Caf\xc3\xa9",
                             .music = "MIDI/karioke.MID",
                             .start = 55,
                             .exit = 64,
                             .downRefusedAbove = 60};

// Cells 10 and 23 must stay free here, since placeTiles() puts the Manager and the Stranger there.
constexpr Fixed kFixed[] = {
    {.kind = "wall", .cells = "1 2 4 6 7"},
    {.kind = "torch", .cells = "0 3 5 8"},
    {.kind = "speaker", .cells = "9 17 63 71"},
    {.kind = "cafetable", .cells = "22 47 51"},
    {.kind = "chair", .cells = "21 50 52"},
    {.kind = "guest", .cells = "46 48"},
};

constexpr const char* kManager = "Manager";
constexpr const char* kStranger = "Stranger";

// A song runs in one of two ways: on the kariokesnd channel, which returns at once and ends
// through onDone, or as a sound that is waited for. Both begin with startSinging() and end with
// stopSinging(), so Singing, the hero's picture and the room's tune change together.
class Karaoke : public InteriorScreen {
public:
    explicit Karaoke(Game& game)
        : InteriorScreen(game, kLook, kFixed, "frmkarioke/manager"),
          strange(tile("strange", "frmkarioke/strange")),
          shopma(tile("shopma", "frmkarioke/shopma")),
          kariokesnd(makeChannel("kariokesnd")) {
        declare("Singing", Singing);
        // This callback releases the hero when the accompaniment ends; without it Singing would
        // stay 1 and keysIgnored() would swallow every key.
        kariokesnd.onDone = [this] { stopSinging(); };
    }

    std::int16_t Singing = 0;

private:
    engine::TemplateId strange, shopma;
    engine::MusicChannel& kariokesnd;

    void placeTiles() override {
        grid.place(10, shopman);
        grid.place(23, strange);
    }
    void afterLoad() override {
        // Only opened here; it plays once the hero agrees to sing.
        kariokesnd.fileName = "MIDI/1bandmusic.wav";
        kariokesnd.open();
    }
    // At the microphone every key waits for the song's end.
    bool keysIgnored() override { return Singing != 0; }
    // The base tests only for shopman, so the Stranger needs a test of his own. Returning true
    // keeps the hero from stepping onto him.
    bool afterHostTest(const Step& s) override {
        if (!grid.holds(s.to, strange)) return false;
        ChatWithStrange();
        return true;
    }

    void startSinging() {
        Singing = 1;
        // The singer's picture goes on HeroCell, which cannot change through the arrow keys while
        // Singing is set.
        showHero(shopma);
    }
    void stopSinging() {
        Singing = 0;
        showHero(man);
        // Both singing branches of BuyStuff() stop the room's tune first, so it has to be started
        // again here.
        shopsong.play();
    }

    void BuyStuff() override {
        state::GameState& s = gs();
        // Tested first, so after Angler's fall SangKaraoke is neither read nor set and the hero
        // can sing at every bump.
        if (s.DefeatedAngler != 0) {
            say("Another song, Pellam? Of Course!", kManager);
            shopsong.stop();
            startSinging();
            say("Miestro...", "Pellam says");
            PlayItAgain();
        } else if (s.SangKaraoke <= 0) {
            // A No returns before anything changes, so the tune plays on and the Manager asks
            // again at the next bump.
            if (!ask("Do you want to sing a karioke song?", kManager)) return;
            shopsong.stop();
            // The one turn is used up from here, even if the accompaniment does not start.
            s.SangKaraoke = 1;
            startSinging();
            kariokesnd.play();
            // Without its accompaniment the song is over at once, or he would stand there for good.
            if (!kariokesnd.isPlaying()) stopSinging();
        } else {
            say("Let's not get selfish with the mike now.", kManager);
        }
    }

    void PlayItAgain() {
        // The sound is waited for, so stopSinging() can follow directly and no onDone is involved.
        engine().playSoundWait("Sound/2bandmusic.WAV");
        stopSinging();
    }

    void ChatWithStrange() {
        state::GameState& s = gs();
        // The same order as in BuyStuff(): after Angler's fall the Stranger only asks for more.
        // Before it, he pays 20 if the hero has sung, so a purse of 30 becomes 50, and otherwise
        // sends him away.
        if (s.DefeatedAngler != 0) {
            say("Sing it again, Pellam...", kStranger);
        } else if (s.SangKaraoke != 0) {
            say("Your tune made me remember all the good times Regina and I had while she was alive.", kStranger);
            say("Your girlfriend?", "Pellam says");
            say("My pet gilla monster.", kStranger);
            say("Take this money and buy yourself a drink, thanks for the memories...", kStranger);
            engine::add16(s.Money, 20);
        } else {
            say("<Sniffle> Go away...", kStranger);
        }
    }
};
}  // namespace

std::unique_ptr<engine::Screen> makeKaraoke(Game& game) { return std::make_unique<Karaoke>(game); }

}  // namespace pellam::interiors

// Speech reads the game aloud only when the player turns it on: a box's
// text as it opens, a menu item or button as it gets the focus, each once.
// Without a speech service the game plays on silently and says so once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/dialogs.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/speech.h"
#include "sdl_events.h"

using namespace pellam;
using namespace pellam::sdl;
namespace fs = std::filesystem;

namespace {
// What reached the speech service, in place of speech-dispatcher.
struct Heard {
    bool service = true;     // a service answers
    // The default, about a billion, is more texts than a test says, so only a test that sets it
    // sees the service go away.
    int sayable = 1 << 30;   // how many texts it takes before it goes away
    // Counts every attempt, the refused ones too.
    int connects = 0;
    std::vector<std::string> said;
};

// Speech owns its voice through a unique_ptr, so a test could not look into the voice afterwards.
// The record is kept in a Heard that the test owns, which must outlive the Speech or desktop using
// the voice.
class RecordingVoice : public Voice {
public:
    explicit RecordingVoice(Heard& heard) : heard_(heard) {}
    bool connect() override {
        ++heard_.connects;
        return heard_.service;
    }
    bool say(const std::string& text) override {
        // The count is tested before it drops: with sayable 1 the first text sees 1 and is taken,
        // the second sees 0 and is refused. Later texts see -1, -2 and so on, so a service once
        // gone stays gone.
        if (heard_.sayable-- <= 0) return false;
        heard_.said.push_back(text);
        return true;
    }

private:
    Heard& heard_;
};

// Counts by a phrase of the note, so rewording the note means changing it here too.
std::size_t notesIn(const std::string& notes) { return test::occurrences(notes, "no speech service"); }
}  // namespace

TEST(SdlSpeech, SpeaksOnlyWhenOnAndEachFocusOnce) {
    Heard heard;
    std::ostringstream notes;
    Speech speech(std::make_unique<RecordingVoice>(heard), notes);
    speech.say("Hello");
    speech.focus("New Game");
    EXPECT_TRUE(heard.said.empty()) << "off by default";
    EXPECT_EQ(heard.connects, 0) << "the service is not even asked while speech is off";

    speech.setOn(true);
    speech.say("Hello");
    speech.focus("New Game");
    speech.focus("New Game");  // the mouse moves within the same item
    speech.focus("Save Game");
    // An empty focus also forgets the last item, which is why the "Save Game" after it is spoken
    // again.
    speech.focus("");          // the menu closed
    speech.focus("Save Game");
    speech.say("  \n");        // nothing to say
    // Seven calls leave four texts: the repeated "New Game", the empty focus and the blank text
    // add nothing.
    const std::vector<std::string> expected{"Hello", "New Game", "Save Game", "Save Game"};
    EXPECT_EQ(heard.said, expected);
    EXPECT_FALSE(speech.serviceMissing());

    speech.setOn(false);
    speech.say("Bye");
    EXPECT_EQ(heard.said.size(), expected.size());
    EXPECT_EQ(notes.str(), "");
}

TEST(SdlSpeech, WithoutAServiceTheGameIsSilentAndToldOnce) {
    struct Case {
        const char* what;
        bool service;
        int sayable;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"no service at all", false, 1 << 30, {}},
        {"the service goes away after one text", true, 1, {"one"}},
    };
    for (const Case& c : cases) {
        // A fresh record for each case; connects and said keep their defaults.
        Heard heard{.service = c.service, .sayable = c.sayable};
        std::ostringstream notes;
        Speech speech(std::make_unique<RecordingVoice>(heard), notes);
        speech.setOn(true);
        // In the second case "one" uses up the only text allowed and "two" is refused, which is
        // when the loss is noticed.
        for (const char* text : {"one", "two", "three"}) speech.say(text);
        speech.setOn(false);
        speech.setOn(true);  // turned on again: tried again, told no more
        speech.say("four");
        EXPECT_EQ(heard.said, c.said) << c.what;
        EXPECT_TRUE(speech.serviceMissing()) << c.what;
        EXPECT_EQ(notesIn(notes.str()), 1u) << c.what << ": " << notes.str();
    }
}

// What each box says as it opens, and what it says as the player moves
// its focus (an arrow, Tab).
TEST(SdlSpeech, EachBoxSaysItsTextAndWhereTheFocusWent) {
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 450, 330, 32, SDL_PIXELFORMAT_ARGB8888);
    Fonts fonts;
    // Paints the box, then hands it the key directly instead of through SDL's queue. The event
    // starts zeroed, so no modifier is held.
    auto key = [&](Modal& m, SDL_Keycode sym) {
        Canvas c(window, fonts, 1);
        m.paint(c);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        m.event(e);
    };
    MessageDialog story("And so it started...", "", engine::MessageIcon::None);
    EXPECT_EQ(story.spokenText(), "And so it started...");
    MessageDialog said("Hello", "Pellam", engine::MessageIcon::None);
    // The title comes first, closed with a full stop. A title that already ends in a question
    // mark, as "Quit?" below, gets only a space.
    EXPECT_EQ(said.spokenText(), "Pellam. Hello");

    QuestionDialog quit("Are you sure?", "Quit?", false);
    EXPECT_EQ(quit.spokenText(), "Quit? Are you sure?");
    EXPECT_EQ(quit.spokenFocus(), "") << "the question itself is being read";
    key(quit, SDLK_TAB);
    EXPECT_EQ(quit.spokenFocus(), "No");

    // The ampersands mark the access keys and must not be spoken; the dash is a separator, which
    // the focus skips.
    PopupMenu menu({"&Talk", "-", "&Buy something"}, {10, 10});
    EXPECT_EQ(menu.spokenFocus(), "");
    key(menu, SDLK_DOWN);
    EXPECT_EQ(menu.spokenFocus(), "Talk");
    key(menu, SDLK_DOWN);
    EXPECT_EQ(menu.spokenFocus(), "Buy something") << "past the separator";
    SDL_FreeSurface(window);
}

// ---- In the running window

namespace {
struct Session {
    // Stays -1 when the desktop could not start or run, so a check for 0 fails instead of passing
    // on a session that never happened.
    int status = -1;
    bool missing = false;
    std::string errors;
};

// A new game (its story read), the Game menu by Alt+G and one step down,
// Esc, then back to the title ("Save?" no) and out ("Quit?" yes), with the
// settings file holding `settings`.
Session playWithSpeech(const std::string& settings, Heard& heard) {
    Session s;
    fs::path work;
    if (!test::startDummyDesktop("speech", work)) {
        ADD_FAILURE() << SDL_GetError();
        return s;
    }
    // Written before the desktop is made. The temporary stream closes at the end of the statement,
    // so the text is on disk by then.
    std::ofstream(work / "settings.ini") << settings;
    ::testing::internal::CaptureStderr();
    {
        DesktopConfig config = test::quietDesktop(work);
        config.voice = [&heard] { return std::make_unique<RecordingVoice>(heard); };
        test::NewGameOnTheDesktop run(config);
        test::Script script;
        script.steps.push_back({100, [&] {
                                    // Not done until the story is read, so that Alt+G does not go
                                    // to the story's box.
                                    if (!run.storyRead()) return false;
                                    test::pushKey(true, SDLK_g, KMOD_LALT);
                                    test::pushKey(false, SDLK_g, KMOD_LALT);
                                    return true;
                                }});
        script.steps.push_back({100, [] {
                                    test::press(SDLK_DOWN);
                                    return true;
                                }});
        script.steps.push_back({100, [] {
                                    test::press(SDLK_ESCAPE);
                                    test::pushQuitFromTheOverworld();
                                    return true;
                                }});
        // Without the timer nobody would press the keys or close the window and run would not
        // return, so it is not entered.
        if (run.windowOpen && SDL_AddTimer(100, &test::Script::tick, &script) != 0)
            s.status = run.desktop.run(run.game);
        s.missing = run.desktop.speech().serviceMissing();
    }
    // Taken after the block has destroyed the desktop, so that notes written on its way out are
    // included.
    s.errors = ::testing::internal::GetCapturedStderr();
    test::stopDummyDesktop();
    fs::remove_all(work);
    return s;
}
}  // namespace

TEST(SdlSpeechWindow, BoxesQuestionsAndMenuItemsAreSpokenWhenOn) {
    Heard heard;
    const Session s = playWithSpeech("[desktop]\nspeech=1\n", heard);
    EXPECT_EQ(s.status, 0) << s.errors;
    // Stops the test here, as the first element and begin() + 1 below need at least one text.
    ASSERT_FALSE(heard.said.empty());
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(heard.said[0].rfind("One day in the NorthWest", 0), 0u) << heard.said[0];
    const std::vector<std::string> rest(heard.said.begin() + 1, heard.said.end());
    const std::vector<std::string> expected{"New Game", "Save Game", "Save? Save before quiting?", "Quit? Are you sure?"};
    EXPECT_EQ(rest, expected);
}

TEST(SdlSpeechWindow, OffByDefaultAndSilentWithoutAService) {
    struct Case {
        const char* what;
        std::string settings;
        bool service;
        bool missing;
        std::size_t notes;
    };
    const Case cases[] = {
        {"no setting", "", true, false, 0},
        {"turned off", "[desktop]\nspeech=0\n", true, false, 0},
        {"damaged", "[desktop]\nspeech=loud\n", true, false, 0},
        {"no service", "[desktop]\nspeech=1\n", false, true, 1},
    };
    for (const Case& c : cases) {
        Heard heard{.service = c.service};
        const Session s = playWithSpeech(c.settings, heard);
        EXPECT_EQ(s.status, 0) << c.what << ": " << s.errors;
        EXPECT_TRUE(heard.said.empty()) << c.what;
        EXPECT_EQ(s.missing, c.missing) << c.what;
        EXPECT_EQ(notesIn(s.errors), c.notes) << c.what << ": " << s.errors;
        // The only case without a service is also the only one with speech on. It connects once
        // and does not try again for each later box; the others never ask.
        EXPECT_EQ(heard.connects, c.service ? 0 : 1) << c.what;
    }
}

/*
 * Checks the scenario script layer from single words up to whole runs. The first tests call the
 * pure text helpers directly: splitting a line into words, quoting text for the transcript, and
 * turning key names into codes and back. The later ones feed complete scenarios to the runner and
 * judge them by two results, the returned status and the transcript written to a stream. Status 0
 * means the scenario ran through, 1 that an expect failed, and 2 that the script itself was bad.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/keys.h"
#include "platform/script/runner.h"
#include "platform/script/scenario.h"

using namespace pellam::script;
using namespace std::string_literals;

// Quotes may open in the middle of a word, so Facing="up" gives the single word Facing=up, and an
// empty pair still yields an empty word instead of vanishing.
TEST(ScenarioWords, SplitsBlanksAndQuotedStrings) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"  press   RIGHT ", {"press", "RIGHT"}},
        {R"(expect "message \"\" \"One")", {"expect", R"(message "" "One)"}},
        {R"(answer text "a \\ b")", {"answer", "text", R"(a \ b)"}},
        {R"(set Facing="up" Money=5)", {"set", "Facing=up", "Money=5"}},
        {R"(answer text "")", {"answer", "text", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitWords(c.line), c.words) << c.line;
}

// The last line ends in an escaped quote, which belongs to the string, so that string is as
// unclosed as the first one. The middle one fails because \n is not an accepted escape.
TEST(ScenarioWords, MalformedStringsAreScriptErrors) {
    for (const char* line : {R"(expect "open)", R"(expect "bad \n escape")", R"(expect "trailing\)"})
        EXPECT_THROW(splitWords(line), ScriptError) << line;
}

// CR LF counts as one break, and a lone CR or LF as one each, so the four letters come out with
// three \n escapes between them and stay on one line.
TEST(TranscriptQuote, EscapesQuotesBackslashesAndLineBreaks) {
    EXPECT_EQ(quote("a\r\nb\nc\rd"), R"("a\nb\nc\nd")");
    EXPECT_EQ(quote(R"(say "hi" \o/)"), R"("say \"hi\" \\o/")");
    EXPECT_EQ(quote(""), R"("")");
}

TEST(ScenarioKeys, NamesCodesAndCtrlShortcuts) {
    namespace key = pellam::engine::key;
    // Names are case-sensitive, and a plain number such as 65 stands for its own code; keyName
    // gives that number back when the code has no name.
    struct Case {
        const char* name;
        int code;
        bool ctrl;
    } cases[] = {{"LEFT", key::Left, false}, {"SPACE", key::Space, false}, {"F7", 118, false},
                 {"CTRL+Z", key::Z, true},   {"65", 65, false},            {"ESC", key::Esc, false}};
    for (const Case& c : cases) {
        auto k = parseKey(c.name);
        // Must stop the test here, since the checks below dereference the optional.
        ASSERT_TRUE(k) << c.name;
        EXPECT_EQ(k->code, c.code) << c.name;
        EXPECT_EQ(k->ctrl, c.ctrl) << c.name;
    }
    for (const char* bad : {"", "F8", "left", "CTRL+", "1000", "-1"}) EXPECT_FALSE(parseKey(bad)) << bad;
    EXPECT_EQ(keyName(key::Up), "UP");
    EXPECT_EQ(keyName(65), "65");
}

namespace {
struct RunResult {
    int status;
    std::string transcript;
};
RunResult run(const std::string& text) {
    std::ostringstream out;
    int status = runScenarioText(text, {.dataFolder = PELLAM2_SOURCE_DIR "/tests/unit/no-data"}, out);
    return {status, out.str()};
}
}  // namespace

TEST(ScenarioRunner, BadScenariosStopWithAScriptError) {
    struct Case {
        // A std::string, not a C string: the cases with a NUL inside need their full length to
        // reach the runner.
        std::string scenario;
        // The number is the scenario line counted from 1, with comments and blank lines included,
        // which is why the open string after "# comment" and an empty line is reported at 3.
        const char* line;
    } cases[] = {
        {"start\nfly away\n", "script-error 2 \"unknown command fly\""},
        {"# comment\n\nexpect \"open\n", "script-error 3 \"malformed string: no closing quote\""},
        {"rand 0.5 1.0\n", "script-error 1 \"fraction outside [0, 1): 1.0\""},
        {"rand -0.1\n", "script-error 1 \"fraction outside [0, 1): -0.1\""},
        {"rand x\n", "script-error 1 \"fraction outside [0, 1): x\""},
        {"start\nclick Command9\n", "script-error 2 \"no control Command9 on frmtitle\""},
        {"start\nclick Command1\n", "script-error 2 \"no answer queued for ask-yes-no\""},
        {"press UP\n", "script-error 1 \"no screen is shown\""},
        {"start\nwait -5\n", "script-error 2 \"bad time: -5\""},
        {"start\nset Nobody=3\n", "script-error 2 \"no variable Nobody on frmtitle\""},
        {"start\nset Money=40000\n", "script-error 2 \"bad value: 40000\""},
        {"start\nwarp 1 2\n", "script-error 2 \"warp needs the overworld\""},
        {"write-file a.pqs 0g\n", "script-error 1 \"bad hex digits\""},
        {"write-file ../a.pqs 00\n", "script-error 1 \"bad file name ../a.pqs\""},
        {"answer file \"/etc/passwd\"\n", "script-error 1 \"bad file name /etc/passwd\""},
        {"dump file ../../x\n", "script-error 1 \"bad file name ../../x\""},
        // A NUL would cut the name the file system sees.
        {"answer file \"a\0b.pqs\"\n"s, "script-error 1 \"bad file name a followed by a NUL\""},
        {"write-file \"a\0b.pqs\" 00\n"s, "script-error 1 \"bad file name a followed by a NUL\""},
        {"dump file \"a\0b\"\n"s, "script-error 1 \"bad file name a followed by a NUL\""},
        {"start\nmusic-done nothing\n", "script-error 2 \"no music channel nothing on a loaded screen\""},
        {"start\nanswer maybe\n", "script-error 2 \"unknown answer maybe\""},
        {"start\nkey sideways UP\n", "script-error 2 \"key takes down or up\""},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.scenario);
        EXPECT_EQ(r.status, 2) << c.scenario;
        // Searched for instead of compared whole, because steps before the bad line may have
        // written to the transcript too.
        EXPECT_NE(r.transcript.find(c.line), std::string::npos) << c.scenario << "\n" << r.transcript;
    }
}

// A failed expect ends the run at once: the dump after it must leave no "state " line.
TEST(ScenarioRunner, AFailedExpectEndsWithStatusOne) {
    RunResult r = run("start\nexpect \"show frmintro\"\nexpect \"show frmintro\"\ndump state\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.transcript.find("expect-failed \"show frmintro\""), std::string::npos);
    EXPECT_EQ(r.transcript.find("state "), std::string::npos);
}

TEST(ScenarioRunner, AnUnreadableScenarioFileIsAScriptError) {
    std::ostringstream out;
    EXPECT_EQ(runScenario({.scenarioFile = "/nonexistent/x.scn"}, out), 2);
    EXPECT_EQ(out.str().rfind("script-error 0 ", 0), 0u);
}

// An endless file is read only up to the limit, then refused.
TEST(ScenarioRunner, AScenarioPastTheLimitIsAScriptError) {
    std::ostringstream out;
    EXPECT_EQ(runScenario({.scenarioFile = "/dev/zero"}, out), 2);
    EXPECT_EQ(out.str(), "script-error 0 \"scenario /dev/zero holds more than 16 MiB\"\n");
}

TEST(ScenarioRunner, TheSameScenarioGivesTheSameTranscript) {
    const char* scenario = "seed 7\nstart\nwait 2000\ndump screen\nclick Command3\nwait 500\ndump state\n";
    RunResult a = run(scenario), b = run(scenario);
    // Without this, two runs that failed in the same way would also count as equal.
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.transcript, b.transcript);
}

// The runner's transcript: streamed out, only its tail kept, `expect` seeing
// exactly the lines since the previous expect.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/script/runner.h"
#include "platform/script/transcript.h"

using namespace pellam::script;

TEST(Transcript, StreamsEveryLineAndKeepsOnlyTheTail) {
    std::ostringstream out;
    // With a limit of 3, the five lines all reach the stream, but a and b have dropped out of the
    // tail by the end.
    Transcript t(&out, 3);
    for (const char* l : {"a", "b", "c", "d", "e"}) t.line(l);
    EXPECT_EQ(out.str(), "a\nb\nc\nd\ne\n");
    EXPECT_EQ(t.tail(), (std::vector<std::string>{"c", "d", "e"}));
}

TEST(Transcript, AnExpectSeesOnlyTheLinesSinceThePreviousOne) {
    // Runs once with the coming text announced through watchFor before the lines are written, and
    // once without. Both ways must give the same answers, and the announcement is repeated for
    // each expect.
    for (bool lookAhead : {true, false}) {
        Transcript t;
        if (lookAhead) t.watchFor("show");
        t.line("show frmintro");
        EXPECT_TRUE(t.takeExpect("show")) << lookAhead;
        if (lookAhead) t.watchFor("show");
        t.line("hide frmintro");
        EXPECT_FALSE(t.takeExpect("show")) << lookAhead;
    }
}

TEST(ScenarioRunner, ExpectsMatchWhatWasWrittenSinceThePreviousExpect) {
    const std::string noData = PELLAM2_SOURCE_DIR "/tests/unit/no-data";
    // The statuses tell a failed match from a bad script: the case with an extra word after the
    // quoted text gives 2, although the expect before it succeeded. An expect placed before start
    // gives 1, since it looks back at what is already written and doesn't wait.
    struct Case {
        const char* scenario;
        int status;
    } cases[] = {
        {"start\nexpect \"show frmintro\"\n", 0},
        {"start\nexpect \"show frmintro\"\nexpect \"show frmintro\"\n", 1},  // already seen
        {"expect \"show frmintro\"\nstart\n", 1},                            // not yet written
        {"start\n# a comment\n\nexpect \"show frmtitle\"\nexpect \"unload frmintro\"\n", 1},
        {"start\nexpect \"show frmtitle\"\nexpect \"nothing\" extra\n", 2},  // malformed expect
        {"start\nexpect \"show frmtitle\"\npress ENTER\nexpect \"One day in\"\n", 0},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(runScenarioText(c.scenario, {.dataFolder = noData}, out), c.status) << c.scenario << out.str();
    }
}

TEST(ScenarioRunner, AFolderIsNoScenario) {
    std::ostringstream out;
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(runScenario({.scenarioFile = folder}, out), 2);
    // Compares the whole output, so the run must write this one line and nothing else.
    EXPECT_EQ(out.str(), "script-error 0 \"cannot read " + folder + ": a folder\"\n");
}

// The monkey's own checks: the rules it holds the game to must notice a
// broken game, and what it writes must replay to what it saw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/game.h"
#include "monkey/inputs.h"
#include "monkey/invariants.h"
#include "monkey/monkey.h"
#include "monkey/starts.h"
#include "overworld/game_screen.h"
#include "platform/script/runner.h"
#include "platform/script/scenario.h"
#include "platform/script/script_host.h"

using namespace pellam;

namespace {

// The members depend on their order: game needs host, and g and s are references into game. The
// constructor shows the overworld and starts a new game, so a test begins from a state that keeps
// the rules.
struct OnTheOverworld {
    script::ScriptHost host{"/saves", ""};
    Game game{host};
    overworld::GameScreen& g = game.frmgame();
    state::GameState& s = game.state();
    monkey::Invariants rules;

    OnTheOverworld() {
        game.engine().show(g);
        g.NewGame();
    }
};

struct Spoil {
    const char* what;
    std::function<void(OnTheOverworld&)> change;
    const char* broken;  // "" when every rule still holds
};

// The cases sit on the edges of the ranges: cell 71 and 32767 pass, while cell 72 and -1 fail. A
// new game has the hero in cell 10, so a second one placed in cell 0 is reported as "cells 0 10".
TEST(MonkeyRules, EachRuleNoticesItsBreach) {
    const Spoil cases[] = {
        {"a new game", [](auto&) {}, ""},
        {"the hero twice", [](auto& t) { t.g.grid.place(0, t.g.tiles.man); }, "shows the hero 2 times, in cells 0 10"},
        {"a cell past the grid", [](auto& t) { t.g.PlayerCell = 72; }, "frmgame.PlayerCell = 72, not a cell"},
        {"a cell below it", [](auto& t) { t.g.PlayerCell = -1; }, "frmgame.PlayerCell = -1, not a cell"},
        {"money below zero", [](auto& t) { t.s.Money = -1; }, "Money = -1, below 0"},
        {"a count below zero", [](auto& t) { t.s.SilverBatCount = -2; }, "SilverBatCount = -2, below 0"},
        {"the top of every range", [](auto& t) { t.s.Money = t.s.BombCount = 32767; t.g.PlayerCell = 71; }, ""},
        {"health above its maximum, no tick yet", [](auto& t) { t.s.HP = static_cast<state::Value>(t.s.MaxHP + 1); }, ""},
    };
    for (const Spoil& c : cases) {
        // A fresh game for each case keeps one breach, and what the rules remember of it, out of
        // the next.
        OnTheOverworld t;
        c.change(t);
        std::string broken = t.rules.check(t.game);
        // An empty expectation must match exactly, as any message would be a false alarm;
        // otherwise it is enough that the message contains the given part.
        if (*c.broken == '\0')
            EXPECT_EQ(broken, "") << c.what;
        else
            EXPECT_NE(broken.find(c.broken), std::string::npos) << c.what << ": " << broken;
    }
}

// The rules remember when they first saw HP too high, and they see it only when check is called,
// so the checks between the changes are part of the test. One timer floor of game time is
// tolerated, two are not.
TEST(MonkeyRules, HealthAboveItsMaximumMayLastUntilTheNextStatusTick) {
    OnTheOverworld t;
    // These names refer to the members of t, so changing s changes the game that rules checks.
    auto& [host, game, g, s, rules] = t;
    EXPECT_EQ(rules.check(game), "");
    s.HP = static_cast<state::Value>(s.MaxHP + 5);
    EXPECT_EQ(rules.check(game), "");
    game.engine().advance(engine::kTimerFloorMs);
    EXPECT_EQ(rules.check(game), "");  // one tick may not have caught it yet
    s.HP = s.MaxHP;                     // healed in time: the count starts afresh
    EXPECT_EQ(rules.check(game), "");
    s.HP = static_cast<state::Value>(s.MaxHP + 5);
    EXPECT_EQ(rules.check(game), "");
    game.engine().advance(2 * engine::kTimerFloorMs);
    EXPECT_NE(rules.check(game).find("HP = 105 above MaxHP = 100"), std::string::npos);
}

TEST(ScenarioWord, EveryTextReadsBackAsOneWord) {
    // The explicit length 8 keeps the text after the zero byte; built from the literal alone, the
    // string would end at "nul". The other texts try quotes, backslashes, control characters,
    // bytes that are not valid UTF-8 and a very long word.
    const std::string texts[] = {
        "", "plain", "two words", "\"", "\\", "a\"b\\c\\\"", std::string("nul\0byte", 8), "\x01\x1b[31m\x7f",
        "\r in the middle", "\xc3\xa9t\xc3\xa9 \xff\xfe", std::string(5000, 'W'),
    };
    for (const std::string& t : texts) {
        std::vector<std::string> words = script::splitWords("answer text " + monkey::scenarioWord(t));
        // The empty text must still count as a third word, which its quotes ensure. The assertion
        // also guards words[2] below.
        ASSERT_EQ(words.size(), 3u) << t;
        EXPECT_EQ(words[2], t);
    }
}

std::string readAll(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as written, so that transcripts compare exactly. A file that
    // cannot be opened reads as empty.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The scenario the monkey writes, played by the runner, gives the transcript
// the monkey saw (a finding only adds its dumps at the end).
TEST(MonkeyRun, ItsScenarioReplaysToTheSameTranscript) {
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("pellam2-monkey-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (std::uint64_t seed : {1u, 2u, 4u, 5u}) {
        monkey::Options o{.seed = seed,
                          .steps = 400,
                          .runSteps = 400,
                          .dataFolder = PELLAM2_SOURCE_DIR "/tests/scenarios/data",
                          .scenarioFile = (dir / "run.scn").string(),
                          .transcriptFile = (dir / "run.transcript").string()};
        std::ostringstream report;
        // The status is ignored on purpose: a finding must replay just as well as a run without
        // one. If a game ends before 400 steps another begins, but it truncates both files, so
        // they still belong together.
        monkey::runMonkey(o, report);
        const std::string seen = readAll(o.transcriptFile);
        std::ostringstream replayed;
        script::runScenario({.scenarioFile = o.scenarioFile, .dataFolder = o.dataFolder}, replayed);
        // An empty transcript would be a prefix of any replay and pass the comparison below, so a
        // minimum size is asked for first.
        EXPECT_GT(seen.size(), 100u) << seed;
        EXPECT_EQ(replayed.str().substr(0, seen.size()), seen) << "seed " << seed << "\n" << report.str();
    }
    std::filesystem::remove_all(dir);
}

// Runs from the stages of the walkthrough play where the stages go: in the
// dungeons, not only on the title, the overworld and the interiors.
TEST(MonkeyRun, RunsFromTheWalkthroughPlayInsideTheDungeons) {
    const std::string data = PELLAM2_SOURCE_DIR "/tests/scenarios/data";
    std::string problem;
    const auto starts = monkey::walkthroughStarts(PELLAM2_SOURCE_DIR "/tests/walkthrough", data, problem);
    ASSERT_EQ(problem, "");
    ASSERT_GE(starts.size(), 10u);
    EXPECT_EQ(starts.front().savedGame, "");
    // Starts at 1 because the first stage has no saved game to begin from.
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i].bytes.size(), 130u) << starts[i].stage;

    const auto dir = std::filesystem::temp_directory_path() / ("pellam2-monkey-stages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each stage five times, a few hundred steps each.
    const long long runs = 5 * (static_cast<long long>(starts.size()) + 1);
    std::ostringstream report;
    monkey::Options o{.seed = 7, .steps = runs * 300, .runSteps = 300, .dataFolder = data,
                      .scenarioFile = (dir / "run.scn").string(),
                      .walkthroughFolder = PELLAM2_SOURCE_DIR "/tests/walkthrough", .walkthroughData = data};
    EXPECT_EQ(monkey::runMonkey(o, report), 0) << report.str();
    // The names are looked for in the list of screens that runMonkey prints when no rule was
    // broken.
    for (const char* dungeon : {"frmTree", "frmpolylair", "frmbugwrld", "frmSerpant", "frmCult", "frmlostdesert",
                                "rabbittunnel", "frmAngler", "frmCredits"})
        EXPECT_NE(report.str().find(dungeon), std::string::npos) << dungeon << "\n" << report.str();
    std::filesystem::remove_all(dir);
}

// A stage that no longer plays to its end cannot start runs: it is named.
TEST(MonkeyRun, AStageThatFailsIsNamed) {
    const auto dir = std::filesystem::temp_directory_path() / ("pellam2-monkey-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // stages are read.
    std::ofstream(dir / "01_fine.scn") << "start\nmusic-done theme\nclick Command3\nanswer file \"01.pqs\"\npress F3\n";
    std::ofstream(dir / "02_broken.scn") << "start\nmusic-done theme\nanswer file \"01.pqs\"\nclick Command2\n"
                                            "expect \"nothing of the kind\"\n";
    std::string problem;
    const auto starts = monkey::walkthroughStarts(dir.string(), PELLAM2_SOURCE_DIR "/tests/scenarios/data", problem);
    // A start can come back together with a problem, so a caller has to look at problem and not at
    // whether starts is empty.
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_NE(problem.find("stage 02_broken does not play to its end"), std::string::npos) << problem;
    std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Follows one MusicChannel through open, play, stop, close and the natural end, counting the Done
 * and status events it raises. Tests call reachedEnd to stand for the end of the tune and advance
 * the engine's clock for the status reports. Done belongs to playing: it comes once when playing
 * ends, but not when the screen is unloaded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;

namespace {
struct MusicFixture : ::testing::Test {
    test::RecordingHost rec;
    Engine engine{rec.host};
    test::TestScreen screen{engine};
    MusicChannel& channel = screen.makeChannel("song");
    int done = 0, status = 0;

    void SetUp() override {
        channel.onDone = [this] { ++done; };
        channel.onStatus = [this] { ++status; };
        // Differs in case from the name the channel asks for, so opening must find it regardless
        // of case.
        rec.fake.music = {"MIDI/Tune.MID"};
        channel.fileName = "MIDI/tune.mid";
        engine.show(screen);  // only a loaded screen's channels play
    }
};
}  // namespace

TEST_F(MusicFixture, NaturalEndRaisesDoneOnlyWhilePlaying) {
    channel.reachedEnd();
    EXPECT_EQ(done, 0);
    channel.open();
    channel.play();
    EXPECT_EQ(channel.error(), 0);
    channel.reachedEnd();
    EXPECT_EQ(done, 1);
    // The first end already stopped the channel, so a second one raises nothing.
    channel.reachedEnd();
    EXPECT_EQ(done, 1);
}

TEST_F(MusicFixture, StopAndCloseWhilePlayingRaiseDoneBeforeReturning) {
    channel.open();
    channel.play();
    bool doneSeenInsideStop = false;
    // Records the state Done sees from inside stop: still open, no longer playing.
    channel.onDone = [&] { doneSeenInsideStop = channel.isOpen() && !channel.isPlaying(); };
    channel.stop();
    EXPECT_TRUE(doneSeenInsideStop);

    int count = 0;
    channel.onDone = [&] { ++count; };
    channel.stop();  // not playing: nothing
    channel.play();
    channel.close();
    channel.close();
    EXPECT_EQ(count, 1);
    const auto lines = rec.lines();
    // The first close is logged before the Done it raises; the second raises none.
    const std::vector<std::string> closing{"music song close", "music-done song", "music song close"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), closing.begin(), closing.end()), lines.end());
}

// The first report comes 1000 ms after play, not at once; two more seconds bring the total to
// three.
TEST_F(MusicFixture, StatusReportsComeOnceASecondWhilePlaying) {
    channel.open();
    channel.play();
    engine.advance(999);
    EXPECT_EQ(status, 0);
    engine.advance(1);
    EXPECT_EQ(status, 1);
    engine.advance(2000);
    EXPECT_EQ(status, 3);
    channel.stop();
    engine.advance(5000);
    EXPECT_EQ(status, 3);
}

// After the failed open, play must fail too, and a stray end of tune raises nothing because the
// channel never played.
TEST_F(MusicFixture, MissingFileOrUnopenedChannelReportsAnError) {
    channel.fileName = "MIDI/missing.mid";
    channel.open();
    EXPECT_NE(channel.error(), 0);
    channel.play();
    EXPECT_NE(channel.error(), 0);
    EXPECT_FALSE(channel.isPlaying());
    channel.reachedEnd();
    EXPECT_EQ(done, 0);
}

// Unlike stop and close, unloading ends a playing tune without Done, so no handler of the screen
// runs on its account.
TEST_F(MusicFixture, UnloadingTheScreenLetsTheChannelGoSilently) {
    engine.show(screen);
    channel.open();
    channel.play();
    engine.unload(screen);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(channel.isPlaying());
    engine.advance(3000);
    EXPECT_EQ(status, 0);
}

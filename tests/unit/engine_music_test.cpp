#include <gtest/gtest.h>

#include "test_support.h"

using namespace pellam;
using namespace pellam::engine;

namespace {
struct MusicFixture : ::testing::Test {
    std::ostringstream out;
    script::ScriptHost host{out, "/saves", PELLAM2_SOURCE_DIR "/tests/unit/music-data"};
    Engine engine{host};
    test::TestScreen screen{engine};
    MusicChannel& channel = screen.makeChannel("song");
    int done = 0, status = 0;

    void SetUp() override {
        channel.onDone = [this] { ++done; };
        channel.onStatus = [this] { ++status; };
        channel.fileName = "MIDI/tune.mid";  // found without regard to case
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
    channel.reachedEnd();
    EXPECT_EQ(done, 1);
}

TEST_F(MusicFixture, StopAndCloseWhilePlayingRaiseDoneBeforeReturning) {
    channel.open();
    channel.play();
    bool doneSeenInsideStop = false;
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
    EXPECT_NE(out.str().find("music song close\nmusic-done song\nmusic song close\n"), std::string::npos);
}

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

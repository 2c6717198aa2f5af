#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/sdl/midi_length.h"

using pellam::sdl::midiLengthMs;

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes midi(std::uint16_t division, std::initializer_list<Bytes> tracks) {
    Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<std::uint8_t>(tracks.size()),
                 static_cast<std::uint8_t>(division >> 8), static_cast<std::uint8_t>(division & 0xff)};
    for (const Bytes& t : tracks) {
        const auto n = static_cast<std::uint32_t>(t.size());
        Bytes head = {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                      static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
        out.insert(out.end(), head.begin(), head.end());
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

const Bytes kEnd = {0x00, 0xff, 0x2f, 0x00};
}  // namespace

TEST(MidiLength, FollowsTheTempoMapAndTheLongestTrack) {
    // 480 ticks a beat. Track 1: 480 ticks at 120 bpm, then tempo 60 bpm and
    // 480 more ticks: 0.5 s + 1 s. Track 2 uses running status and ends earlier.
    Bytes tempoTrack = {0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,  // 500000 us a beat
                        0x83, 0x60, 0xff, 0x51, 0x03, 0x0f, 0x42, 0x40,  // at 480: 1000000 us a beat
                        0x83, 0x60, 0xff, 0x2f, 0x00};
    Bytes notes = {0x00, 0x90, 0x3c, 0x64, 0x81, 0x70, 0x3c, 0x00,  // note on, running-status note off at 240
                   0x00, 0xc0, 0x05, 0x00, 0xff, 0x2f, 0x00};
    EXPECT_EQ(midiLengthMs(midi(480, {tempoTrack, notes})), 1500);
    EXPECT_EQ(midiLengthMs(midi(480, {notes})), 250);  // 240 ticks at the default 120 bpm
}

TEST(MidiLength, UnreadableFilesHaveNoLength) {
    EXPECT_EQ(midiLengthMs({}), -1);
    EXPECT_EQ(midiLengthMs({'R', 'I', 'F', 'F', 0, 0, 0, 0}), -1);
    EXPECT_EQ(midiLengthMs(midi(0xE728, {kEnd})), -1);  // SMPTE timing
    Bytes cut = midi(480, {{0x00, 0x90, 0x3c, 0x64, 0x83, 0x60, 0x80, 0x3c, 0x00, 0x00, 0xff, 0x2f, 0x00}});
    cut.resize(cut.size() - 6);
    EXPECT_EQ(midiLengthMs(cut), -1);
    EXPECT_EQ(midiLengthMs(midi(480, {{0x00, 0x3c, 0x64}})), -1);  // data with no status before it
}

/*
 * Works out a MIDI file's playing time by walking its bytes, without making a sound.
 * midiFileLengthMs reads the file whole and hands it to midiLengthMs, which checks the header,
 * lets readTrack walk the track chunks, then turns ticks into time. The tracks share one end tick
 * and one tempo map, so the conversion has to wait until the last track is read.
 */
#include "platform/sdl/midi_length.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace pellam::sdl {

namespace {
// A bounds-checked cursor over big-endian data. Reading past `end` yields zeros and clears `ok`
// for good, so callers may read several fields and test once.
struct Reader {
    const std::vector<std::uint8_t>& d;
    std::size_t at;
    std::size_t end;
    bool ok = true;

    std::uint8_t byte() {
        if (at >= end) {
            ok = false;
            return 0;
        }
        return d[at++];
    }
    std::uint32_t big(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | byte();
        return v;
    }
    // Seven bits a byte, the high bit meaning that more follows: 0x81 0x48 gives 1 * 128 + 72 =
    // 200. A fourth byte that still asks for more is an error.
    std::uint32_t vlq() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = byte();
            v = (v << 7) | (b & 0x7fu);
            if (!(b & 0x80u)) return v;
        }
        ok = false;
        return v;
    }
    void skip(std::size_t n) {
        if (n > end - std::min(at, end)) ok = false;
        at = std::min(end, at + n);
    }
};

// Reads one track: its end tick, and its tempo changes into `tempos`.
bool readTrack(Reader r, std::uint64_t& endTick, std::map<std::uint64_t, std::uint32_t>& tempos) {
    std::uint64_t tick = 0;
    std::uint8_t status = 0;
    while (r.ok && r.at < r.end) {
        tick += r.vlq();
        std::uint8_t b = r.byte();
        if (b == 0xff) {
            std::uint8_t type = r.byte();
            std::uint32_t len = r.vlq();
            if (type == 0x51 && len == 3) {
                // Ticks count from 0 in every track, so changes from different tracks merge in
                // order; at the same tick the last one read wins.
                tempos[tick] = r.big(3);
            } else {
                r.skip(len);
            }
            if (type == 0x2f) break;
        } else if (b == 0xf0 || b == 0xf7) {
            r.skip(r.vlq());
        } else {
            if (b & 0x80) {
                status = b;
            } else {
                if (!status) return false;
                --r.at;  // running status: b was the first data byte
            }
            const std::uint8_t kind = status & 0xf0;
            // Program change (0xc0) and channel pressure (0xd0) carry one data byte.
            r.skip(kind == 0xc0 || kind == 0xd0 ? 1 : 2);
        }
    }
    endTick = std::max(endTick, tick);
    return r.ok;
}
}  // namespace

std::int64_t midiLengthMs(const std::vector<std::uint8_t>& file) {
    Reader head{file, 0, file.size()};
    if (head.big(4) != 0x4d546864u) return -1;  // "MThd"
    const std::uint32_t headerLength = head.big(4);
    head.big(2);  // format
    const std::uint32_t tracks = head.big(2);
    const std::uint32_t division = head.big(2);
    if (!head.ok || headerLength < 6 || division == 0 || (division & 0x8000u)) return -1;
    head.at = 8 + headerLength;

    std::uint64_t endTick = 0;
    std::map<std::uint64_t, std::uint32_t> tempos;
    for (std::uint32_t t = 0; t < tracks && head.ok && head.at < file.size(); ++t) {
        const std::uint32_t id = head.big(4);
        const std::uint32_t length = head.big(4);
        if (!head.ok || length > file.size() - head.at) return -1;
        if (id == 0x4d54726bu && !readTrack(Reader{file, head.at, head.at + length}, endTick, tempos)) return -1;
        // readTrack worked on its own copy of the cursor, so this one moves on by the chunk's
        // stated length.
        head.at += length;
    }
    // Ticks to time through the tempo map (default 120 beats a minute).
    double micros = 0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = 500000;
    // At 480 ticks a beat, a change to 250000 at tick 480 and an end at 1440 give 500000 + 500000
    // microseconds: 1000 ms.
    for (const auto& [at, value] : tempos) {
        if (at >= endTick) break;
        micros += static_cast<double>(at - tick) * tempo / division;
        tick = at;
        tempo = value;
    }
    micros += static_cast<double>(endTick - tick) * tempo / division;
    return static_cast<std::int64_t>(micros / 1000.0);
}

std::int64_t midiFileLengthMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return midiLengthMs(bytes);
}

}  // namespace pellam::sdl

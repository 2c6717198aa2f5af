#pragma once
// How long a Standard MIDI File plays, from its own events and tempo map.
// The synthesizer keeps a piece "playing" until its last notes have died
// away, seconds after the music itself is over; the game hears the end of a
// piece when its music ends, so the host times MIDI pieces itself.
#include <cstdint>
#include <string>
#include <vector>

namespace pellam::sdl {

// Milliseconds from the first event to the last end of track; -1 when the
// bytes are not a MIDI file this can read (SMPTE timing included).
std::int64_t midiLengthMs(const std::vector<std::uint8_t>& file);
std::int64_t midiFileLengthMs(const std::string& path);

}  // namespace pellam::sdl

# Turns one tune written in ABC notation into a MIDI file with abc2midi.
#
#   cmake -DABC2MIDI=/usr/bin/abc2midi -DABC=parade.abc -DOUT=data/MIDI/parade.MID
#         -P abc_to_midi.cmake
#
# abc2midi reports mistakes (a bar one beat short, an unknown chord) as
# warnings and writes a file anyway. A short bar throws a loop out of time, so
# here any error or warning fails the build, with abc2midi's own words.

cmake_minimum_required(VERSION 3.16)

foreach(var ABC2MIDI ABC OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "abc_to_midi: -D${var}=... is required")
  endif()
endforeach()

get_filename_component(tune "${ABC}" NAME)
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
set(tmp "${OUT}.tmp.mid")
file(REMOVE "${tmp}")

execute_process(COMMAND "${ABC2MIDI}" "${ABC}" -o "${tmp}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(NOT rc EQUAL 0 OR report MATCHES "[Ee]rror|[Ww]arning" OR NOT EXISTS "${tmp}")
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "${tune}: abc2midi is not happy with it:\n${report}")
endif()
file(RENAME "${tmp}" "${OUT}")

cmake_minimum_required(VERSION 3.20)
# Runs pellam2 with each command line of the table below, with no display at
# all (so nothing can open a window and wait), and checks its exit status,
# stdout and stderr. A command line the program cannot follow is exit status
# 2 with a message, never an abort (a file to write that cannot be written,
# a scenario past its limit); the desktop without a display is status 1.
#
# Each row: EXIT | STDOUT regex | STDERR regex | arguments (blank separated).
set(cases
  "2||--seed takes a whole number from 0 to 18446744073709551615|--seed 18446744073709551616"
  "2||--seed takes a whole number|--seed 99999999999999999999999999"
  "2||--seed takes a whole number|--seed -1"
  "2||--seed takes a whole number|--seed 12abc"
  "2||--seed needs a value|--seed"
  "2||--scale takes a whole number from 1 to 8 \\(larger numbers mean 8\\), not \"0\"|--scale 0"
  "2||--scale takes a whole number|--scale -4"
  "2||--scale takes a whole number|--scale 3000000000"
  "2||--scale takes a whole number|--scale big"
  "2||--data needs a value|--script SCENARIO_FILE --data"
  "2||unknown option \"--sede\"|--sede 4"
  "2||unknown option \"extra\"|--script SCENARIO_FILE extra"
  "0|^Pellam2! 1\\.1\n$|^$|--version"
  "0|--screenshot PNG|^$|--help"
  "0|^show frmintro|/nowhere-pellam2 holds none of the game's data|--script SCENARIO_FILE --data /nowhere-pellam2"
  "1||^pellam2: no display to show the game on [^\n]*\n$|--seed 7"
  "2||--transcript: cannot write /nowhere-pellam2/t\\.txt|--seed 7 --transcript /nowhere-pellam2/t.txt"
  "2||--record: cannot write /nowhere-pellam2/r\\.scn|--seed 7 --record /nowhere-pellam2/r.scn"
  "2||--record: cannot write /\n|--seed 7 --record /"
  "2||--transcript: cannot write /nowhere-pellam2/t\\.txt|--script SCENARIO_FILE --transcript /nowhere-pellam2/t.txt"
  "2|^script-error 0 \"scenario /dev/zero holds more than 16 MiB\"\n$|^$|--script /dev/zero"
  "2||^pellam2: scenario /dev/zero holds more than 16 MiB\n$|--screenshot /nowhere-pellam2/s.png --script /dev/zero"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 want_status)
  list(GET fields 1 want_out)
  list(GET fields 2 want_err)
  list(GET fields 3 args)
  string(REPLACE "SCENARIO_FILE" "${SCENARIO}" args "${args}")
  separate_arguments(args UNIX_COMMAND "${args}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            ${PROGRAM} ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT status STREQUAL want_status OR NOT out MATCHES "${want_out}" OR NOT err MATCHES "${want_err}")
    message(SEND_ERROR "pellam2 ${args}: status ${status} (wanted ${want_status})\n"
                       "stdout: ${out}\nstderr: ${err}\nwanted stdout ~ '${want_out}', stderr ~ '${want_err}'")
  endif()
endforeach()

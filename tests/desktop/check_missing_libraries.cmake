cmake_minimum_required(VERSION 3.20)
# The program opens SDL2_image, SDL2_ttf, fontconfig and SDL2_mixer itself.
# A broken one is put first on LD_LIBRARY_PATH: an empty file, or another
# library that lacks its functions. Without a drawing library the desktop and
# the screenshot say which one and why, and end with status 1, no abort (the
# dummy video driver would let the game run until the time-out). The desktop
# loads the libraries once its first frame is shown, and only then says so
# when that frame needed none of them, as here, where the intro's frame has
# no text. Without the mixer the game plays silent: the intro's theme cannot
# play, so the first frame is the title's, where with the mixer it is the
# intro's.
#
# Each row: soname | EMPTY, WRONG or NONE | arguments (blank separated) |
#           status (1, or "runs": still playing after 4 s) | stderr regex
set(cases
  "libSDL2_ttf-2.0.so.0|EMPTY|--seed 7|1|^(frame 1 [^\n]*\n)?pellam2: cannot load libSDL2_ttf-2\\.0\\.so\\.0: [^\n]*file too short\n$"
  "libSDL2_image-2.0.so.0|WRONG|--seed 7|1|^(frame 1 [^\n]*\n)?pellam2: cannot load libSDL2_image-2\\.0\\.so\\.0: it has no function IMG_Init[^\n]*\n$"
  "libfontconfig.so.1|EMPTY|--seed 7|1|^(frame 1 [^\n]*\n)?pellam2: cannot load libfontconfig\\.so\\.1: [^\n]*file too short\n$"
  "libSDL2_ttf-2.0.so.0|WRONG|--script SCENARIO_FILE --screenshot WORK/shot.png|1|^pellam2: cannot load libSDL2_ttf-2\\.0\\.so\\.0: it has no function TTF_Init[^\n]*\n$"
  "libSDL2_mixer-2.0.so.0|WRONG|--seed 7|runs|^frame 1 [0-9]+ [0-9]+ frmtitle\n"
  "libSDL2_mixer-2.0.so.0|NONE|--seed 7|runs|^frame 1 [0-9]+ [0-9]+ frmintro\n"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 soname)
  list(GET fields 1 stand_in)
  list(GET fields 2 args)
  list(GET fields 3 want_status)
  list(GET fields 4 want_err)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/lib ${WORK}/saves)
  if(stand_in STREQUAL "EMPTY")
    file(WRITE ${WORK}/lib/${soname} "")
  elseif(stand_in STREQUAL "WRONG")
    file(CREATE_LINK ${WRONG_LIBRARY} ${WORK}/lib/${soname} SYMBOLIC)
  endif()
  set(timeout 30)
  if(want_status STREQUAL "runs")
    set(want_status "Process terminated due to timeout")
    set(timeout 4)
  endif()
  string(REPLACE "SCENARIO_FILE" "${SCENARIO}" args "${args}")
  string(REPLACE "WORK" "${WORK}" args "${args}")
  separate_arguments(args UNIX_COMMAND "${args}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${WORK}/lib SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            PELLAM2_REPORT_FRAMES=1 XDG_CONFIG_HOME=${WORK} XDG_DATA_HOME=${WORK} XDG_CACHE_HOME=${WORK}
            ${PROGRAM} --data ${DATA} --saves ${WORK}/saves ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${timeout})
  if(NOT status STREQUAL want_status OR NOT err MATCHES "${want_err}")
    message(SEND_ERROR "${soname} (${stand_in}), pellam2 ${args}: status ${status} (wanted ${want_status})\n"
                       "stderr: ${err}\nwanted stderr ~ '${want_err}'")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

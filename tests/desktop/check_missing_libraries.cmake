cmake_minimum_required(VERSION 3.20)
# The program opens SDL2_image, SDL2_ttf and fontconfig itself. With one of
# them broken (a file of its name first on LD_LIBRARY_PATH: an empty file, or
# another library that lacks its functions) the desktop and the screenshot
# say which one and why, and end with status 1: no window, no abort. The
# dummy video driver would let a window open, and the game then run until
# the time-out.
#
# Each row: soname | EMPTY or WRONG | arguments (blank separated) | stderr regex
set(cases
  "libSDL2_ttf-2.0.so.0|EMPTY|--seed 7|^pellam2: cannot load libSDL2_ttf-2\\.0\\.so\\.0: [^\n]*file too short\n$"
  "libSDL2_image-2.0.so.0|WRONG|--seed 7|^pellam2: cannot load libSDL2_image-2\\.0\\.so\\.0: it has no function IMG_Init[^\n]*\n$"
  "libfontconfig.so.1|EMPTY|--seed 7|^pellam2: cannot load libfontconfig\\.so\\.1: [^\n]*file too short\n$"
  "libSDL2_ttf-2.0.so.0|WRONG|--script SCENARIO_FILE --screenshot WORK/shot.png|^pellam2: cannot load libSDL2_ttf-2\\.0\\.so\\.0: it has no function TTF_Init[^\n]*\n$"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 soname)
  list(GET fields 1 stand_in)
  list(GET fields 2 args)
  list(GET fields 3 want_err)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/lib ${WORK}/saves)
  if(stand_in STREQUAL "EMPTY")
    file(WRITE ${WORK}/lib/${soname} "")
  else()
    file(CREATE_LINK ${WRONG_LIBRARY} ${WORK}/lib/${soname} SYMBOLIC)
  endif()
  string(REPLACE "SCENARIO_FILE" "${SCENARIO}" args "${args}")
  string(REPLACE "WORK" "${WORK}" args "${args}")
  separate_arguments(args UNIX_COMMAND "${args}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${WORK}/lib SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            XDG_CONFIG_HOME=${WORK} XDG_DATA_HOME=${WORK}
            ${PROGRAM} --data ${DATA} --saves ${WORK}/saves ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT status STREQUAL "1" OR NOT err MATCHES "${want_err}")
    message(SEND_ERROR "${soname} (${stand_in}), pellam2 ${args}: status ${status} (wanted 1)\n"
                       "stderr: ${err}\nwanted stderr ~ '${want_err}'")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

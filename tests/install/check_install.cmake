cmake_minimum_required(VERSION 3.20)
# Installs the build into STAGE and checks it as a player gets it: the program
# names every library it needs (so the system's loader, and packaging tools,
# know them), answers --version and --help, started from another folder it
# finds its data relative to itself, its menu entry starts it, and the menu
# entry and metainfo pass their validators.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${err}")
endif()
set(program ${STAGE}/bin/pellam2)

function(run_checked expected_out)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${STAGE}/share
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 0 OR NOT out MATCHES "${expected_out}")
    message(FATAL_ERROR "${ARGN}: status ${status}, wanted output matching '${expected_out}'\n${out}\n${err}")
  endif()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "${ARGN}: unexpected stderr\n${err}")
  endif()
endfunction()

execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
foreach(library libSDL2-2\\.0 libSDL2_image-2\\.0 libSDL2_ttf-2\\.0 libSDL2_mixer-2\\.0 libfontconfig)
  if(NOT status EQUAL 0 OR NOT headers MATCHES "NEEDED +${library}\\.so")
    message(FATAL_ERROR "the program does not name ${library} among the libraries it needs:\n${headers}")
  endif()
endforeach()

run_checked("^Pellam2! 1\\.1\n$" ${program} --version)
run_checked("--data DIR" ${program} --help)
# Without its music the intro would give way to the title at once.
run_checked("\nscreen frmintro" ${program} --script ${SCENARIO})

foreach(file bin/pellam2 share/pellam2/art share/pellam2/Sound share/pellam2/MIDI share/man/man6/pellam2.6
             share/icons/hicolor/scalable/apps/${APP_ID}.svg)
  if(NOT EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
run_checked("" ${DESKTOP_FILE_VALIDATE} ${STAGE}/share/applications/${APP_ID}.desktop)

# The menu entry's command, found on the PATH, starts the game: without a
# display it gets as far as saying so.
file(STRINGS ${STAGE}/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
separate_arguments(exec UNIX_COMMAND "${exec}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          "PATH=${STAGE}/bin:$ENV{PATH}" ${exec}
  RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 30)
if(NOT status EQUAL 1 OR NOT err MATCHES "^pellam2: no display to show the game on")
  message(FATAL_ERROR "the menu entry's ${exec}: status ${status}, wanted 1 and no display\n${err}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${STAGE}/share/metainfo/${APP_ID}.metainfo.xml
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli rejects the metainfo:\n${out}\n${err}")
endif()

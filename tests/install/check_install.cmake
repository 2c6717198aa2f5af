cmake_minimum_required(VERSION 3.20)
# Installs the build into STAGE and checks it as a player gets it: the program
# answers --version and --help, started from another folder it finds its data
# relative to itself, and the menu entry and metainfo pass their validators.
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
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${STAGE}/share/metainfo/${APP_ID}.metainfo.xml
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli rejects the metainfo:\n${out}\n${err}")
endif()

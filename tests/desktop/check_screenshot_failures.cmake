# `pellam2 --screenshot` where the PNG cannot be written: status 1 with a
# message, and an existing file as it was. A full disk is stood in for by the
# limit on file size (writes past it fail as they would with ENOSPC; the
# signal that limit raises is ignored).
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(old "the picture from before")
file(WRITE ${WORK}/shot.png "${old}")

# Runs the screenshot onto `target` after the shell commands `limits`.
function(screenshot_fails target limits)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            sh -c "${limits} exec \"$@\"" sh ${PROGRAM} --screenshot ${target} --script ${SCENARIO}
            --data ${DATA} --saves ${WORK}/saves
    RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 1 OR NOT err MATCHES "cannot write ${target}")
    message(SEND_ERROR "--screenshot ${target} (${limits}): status ${status}, wanted 1 and a message\n${err}")
  endif()
endfunction()

# A full device of its own where root may make one, so that nothing can ever
# replace the system's.
set(full /dev/full)
execute_process(COMMAND mknod ${WORK}/full c 1 7 RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
if(made EQUAL 0)
  set(full ${WORK}/full)
endif()
screenshot_fails(${full} "")
screenshot_fails(${WORK}/shot.png "trap '' XFSZ; ulimit -f 8;")

file(READ ${WORK}/shot.png now)
if(NOT now STREQUAL old)
  message(SEND_ERROR "the PNG that was there is damaged: ${now}")
endif()
file(GLOB left RELATIVE ${WORK} ${WORK}/* ${WORK}/.*)
list(SORT left)
list(REMOVE_ITEM left full)
if(NOT left STREQUAL "saves;shot.png")
  message(SEND_ERROR "files left beside the PNG: ${left}")
endif()

# The desktop and the program reach the game through game/game.h alone, no
# screen's header (overworld, shell, interiors, dungeons); and nothing opens
# a library by name: the libraries used are linked, so the system's loader
# and packaging tools see them.
set(failures "")
# Every file of `folders` (globs under src/) whose text matches `pattern`.
function(refuse pattern why)
  list(TRANSFORM ARGN PREPEND ${SOURCE_DIR}/src/)
  file(GLOB_RECURSE files ${ARGN})
  foreach(f ${files})
    file(READ ${f} text)
    if(text MATCHES "${pattern}")
      list(APPEND failures "${f}: ${why}")
    endif()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()
refuse("#include *\"(overworld|shell|interiors|dungeons)/" "includes a screen's header" platform/sdl/* app/*)
refuse("dlopen" "opens a library by name" *)
if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "the desktop reaches past the game's public surface:\n${report}")
endif()

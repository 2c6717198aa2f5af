# The desktop and the program reach the game through game/game.h alone, no
# screen's header (overworld, shell, interiors, dungeons); and nothing opens
# a library by name: the libraries used are linked, so the system's loader
# and packaging tools see them.
set(failures "")
file(GLOB_RECURSE desktop ${SOURCE_DIR}/src/platform/sdl/* ${SOURCE_DIR}/src/app/*)
foreach(f ${desktop})
  file(READ ${f} text)
  if(text MATCHES "#include *\"(overworld|shell|interiors|dungeons)/")
    list(APPEND failures "${f}: includes a screen's header")
  endif()
endforeach()
file(GLOB_RECURSE everything ${SOURCE_DIR}/src/*)
foreach(f ${everything})
  file(READ ${f} text)
  if(text MATCHES "dlopen")
    list(APPEND failures "${f}: dlopen")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" report "${failures}")
  message(FATAL_ERROR "the desktop reaches past the game's public surface:\n${report}")
endif()

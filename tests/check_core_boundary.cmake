# The game core asks its host for everything outside: no SDL header, clock,
# file access or C library random numbers in engine, state, shell, overworld,
# interiors, dungeons or game.
set(banned "#include *<SDL" "#include *<chrono>" "#include *<fstream>" "#include *<filesystem>"
           "#include *<random>" "#include *<ctime>" "[^a-z_]rand *\\(" "srand *\\(" "fopen *\\(" "time *\\(NULL")
set(failures "")
foreach(layer engine state shell overworld interiors dungeons game)
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(f ${files})
    file(READ ${f} text)
    foreach(pattern ${banned})
      if(text MATCHES "${pattern}")
        list(APPEND failures "${f}: ${pattern}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  string(REPLACE ";" "\n" report "${failures}")
  message(FATAL_ERROR "core files reach outside the host:\n${report}")
endif()

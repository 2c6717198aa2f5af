# Checks that the built data folder holds every sound and tune the game can
# play.
#
#   cmake -DDATA_DIR=build/data -DSOURCE_DIR=src -DLIST_FILE=assets/sound_and_music.txt
#         -P check_data.cmake
#
# The wanted files are
#   - every string literal in the game's code (*.cpp, *.h under SOURCE_DIR)
#     that names a .wav or .mid file, any case: "Sound/1solve.wav",
#     "MIDI/parade.MID", "1climb.wav" - paths relative to the data folder;
#   - every line of LIST_FILE.
# A file counts as present when the data folder has it in the same folder
# under the same name, letters compared without regard to case, as the game
# looks them up. Fails listing every missing one and who asked for it.
#
#   cmake -DSELF_TEST=ON -DWORK_DIR=scratch -P check_data.cmake
# runs the check against made-up source trees to show it catches what it must.

cmake_minimum_required(VERSION 3.16)

# Appends to <out_var> pairs "path|who asked" for the sound and tune names in
# the code under <source_dir>.
function(wanted_by_code source_dir out_var)
  set(wanted "${${out_var}}")
  file(GLOB_RECURSE sources "${source_dir}/*.cpp" "${source_dir}/*.h")
  foreach(source IN LISTS sources)
    file(READ "${source}" text)
    # A literal: no quote or line break inside, ending in .wav or .mid.
    string(REGEX MATCHALL "\"[^\"\r\n]*\\.([wW][aA][vV]|[mM][iI][dD])\"" literals "${text}")
    file(RELATIVE_PATH shown "${source_dir}/.." "${source}")
    foreach(literal IN LISTS literals)
      string(REGEX REPLACE "^\"|\"$" "" path "${literal}")
      # The code may write Windows-style separators, escaped or not.
      string(REPLACE "\\" "/" path "${path}")
      string(REGEX REPLACE "//+" "/" path "${path}")
      string(REGEX REPLACE "^(\\./|/)+" "" path "${path}")
      list(APPEND wanted "${path}|${shown}")
    endforeach()
  endforeach()
  set(${out_var} "${wanted}" PARENT_SCOPE)
endfunction()

# Appends the entries of the list file, as wanted_by_code does.
function(wanted_by_list list_file out_var)
  set(wanted "${${out_var}}")
  get_filename_component(shown "${list_file}" NAME)
  file(STRINGS "${list_file}" lines)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
      list(APPEND wanted "${line}|${shown}")
    endif()
  endforeach()
  set(${out_var} "${wanted}" PARENT_SCOPE)
endfunction()

# Sets <out_var> to the wanted paths missing from data_dir, each once with
# everyone who asked for it: "MIDI/loss.mid  (named in a.cpp, list.txt)".
function(find_missing data_dir wanted out_var)
  file(GLOB_RECURSE present RELATIVE "${data_dir}" "${data_dir}/*")
  string(TOLOWER "${present}" present)
  set(missing_paths "")
  set(missing_keys "")
  foreach(item IN LISTS wanted)
    string(REGEX REPLACE "\\|.*" "" path "${item}")
    string(REGEX REPLACE ".*\\|" "" who "${item}")
    string(TOLOWER "${path}" key)
    if(NOT key IN_LIST present)
      string(MAKE_C_IDENTIFIER "${key}" id)
      if(NOT key IN_LIST missing_keys)
        list(APPEND missing_keys "${key}")
        list(APPEND missing_paths "${path}")
        set(askers_${id} "${who}")
      elseif(NOT who IN_LIST askers_${id})
        list(APPEND askers_${id} "${who}")
      endif()
    endif()
  endforeach()
  set(missing "")
  foreach(path IN LISTS missing_paths)
    string(TOLOWER "${path}" key)
    string(MAKE_C_IDENTIFIER "${key}" id)
    string(REPLACE ";" ", " who "${askers_${id}}")
    list(APPEND missing "${path}  (named in ${who})")
  endforeach()
  set(${out_var} "${missing}" PARENT_SCOPE)
endfunction()

if(NOT SELF_TEST)
  foreach(var DATA_DIR SOURCE_DIR LIST_FILE)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "check_data: -D${var}=... is required")
    endif()
  endforeach()
  if(NOT IS_DIRECTORY "${DATA_DIR}")
    message(FATAL_ERROR "There is no data folder at ${DATA_DIR}: build the game_data target first.")
  endif()
  set(wanted "")
  wanted_by_code("${SOURCE_DIR}" wanted)
  wanted_by_list("${LIST_FILE}" wanted)
  find_missing("${DATA_DIR}" "${wanted}" missing)
  set(names "")
  foreach(item IN LISTS wanted)
    string(REGEX REPLACE "\\|.*" "" path "${item}")
    string(TOLOWER "${path}" path)
    list(APPEND names "${path}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(LENGTH names n_wanted)
  if(missing)
    list(LENGTH missing n)
    string(REPLACE ";" "\n  " shown "${missing}")
    message(FATAL_ERROR
      "${n} sound or music file(s) the game plays are not in ${DATA_DIR}:\n  ${shown}\n"
      "Paths are relative to the data folder. Add a recipe (assets/sound/*.sfx "
      "or assets/music/*.abc) and a line to assets/sound_and_music.txt.")
  endif()
  message(STATUS "All ${n_wanted} wanted sound and music names are in ${DATA_DIR}")
  return()
endif()

# ---------------------------------------------------------------------------
# Self test: each case builds a tiny source tree and data folder and says
# which files the check must report missing.

if(NOT DEFINED WORK_DIR)
  message(FATAL_ERROR "check_data: -DWORK_DIR=... is required for the self test")
endif()

# name | source file=its text, or - | data files | list lines | missing
# (several files or lines are separated by commas)
set(cases
  "case differs but file is there|src/a.cpp=play(\"Sound/1solve.wav\")|Sound/1SOLVE.WAV||"
  "tune missing|src/a.cpp=music(\"MIDI/parade.MID\")|MIDI/loss.mid||MIDI/parade.MID"
  "right name in the wrong folder|src/a.cpp=music(\"MIDI/parade.MID\")|Sound/parade.MID||MIDI/parade.MID"
  "file in the data folder itself|src/a.cpp=play(\"1climb.wav\")|Sound/1climb.wav||1climb.wav"
  "escaped backslashes|src/a.cpp=play(\"\\\\Sound\\\\1bump.wav\")|Sound/1bump.wav||"
  "header deep in the tree|src/x/y/b.h=auto k = \"Sound/1pop.wav\"|Sound/1boom.wav||Sound/1pop.wav"
  "several literals on one line|src/a.cpp=f(\"Sound/1a.wav\", \"x\", \"Sound/1b.WAV\")|Sound/1a.wav||Sound/1b.WAV"
  "not a sound or tune|src/a.cpp=f(\"Sound/readme.txt\", \"mid\", \"a.wave\")|||"
  "other files are not code|src/notes.txt=\"Sound/1x.wav\"|||"
  "listed but not built|src/a.cpp=int x|Sound/1solve.wav|Sound/1solve.wav,MIDI/theme.mid|MIDI/theme.mid"
  "no code yet|-|MIDI/theme.mid|MIDI/theme.mid,Sound/1zap.wav|Sound/1zap.wav"
  "one missing file named twice is reported once|src/a.cpp=f(\"MIDI/Loss.MID\")||MIDI/loss.mid|MIDI/Loss.MID"
)

set(failures "")
set(case_no 0)
foreach(case IN LISTS cases)
  math(EXPR case_no "${case_no} + 1")
  string(REPLACE "|" ";" fields "${case}")
  list(LENGTH fields n)
  while(n LESS 5)
    list(APPEND fields "")
    math(EXPR n "${n} + 1")
  endwhile()
  list(GET fields 0 name)
  list(GET fields 1 source_field)
  list(GET fields 2 data_field)
  list(GET fields 3 list_field)
  list(GET fields 4 expected)

  set(root "${WORK_DIR}/case${case_no}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/data")
  if(NOT source_field STREQUAL "-")
    string(REGEX MATCH "^([^=]*)=(.*)$" unused "${source_field}")
    file(WRITE "${root}/${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}\n")
  endif()
  string(REPLACE "," ";" data_files "${data_field}")
  foreach(f IN LISTS data_files)
    file(WRITE "${root}/data/${f}" "")
  endforeach()
  string(REPLACE "," "\n" list_text "# a comment line\n${list_field}")
  file(WRITE "${root}/list.txt" "${list_text}\n")

  set(wanted "")
  wanted_by_code("${root}/src" wanted)
  wanted_by_list("${root}/list.txt" wanted)
  find_missing("${root}/data" "${wanted}" missing)
  set(got "")
  foreach(m IN LISTS missing)
    string(REGEX REPLACE " .*" "" m "${m}")
    list(APPEND got "${m}")
  endforeach()
  string(REPLACE "," ";" expected "${expected}")
  if(NOT "${got}" STREQUAL "${expected}")
    list(APPEND failures "'${name}': expected missing [${expected}], got [${got}]")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

if(failures)
  string(REPLACE ";" "\n  " shown "${failures}")
  message(FATAL_ERROR "check_data self test failed:\n  ${shown}")
endif()
message(STATUS "check_data self test: ${case_no} cases pass")

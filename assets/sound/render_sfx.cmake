# Renders one sound-effect recipe (*.sfx) into a WAV file with SoX.
#
#   cmake -DSOX=/usr/bin/sox -DRECIPE=1solve.sfx -DOUT=data/Sound/1solve.wav
#         -DWORK=scratch/1solve -P render_sfx.cmake
#
# Every game sound ends up 44.1 kHz, mono, 16-bit, with its loudest sample at
# the recipe's peak level (-3 dBFS unless it says otherwise), so no effect
# jumps out over another. A recipe that clips anywhere, or comes out silent,
# fails the build instead of shipping a broken sound.
#
# Recipe format, one statement per line ('#' starts a comment line, a line
# ending in '\' goes on on the next one):
#
#   peak <dB>
#       Level of the loudest sample, -1 to -12 dBFS (default -3).
#
#   layer <at> <sox effects...>
#       One sound made from nothing by a SoX effects chain, usually starting
#       with 'synth', placed <at> seconds into the effect.
#
#   notes <at> <step> <sox effects with %n and %d...> : <tokens...>
#       A line of notes, one token per <step> seconds, starting at <at>.
#       Each note is the effects chain with %n replaced by the note name
#       (C4, F#3, Bb2...) and %d by the note's length in seconds. Tokens:
#         C4        a note one step long
#         C4*3      a note three steps long
#         C4+E4+G4  a chord (the notes are mixed)
#         .  .*2    a rest of one / two steps
#         |         ignored; bar lines for the reader
#       Each note is cut at its length, so a ringing note needs a longer token.
#
#   final <sox effects...>
#       Effects applied to the mixed layers (reverb, filters, fades).
#
# Layers are mixed at equal weight (SoX scales a mix by 1/number of layers);
# use 'gain -N' / 'vol' inside a layer to balance it against the others.

cmake_minimum_required(VERSION 3.16)

foreach(var SOX RECIPE OUT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "render_sfx: -D${var}=... is required")
  endif()
endforeach()

set(rate 44100)
get_filename_component(recipe_name "${RECIPE}" NAME)

function(fail text)
  message(FATAL_ERROR "${recipe_name}: ${text}")
endfunction()

# Runs SoX with the given arguments; any error or clipping warning is fatal.
function(run_sox)
  execute_process(COMMAND "${SOX}" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    fail("sox ${cmd}\n${err}")
  endif()
  if(err MATCHES "clipped")
    string(REPLACE ";" " " cmd "${ARGN}")
    fail("clips (lower a layer's gain): sox ${cmd}\n${err}")
  endif()
endfunction()

# "0.125" -> 125 (milliseconds); recipes give times in seconds.
function(seconds_to_ms text out_var)
  if(NOT text MATCHES "^([0-9]*)(\\.([0-9]*))?$")
    fail("'${text}' is not a time in seconds")
  endif()
  set(whole "${CMAKE_MATCH_1}")
  set(frac "${CMAKE_MATCH_3}000")
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  string(SUBSTRING "${frac}" 0 3 frac)
  string(REGEX REPLACE "^0+([0-9])" "\\1" frac "${frac}")
  math(EXPR ms "${whole} * 1000 + ${frac}")
  set(${out_var} ${ms} PARENT_SCOPE)
endfunction()

# 1250 -> "1.250"
function(ms_to_seconds ms out_var)
  math(EXPR whole "${ms} / 1000")
  math(EXPR frac "${ms} % 1000 + 1000")
  string(SUBSTRING "${frac}" 1 3 frac)
  set(${out_var} "${whole}.${frac}" PARENT_SCOPE)
endfunction()

# A synth makes full-scale sound, and a filter right after it can overshoot.
# So every chain gets 12 dB of headroom just after its synth words; all
# layers get the same, so their balance is as written, and the end result is
# brought to its peak level anyway.
set(synth_words synth sine square triangle sawtooth trapezium exp whitenoise
    noise tpdfnoise pinknoise brownnoise pluck create mix amod fmod)
function(with_headroom chain out_var)
  set(result "")
  set(done FALSE)
  foreach(word IN LISTS chain)
    if(NOT done AND word MATCHES "^[a-z]+$")
      list(FIND synth_words "${word}" known)
      if(known LESS 0)
        list(APPEND result gain -12)
        set(done TRUE)
      endif()
    endif()
    list(APPEND result "${word}")
  endforeach()
  if(NOT done)
    list(APPEND result gain -12)
  endif()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")

# Read the recipe, joining continued lines. file(STRINGS) would split on ';',
# which recipes never need, so reading it whole is simpler.
file(READ "${RECIPE}" text)
string(REPLACE ";" "" text "${text}")
string(REGEX REPLACE "\\\\[ \t]*\r?\n" " " text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(peak -3)
set(parts "")
set(final_effects "")
set(part_no 0)
set(line_no 0)
foreach(line IN LISTS lines)
  math(EXPR line_no "${line_no} + 1")
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  separate_arguments(words UNIX_COMMAND "${line}")
  list(POP_FRONT words keyword)

  if(keyword STREQUAL "peak")
    list(GET words 0 peak)
    if(NOT peak MATCHES "^-([1-9]|1[0-2])(\\.[0-9]+)?$")
      fail("peak must be between -1 and -12 dB, not '${peak}'")
    endif()

  elseif(keyword STREQUAL "final")
    list(APPEND final_effects ${words})

  elseif(keyword STREQUAL "layer")
    list(POP_FRONT words at)
    seconds_to_ms("${at}" unused)  # validates
    if(words STREQUAL "")
      fail("line ${line_no}: a layer needs effects")
    endif()
    math(EXPR part_no "${part_no} + 1")
    set(part "${WORK}/part${part_no}.wav")
    with_headroom("${words}" words)
    run_sox(-R -r ${rate} -c 1 -n -b 32 "${part}" ${words} pad ${at})
    list(APPEND parts "${part}")

  elseif(keyword STREQUAL "notes")
    list(POP_FRONT words at step)
    seconds_to_ms("${at}" unused)
    seconds_to_ms("${step}" step_ms)
    if(step_ms LESS 1)
      fail("line ${line_no}: a step must be at least 1 ms")
    endif()
    list(FIND words ":" colon)
    if(colon LESS 1)
      fail("line ${line_no}: notes needs '<effects> : <tokens>'")
    endif()
    list(SUBLIST words 0 ${colon} template)
    math(EXPR first_token "${colon} + 1")
    list(SUBLIST words ${first_token} -1 tokens)
    math(EXPR part_no "${part_no} + 1")
    set(pieces "")
    set(token_no 0)
    foreach(token IN LISTS tokens)
      if(token STREQUAL "|")
        continue()
      endif()
      math(EXPR token_no "${token_no} + 1")
      set(steps 1)
      if(token MATCHES "^(.+)\\*([0-9]+)$")
        set(token "${CMAKE_MATCH_1}")
        set(steps "${CMAKE_MATCH_2}")
      endif()
      math(EXPR len_ms "${step_ms} * ${steps}")
      ms_to_seconds(${len_ms} len)
      set(piece "${WORK}/p${part_no}_${token_no}.wav")
      if(token STREQUAL ".")
        run_sox(-R -r ${rate} -c 1 -n -b 32 "${piece}" trim 0 ${len})
      else()
        string(REPLACE "+" ";" chord "${token}")
        set(voices "")
        set(voice_no 0)
        foreach(note IN LISTS chord)
          if(NOT note MATCHES "^[A-Ga-g][#b]?-?[0-9]$|^x$")
            fail("line ${line_no}: '${note}' is not a note (C4, F#3, Bb2 or x)")
          endif()
          math(EXPR voice_no "${voice_no} + 1")
          set(effects "")
          foreach(word IN LISTS template)
            string(REPLACE "%n" "${note}" word "${word}")
            string(REPLACE "%d" "${len}" word "${word}")
            list(APPEND effects "${word}")
          endforeach()
          with_headroom("${effects}" effects)
          set(voice "${WORK}/p${part_no}_${token_no}_${voice_no}.wav")
          # pad-then-trim makes every note exactly its length, whatever the
          # chain did to it, so the line keeps time.
          run_sox(-R -r ${rate} -c 1 -n -b 32 "${voice}" ${effects}
                  pad 0 ${len} trim 0 ${len})
          list(APPEND voices "${voice}")
        endforeach()
        list(LENGTH voices n)
        if(n EQUAL 1)
          file(RENAME "${voices}" "${piece}")
        else()
          set(inputs "")
          foreach(v IN LISTS voices)
            list(APPEND inputs -v 1 "${v}")
          endforeach()
          # Chord notes add up; a chord that clips is the recipe's fault.
          run_sox(-R -m ${inputs} -b 32 "${piece}")
        endif()
      endif()
      list(APPEND pieces "${piece}")
    endforeach()
    if(pieces STREQUAL "")
      fail("line ${line_no}: notes without tokens")
    endif()
    set(part "${WORK}/part${part_no}.wav")
    list(LENGTH pieces n)
    if(n EQUAL 1)
      run_sox(-R "${pieces}" -b 32 "${part}" pad ${at})
    else()
      run_sox(-R ${pieces} -b 32 "${part}" pad ${at})
    endif()
    list(APPEND parts "${part}")

  else()
    fail("line ${line_no}: unknown statement '${keyword}'")
  endif()
endforeach()

list(LENGTH parts n)
if(n EQUAL 0)
  fail("no layer or notes")
endif()
set(mixed "${WORK}/mixed.wav")
if(n EQUAL 1)
  set(mixed "${parts}")
else()
  run_sox(-R -m ${parts} -b 32 "${mixed}")
endif()
# The final effects (reverb, a boosting filter) get 12 dB of headroom so they
# cannot clip; the last gain then sets the peak level.
run_sox(-R "${mixed}" -r ${rate} -c 1 -b 16 -e signed-integer "${OUT}.tmp.wav"
        gain -n -12 ${final_effects} channels 1 gain -n ${peak})

# A sound that came out silent or empty is a broken recipe.
execute_process(COMMAND "${SOX}" "${OUT}.tmp.wav" -n stat
  RESULT_VARIABLE rc ERROR_VARIABLE stat)
string(REGEX MATCH "Length \\(seconds\\): +([0-9.]+)" unused "${stat}")
set(length "${CMAKE_MATCH_1}")
string(REGEX MATCH "RMS +amplitude: +([0-9.]+)" unused "${stat}")
set(rms "${CMAKE_MATCH_1}")
if(NOT rc EQUAL 0 OR length STREQUAL "" OR rms STREQUAL "")
  fail("cannot measure the result:\n${stat}")
endif()
if(length MATCHES "^0\\.0[01]" OR rms MATCHES "^0\\.000")
  fail("comes out silent or empty (length ${length} s, RMS ${rms})")
endif()
file(RENAME "${OUT}.tmp.wav" "${OUT}")
file(REMOVE_RECURSE "${WORK}")

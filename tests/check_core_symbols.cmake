# The game core, as built: every symbol libpellam2_core.a needs from outside
# itself must be on the allow-list below (the language's runtime, containers,
# strings, a few math and memory routines). A clock, the environment, the C
# library's random numbers, threads, streams or files show up here even when
# they come in through a header the include check does not know.
#
#   cmake -DNM=nm -DLIBRARY=libpellam2_core.a -P check_core_symbols.cmake
#   ... -DMUST_FIND="time;getenv" : succeed only if each of these is refused
#                                  (the check's own test, on a probe library)
set(allowed
  "_Unwind_Resume" "__cxa_[a-z_]+" "__dso_handle" "__gxx_personality_v0" "__libc_single_threaded"
  "__stack_chk_fail" "__assert_fail"
  "mem(chr|cmp|cpy|move|set)" "str(cmp|ncmp|len|chr)"
  "l?l?round[fl]?" "_GLOBAL_OFFSET_TABLE_" "__(asan|ubsan|sanitizer|tsan)_.*" "(floor|ceil|trunc|sqrt|pow|fmod|exp|log|sin|cos|atan2|hypot)[fl]?"
  "operator (new|delete)(\\[\\])?\\(.*\\)"
  "std::__throw_[a-z_]+\\(.*\\)" "std::terminate\\(\\)" "std::__glibcxx_assert_fail\\(.*\\)"
  "std::_Rb_tree_[a-z_]+\\(.*\\)" "std::__detail::_List_node_base::.*" "std::__detail::_Prime_rehash_policy::.*"
  "std::_Hash_bytes\\(.*\\)" "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >::.*"
  "std::(logic_error|runtime_error|out_of_range|invalid_argument|length_error|bad_alloc|bad_function_call|exception)::.*"
  "(vtable|typeinfo|typeinfo name) for (__cxxabiv1::.*|std::type_info)"
  "(vtable|typeinfo|typeinfo name) for std::(logic_error|runtime_error|out_of_range|invalid_argument|length_error|bad_alloc|bad_function_call|exception)"
  "std::(__detail::)?(__)?to_chars.*" "std::(__detail::)?(__)?from_chars.*")

function(symbols mode out)
  execute_process(COMMAND ${NM} -C ${mode} ${LIBRARY} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} cannot read ${LIBRARY}")
  endif()
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(names "")
  foreach(line ${lines})
    # "                 U name" or "0000000000000000 T name"
    if(line MATCHES "^[0-9a-f ]* [A-Za-z] (.+)$")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

symbols(--undefined-only needed)
symbols(--defined-only defined)
list(REMOVE_DUPLICATES needed)
list(REMOVE_ITEM needed ${defined})

set(refused ${needed})
foreach(pattern ${allowed})
  list(FILTER refused EXCLUDE REGEX "^(${pattern})$")
endforeach()

if(DEFINED MUST_FIND)
  foreach(wanted ${MUST_FIND})
    set(found ${refused})
    list(FILTER found INCLUDE REGEX "${wanted}")
    if(NOT found)
      message(FATAL_ERROR "the check let through a use of ${wanted}; refused were:\n${refused}")
    endif()
  endforeach()
  return()
endif()

if(refused)
  string(REPLACE ";" "\n  " report "${refused}")
  string(REPLACE "<semicolon>" ";" report "${report}")
  message(FATAL_ERROR "the game core needs symbols from outside that it must ask its host for instead:\n  ${report}")
endif()

# cmake -DFOLDER=... -P CheckFailurePattern.cmake: runs, under ctest, tests that print what examples print, with the
# examples' failure pattern, in a folder whose path has "error" in it, and checks which of them fail.
include(${CMAKE_CURRENT_LIST_DIR}/FailurePattern.cmake)

set(project "${FOLDER}/error output")
file(REMOVE_RECURSE "${project}")
file(MAKE_DIRECTORY "${project}")
set(printed "${project}/printed")
file(MAKE_DIRECTORY "${printed}")
# Each case prints its lines, the last one on the error stream, then says what the examples say when they are done.
set(cases
    "path=/home/errors/error.slk -> /tmp/error/out.txt"
    "stopped=zivu: /home/errors/convert.lua:14: attempt to index a nil value"
    "alert=Error: The file could not be read."
    "later=small.slk -> out.txt\nzivu: convert.lua:20: the area was closed")
set(lists "")
foreach(entry ${cases})
  string(REGEX MATCH "^[^=]+" name "${entry}")
  string(REGEX REPLACE "^[^=]+=" "" text "${entry}")
  file(WRITE "${printed}/${name}.txt" "${text}\n")
  string(APPEND lists "add_test(NAME ${name} COMMAND sh -c \"cat '${printed}/${name}.txt' >&2; echo done\")\n")
endforeach()
string(REPLACE "\n" "\\n" pattern "${ZIVU_EXAMPLE_FAILURE}")
file(WRITE "${project}/CMakeLists.txt"
     "cmake_minimum_required(VERSION 3.20)\nproject(failures NONE)\nenable_testing()\n${lists}"
     "set_tests_properties(path stopped alert later PROPERTIES PASS_REGULAR_EXPRESSION done\n"
     "                     FAIL_REGULAR_EXPRESSION \"${pattern}\")\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S "${project}" -B "${project}/build" OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the project of the cases did not configure")
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir "${project}/build" OUTPUT_VARIABLE report ERROR_QUIET)
foreach(expected "path:Passed" "stopped:Failed" "alert:Failed" "later:Failed")
  string(REPLACE ":" ";" expected "${expected}")
  list(GET expected 0 name)
  list(GET expected 1 outcome)
  if(NOT report MATCHES "Test +#[0-9]+: ${name} [.*]+ *${outcome}")
    message(FATAL_ERROR "${name} should have ${outcome}:\n${report}")
  endif()
endforeach()
file(REMOVE_RECURSE "${project}")

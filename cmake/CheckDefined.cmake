# Refuses a library that calls a member of our own classes that nothing defines: such a call would link, since a
# shared library may leave symbols undefined, and then jump to nowhere. The library is removed, so that the next
# build links it again. Members of the classes named in ALLOW may still be missing.
#   cmake -DLIBRARY=libzivu.so -DNM=nm -DALLOW=VPrintSession -P CheckDefined.cmake

execute_process(COMMAND ${NM} --demangle --undefined-only ${LIBRARY} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Can't list the symbols of ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]* U (tb|V)[A-Z][A-Za-z0-9_]*::[^\n]*" missing "${undefined}")
foreach(class ${ALLOW})
  list(FILTER missing EXCLUDE REGEX " U ${class}::")
endforeach()
if(missing)
  list(TRANSFORM missing REPLACE "^ *U +" "  ")
  list(JOIN missing "\n" lines)
  file(REMOVE ${LIBRARY})
  message(FATAL_ERROR "These members are called but defined nowhere:\n${lines}")
endif()

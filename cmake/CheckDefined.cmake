# Refuses a library that calls a member of the package that nothing defines: such a call would link, since the layers
# still link with unresolved symbols ignored, and then jump to nowhere. The library is removed, so that the next build
# links it again.
#   cmake -DLIBRARY=libzivu.so -DNM=nm -DCLASS=tbPackage -P CheckDefined.cmake

execute_process(COMMAND ${NM} --demangle --undefined-only ${LIBRARY} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Can't list the symbols of ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]* ${CLASS}::[^\n]*" missing "${undefined}")
if(missing)
  list(TRANSFORM missing REPLACE "^ *U +" "  ")
  list(JOIN missing "\n" lines)
  file(REMOVE ${LIBRARY})
  message(FATAL_ERROR "These members of ${CLASS} are called but defined nowhere:\n${lines}")
endif()

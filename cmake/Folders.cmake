# Every target picks up the files of its own folder, so adding one needs no edit here.

function(zivu_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The folders of src/, lowest first.
set(ZIVU_LAYERS core system graphics ui gridview host text model formula persistence sheetview dialogs area)

set(ZIVU_TOP_LAYER "" CACHE STRING "Leave out the folders of src/ above this one, for quick work on a low layer")
if(ZIVU_TOP_LAYER)
  list(FIND ZIVU_LAYERS ${ZIVU_TOP_LAYER} top)
  math(EXPR count "${top} + 1")
  list(SUBLIST ZIVU_LAYERS 0 ${count} ZIVU_LAYERS)
endif()

# Some members are declared in a low folder and defined in a higher one, so a build that leaves out the higher
# folders links with them missing.
if(ZIVU_TOP_LAYER)
  add_link_options(LINKER:--unresolved-symbols=ignore-all)
endif()

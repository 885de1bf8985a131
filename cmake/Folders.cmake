# Every target picks up the files of its own folder, so adding one needs no edit here.

function(zivu_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The folders of src/, lowest first.
set(ZIVU_LAYERS core system graphics ui gridview host text model formula persistence sheetview dialogs area)

# Every build holds every folder of src/. Some members are declared in a low folder and defined in a higher one, so a
# build without the higher folders could only link with members missing, and its tests crashed wherever they called
# one. The setting is kept only to refuse a value, so that a build folder that still holds one says so.
set(ZIVU_TOP_LAYER "" CACHE STRING "No longer used; must be empty")
if(ZIVU_TOP_LAYER)
  message(FATAL_ERROR "A build without the higher folders of src/ can't run its tests, so ZIVU_TOP_LAYER is gone. "
                      "Configure again with -DZIVU_TOP_LAYER= to clear it.")
endif()

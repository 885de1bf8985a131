# Language level, warnings, sanitizers and the tools that keep a rebuild short.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# A target that turns position independence off links as a plain executable: the test programs do, since a
# position-independent one carries a run-time relocation for each sanitizer check and grows by a third.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Programs, libraries and compiled resources lie side by side and find each other there.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# -pipe: the compiler hands its assembly to the assembler without writing it to a temporary file.
add_compile_options(-Wall -Wextra -fno-semantic-interposition -pipe)
add_link_options(LINKER:--as-needed)
include_directories(${PROJECT_SOURCE_DIR})

option(ZIVU_SANITIZE "Build with the address and undefined-behaviour sanitizers, every report fatal" OFF)
if(ZIVU_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer -Werror)
  add_link_options(${sanitizers})
endif()

# For the fuzz targets: every object is instrumented for coverage, and every report stops the run.
option(ZIVU_FUZZ "Build with clang, libFuzzer's coverage and the address and undefined-behaviour sanitizers" OFF)
if(ZIVU_FUZZ)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
  add_compile_options(-fsanitize=fuzzer-no-link ${sanitizers} -fno-omit-frame-pointer)
  add_link_options(${sanitizers})
endif()

find_package(PkgConfig REQUIRED)

# Parsing these is half the cost of a source that includes the document's header.
set(ZIVU_STANDARD_HEADERS <algorithm> <array> <cmath> <cstring> <functional> <map> <memory> <optional> <span> <string>
                          <unordered_map> <vector>)

# Compiler cache, fast linker and warnings for every target of the project.
# Paths are rewritten relative to the work tree and the directory is not hashed,
# so that a second clone of the same commit (CI builds in a fresh one) hits the
# cache; the sloppiness is what ccache needs to cache units built on
# precompiled headers. PV_CCACHE=OFF turns the cache off for cold measurements.
find_program(PV_CCACHE_PROGRAM ccache)
option(PV_CCACHE "Compile through ccache" ON)
if(PV_CCACHE AND PV_CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND}" -E env
      "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
      CCACHE_NOHASHDIR=1
      CCACHE_COMPILERCHECK=content
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_STATSLOG=${CMAKE_BINARY_DIR}/ccache-stats.log"
      "PV_CCACHE=${PV_CCACHE_PROGRAM}"
      "${PROJECT_SOURCE_DIR}/cmake/pv-ccache")
endif()

find_program(PV_MOLD mold)
if(PV_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "" FORCE)
endif()

# Warnings for our own code; third-party headers come in as system headers.
set(PV_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
# In a unity batch every source is an included file, and g++ then reports the
# file-local types held in coroutine frames as if they sat in a header.
if(PV_UNITY)
  list(APPEND PV_WARNINGS -Wno-subobject-linkage)
endif()

# Compiler cache, fast linker and warnings for every target of the project.
find_program(PV_CCACHE ccache)
if(PV_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${PV_CCACHE}")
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

# pv_add_library(NAME DIR [DEPS ...] [PCH ...] [EXCLUDE regex ...])
# One static library per layer. Sources are collected from DIR so that adding a
# file needs no edit here; the precompiled header keeps the heavy Qt/JSON headers
# out of every translation unit.
function(pv_add_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PCH;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${PV_WARNINGS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# pv_add_tests(NAME LABEL DIR LIBS...)
# One GoogleTest executable per library, registered in CTest under LABEL.
function(pv_add_tests name label dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE pv_test_support ${ARGN})
  target_compile_options(${name} PRIVATE ${PV_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${PV_COMMON_PCH})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    LABELS ${label}
    TIMEOUT 900
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# pv_add_library(NAME DIRS dir... [FILES file...] [DEPS ...] [PCH common|ui] [EXCLUDE regex ...])
# One static library per layer. Sources are collected from its folders so that
# adding a file needs no edit here (re-run the configure step); the precompiled
# header keeps the heavy Qt/JSON headers out of every translation unit.
function(pv_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;DEPS;PCH;EXCLUDE" ${ARGN})
  set(srcs "")
  foreach(file IN LISTS ARG_FILES)
    if(EXISTS "${file}")
      list(APPEND srcs "${file}")
    endif()
  endforeach()
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
    list(APPEND srcs ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  # A layer whose folders are still empty builds as an empty library.
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    set(empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${empty}" "// no sources yet\n")
    list(APPEND srcs "${empty}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${PV_WARNINGS})
  if(ARG_PCH AND cpps)
    pv_precompile(${name} lib_${ARG_PCH})
  endif()
endfunction()

# Every GoogleTest run of CTest takes these: shuffled and repeated, a test
# that leans on state left by another, or by its own earlier run, fails here
# rather than by chance later.
set(PV_GTEST_ORDER_ARGS --gtest_shuffle --gtest_repeat=3)

# pv_add_tests(NAME LABEL DIR LIBS...)
# One GoogleTest executable per library, registered in CTest under LABEL and
# run in a shuffled order three times over.
# Skipped while DIR holds no test yet.
# DIR may be a list of folders.
function(pv_add_tests name label dir)
  set(srcs "")
  foreach(d IN LISTS dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${d}/*.cpp" "${d}/*.h")
    list(APPEND srcs ${found})
  endforeach()
  # Folders that another test executable owns (PV_TESTS_EXCLUDE, regexes).
  foreach(pattern IN LISTS PV_TESTS_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE pv_test_support ${ARGN})
  target_compile_options(${name} PRIVATE ${PV_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  # Tests of the painting layers get their widget headers precompiled too.
  set(pch test_common)
  if(ARGN MATCHES "(^|;)pv_(ui|services|app|features_[a-z_]+)(;|$)")
    set(pch test_ui)
  endif()
  pv_precompile(${name} ${pch})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 ${PV_GTEST_ORDER_ARGS})
  set_tests_properties(${name} PROPERTIES
    LABELS ${label}
    TIMEOUT 900
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Features are grouped into a few static libraries so that links stay few:
#   pv_add_feature(<name> GROUP <group> [DEPS ...])
# The first feature of a group creates its library pv_features_<group>, linked
# to PV_FEATURE_DEPS (the layers every feature may use).
# A feature's sources are everything under src/features/<name>/; its tests,
# everything under tests/features/<name>/, go into its group's test executable
# (pv_<group>_tests, CTest label <group>), created by pv_add_feature_group_tests.

function(pv_add_feature_group group)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(lib pv_features_${group})
  set(stub "${CMAKE_CURRENT_BINARY_DIR}/${lib}_group.cpp")
  file(WRITE "${stub}" "// the sources of this group's features are added by pv_add_feature\n")
  add_library(${lib} STATIC "${stub}")
  target_include_directories(${lib} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${lib} PUBLIC ${ARG_DEPS})
  target_compile_options(${lib} PRIVATE ${PV_WARNINGS})
  pv_precompile(${lib} lib_ui)
  set_property(GLOBAL APPEND PROPERTY PV_FEATURE_GROUPS ${group})
endfunction()

function(pv_add_feature name)
  cmake_parse_arguments(ARG "" "GROUP" "DEPS" ${ARGN})
  if(NOT ARG_GROUP)
    message(FATAL_ERROR "pv_add_feature(${name}): GROUP is required")
  endif()
  set(lib pv_features_${ARG_GROUP})
  if(NOT TARGET ${lib})
    pv_add_feature_group(${ARG_GROUP} DEPS ${PV_FEATURE_DEPS})
  endif()
  set(dir "${PROJECT_SOURCE_DIR}/src/features/${name}")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
  target_sources(${lib} PRIVATE ${srcs})
  if(ARG_DEPS)
    target_link_libraries(${lib} PUBLIC ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PV_FEATURE_GROUP_${ARG_GROUP}_FEATURES ${name})
endfunction()

# One GoogleTest executable per group over tests/features/<name>/ of its features.
function(pv_add_feature_group_tests group)
  get_property(features GLOBAL PROPERTY PV_FEATURE_GROUP_${group}_FEATURES)
  set(dirs "")
  foreach(name IN LISTS features)
    list(APPEND dirs "${PROJECT_SOURCE_DIR}/tests/features/${name}")
  endforeach()
  pv_add_tests(pv_${group}_tests ${group} "${dirs}" pv_features_${group} pv_standin ${ARGN})
endfunction()

# Lists the feature libraries at configure time: the shared kit, then each
# group with its features and its test label.
function(pv_report_feature_groups)
  message(STATUS "Feature kit: pv_features_common (src/features/common, label features)")
  get_property(groups GLOBAL PROPERTY PV_FEATURE_GROUPS)
  if(NOT groups)
    message(STATUS "Feature groups: none yet")
  endif()
  foreach(group IN LISTS groups)
    get_property(features GLOBAL PROPERTY PV_FEATURE_GROUP_${group}_FEATURES)
    list(JOIN features ", " names)
    message(STATUS "Feature group pv_features_${group} (label ${group}): ${names}")
  endforeach()
endfunction()

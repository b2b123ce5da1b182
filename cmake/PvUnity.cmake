# Unity builds written by the project itself.
# Each target compiles its sources in batches, so that the precompiled header
# is loaded and the shared templates (JSON, lists of records, coroutine
# frames) are instantiated once per batch instead of once per file.
# CMake's own batches include every source by its absolute path, so two clones
# in different folders never share a compiler-cache entry; these batches
# include by a path relative to the batch file, which is the same in every
# clone, and the CI build of a commit reuses the local build's objects.
# File-local names must be unique within a target.

# Every target of the directory and of those below it.
function(_pv_unity_collect dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _pv_unity_collect("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_pv_unity_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(enabled ${target} PV_UNITY)
  if(enabled STREQUAL "OFF")
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  get_target_property(bin_dir ${target} BINARY_DIR)
  set(batchable "")
  foreach(src IN LISTS srcs)
    if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${src_dir}/${src}")
    endif()
    get_source_file_property(skip "${src}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated "${src}" TARGET_DIRECTORY ${target} GENERATED)
    if(skip OR generated)
      continue()
    endif()
    list(APPEND batchable "${src}")
  endforeach()
  if(NOT batchable)
    return()
  endif()

  set(out_dir "${bin_dir}/${target}_unity")
  set(index 0)
  set(count 0)
  set(content "")
  set(batches "")
  list(LENGTH batchable total)
  set(seen 0)
  foreach(src IN LISTS batchable)
    file(RELATIVE_PATH rel "${out_dir}" "${src}")
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR seen "${seen} + 1")
    if(count EQUAL PV_UNITY_BATCH OR seen EQUAL total)
      set(batch "${out_dir}/unity_${index}.cpp")
      # Written only when it changes, so a configure step rebuilds nothing.
      file(CONFIGURE OUTPUT "${batch}" CONTENT "// generated: a batch of ${target}'s sources\n${content}" @ONLY)
      list(APPEND batches "${batch}")
      math(EXPR index "${index} + 1")
      set(count 0)
      set(content "")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batches})
  set_source_files_properties(${batchable} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

# Called once, at the end of the top-level list file, when every target has
# all its sources.
function(pv_unity_all)
  if(NOT PV_UNITY)
    return()
  endif()
  _pv_unity_collect("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    _pv_unity_target(${target})
  endforeach()
endfunction()

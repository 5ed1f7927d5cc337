# Fails when a source file includes a header of a layer above its own.
#   cmake -DROOT=<tree> [-DLAYERS=<file>] [-DSTAMP=<file>] -P CheckLayers.cmake
# ROOT is the tree to check (its engine/, game/ and app/ folders); LAYERS the
# layer list (default: Layers.cmake beside this script); STAMP is touched on
# success, so the build reruns the check only when a source changes.
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: ROOT is not set")
endif()
if(NOT LAYERS)
  set(LAYERS ${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
endif()
include(${LAYERS})

# Memoised per folder: a tree has far fewer folders than includes.
function(layer_of out folder)
  if(NOT DEFINED _layer_${folder})
    ml_layer_index(idx "${folder}")
    set(_layer_${folder} ${idx} PARENT_SCOPE)
    set(${out} ${idx} PARENT_SCOPE)
  else()
    set(${out} ${_layer_${folder}} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp
  ${ROOT}/game/*.h ${ROOT}/game/*.cpp
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
list(SORT files)

set(faults "")
foreach(f IN LISTS files)
  get_filename_component(dir ${f} DIRECTORY)
  layer_of(own "${dir}")
  if(own EQUAL -1)
    continue()
  endif()
  file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(inc ${CMAKE_MATCH_1})
    get_filename_component(inc_dir ${inc} DIRECTORY)
    if(inc_dir STREQUAL "")
      continue()
    endif()
    layer_of(theirs "${inc_dir}")
    if(theirs GREATER own)
      list(GET ML_LAYERS ${own} own_name)
      list(GET ML_LAYERS ${theirs} their_name)
      string(APPEND faults "  ${f}: includes \"${inc}\" (layer ${their_name} is above ${own_name})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that point up a layer (order in cmake/Layers.cmake):\n${faults}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

# Helpers shared by the engine, game, test and bench folders.

add_library(ml_options INTERFACE)
target_include_directories(ml_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(ml_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-missing-field-initializers>)
# Replays play back bit for bit in every build: no multiply-add is fused on
# a target that has them (clang fuses within a statement by default, g++
# across statements), as wasm and plain x86-64 cannot.
target_compile_options(ml_options INTERFACE -ffp-contract=off)
if(MONEYLANE_DEVELOPMENT)
  target_compile_definitions(ml_options INTERFACE MONEYLANE_DEVELOPMENT=1)
endif()
target_compile_definitions(ml_options INTERFACE
  MONEYLANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(ml_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
if(EMSCRIPTEN)
  # Nothing in the game catches one; without them the wasm is smaller.
  target_compile_options(ml_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions>)
endif()

# Header-only third-party libraries live under /usr/include on Debian.
find_package(nlohmann_json 3 QUIET)
add_library(ml_thirdparty INTERFACE)
if(nlohmann_json_FOUND)
  target_link_libraries(ml_thirdparty INTERFACE nlohmann_json::nlohmann_json)
endif()
if(EMSCRIPTEN)
  # The web build must not see /usr/include (the host's C library would come
  # with it): a folder of links to the header-only libraries stands in.
  set(_ml_web_include ${CMAKE_BINARY_DIR}/third-party-include)
  file(MAKE_DIRECTORY ${_ml_web_include})
  foreach(lib nlohmann stb tweeny)
    if(EXISTS /usr/include/${lib} AND NOT EXISTS ${_ml_web_include}/${lib})
      file(CREATE_LINK /usr/include/${lib} ${_ml_web_include}/${lib} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(ml_thirdparty SYSTEM INTERFACE ${_ml_web_include} ${_ml_web_include}/stb)
elseif(EXISTS /usr/include/stb)
  target_include_directories(ml_thirdparty SYSTEM INTERFACE /usr/include/stb)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# Every ml_<module> it links must sit in a layer below <name>'s own (or in
# it), and be declared already: so the module graph has no cycle.
function(ml_check_module_deps name folder)
  get_filename_component(folder ${folder} ABSOLUTE)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
  ml_layer_index(own "${rel}")
  if(own EQUAL -1)
    message(FATAL_ERROR "ml_${name}: ${rel} is in no layer of cmake/Layers.cmake")
  endif()
  set_property(GLOBAL PROPERTY ML_MODULE_LAYER_ml_${name} ${own})
  foreach(dep ${ARGN})
    if(NOT dep MATCHES "^ml_")
      continue()
    endif()
    get_property(theirs GLOBAL PROPERTY ML_MODULE_LAYER_${dep})
    if(theirs STREQUAL "")
      message(FATAL_ERROR "ml_${name} links ${dep}, which is not declared before it (a lower layer)")
    elseif(theirs GREATER own)
      message(FATAL_ERROR "ml_${name} links ${dep}, a module of a higher layer (cmake/Layers.cmake)")
    endif()
  endforeach()
endfunction()

# ml_module(<name> DIRS <dir>... [DEPS <target>...] [EXCLUDE <subdir>...])
# Collects every .cpp under the given folders (one level of subfolders, minus
# the excluded ones) into the static library ml_<name>.
function(ml_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  list(GET M_DIRS 0 first_dir)
  ml_check_module_deps(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${first_dir} ${M_DEPS})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    foreach(f ${found})
      set(skip FALSE)
      foreach(ex ${M_EXCLUDE})
        if(f MATCHES "/${d}/${ex}/")
          set(skip TRUE)
        endif()
      endforeach()
      if(NOT skip)
        list(APPEND srcs ${f})
      endif()
    endforeach()
  endforeach()
  if(srcs)
    add_library(ml_${name} STATIC ${srcs})
    target_link_libraries(ml_${name} PUBLIC ml_options ml_thirdparty ${M_DEPS})
  else()
    add_library(ml_${name} INTERFACE)
    target_link_libraries(ml_${name} INTERFACE ml_options ml_thirdparty ${M_DEPS})
  endif()
endfunction()

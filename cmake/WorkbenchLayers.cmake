# One static library per source layer, with include roots that hold only the layers a
# target may see. Sources include headers as "layer/name.h"; each layer gets a directory
# under the build tree holding one link, <layer> -> src/<layer>, and exports only that
# directory. A target thus finds the headers of its own layer and of the layers it links,
# and an include that reaches any other layer fails to compile.

set(WORKBENCH_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer_roots)

# workbench_layer(<layer> [DEPENDS <layers below>...] [LIBRARIES <other libraries>...]
#                 [EXCLUDE <file names>...])
# builds the library workbench_<layer> from the .cpp files under src/<layer> (a layer may keep
# them in rooms, as geometry does), leaving out the EXCLUDE files (sources of the layer built
# into a module of their own).
function(workbench_layer layer)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBRARIES;EXCLUDE" ${ARGN})
  set(root ${WORKBENCH_LAYER_ROOTS}/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(name ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${layer}/${name})
  endforeach()
  add_library(workbench_${layer} STATIC ${sources})
  target_include_directories(workbench_${layer} PUBLIC ${root})
  foreach(dep ${ARG_DEPENDS})
    target_link_libraries(workbench_${layer} PUBLIC workbench_${dep})
  endforeach()
  if(ARG_LIBRARIES)
    target_link_libraries(workbench_${layer} PUBLIC ${ARG_LIBRARIES})
  endif()
endfunction()

# SPDX-License-Identifier: GPL-3.0-or-later
# One static library per layer folder, built from the SOURCES named relative to that folder. A layer
# sees only its own folder and those of the layers it links: each gets an include root holding a
# link to its folder alone, so including a header of a layer that is not a dependency fails to build.
function(kinorama_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "SOURCES;DEPENDS")
  set(target kinorama_${folder})
  list(TRANSFORM LAYER_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/${folder}/)
  add_library(${target} STATIC ${LAYER_SOURCES})
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${LAYER_DEPENDS})
endfunction()

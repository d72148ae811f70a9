# Checks the include arrows of the sources under SOURCE_DIR (a src/ folder):
#   - game code (the game folders and testing/) includes the C++ standard library and the
#     platform's public headers: no third-party header (those are the platform's or the front
#     end's to wrap), no module's internal/ header;
#   - a module's internal/ headers are included by that module only, but for the few the whole
#     platform shares (platform_shared_internal);
#   - a public platform header (one not under internal/) includes no third-party header but glm's,
#     whose vectors are the runtime's own: what it includes, every includer sees;
#   - the platform includes nothing outside platform/.
# Prints "file:line: what is wrong" for every fault and fails when there is one.
#   cmake -DSOURCE_DIR=…/src -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_includes: give -DSOURCE_DIR=<the src folder>")
endif()

set(game_folders core level player ai ui menus audio services sandbox testing)
# The tools' command line and the level map's PNG writer, which nothing in the platform wraps.
set(testing_third_party "CLI/CLI.hpp" "stb/stb_image_write.h" "stb/stb_easy_font.h")
# The JSON library's value, for the platform's readers of big files only.
set(platform_shared_internal "platform/json/internal/json_tree.h")
set(public_platform_third_party "^glm/")

set(faults 0)
function(fault file line text)
  message("${file}:${line}: ${text}")
  math(EXPR count "${faults} + 1")
  set(faults ${count} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  set(module "")
  if(folder STREQUAL "platform")
    string(REGEX MATCH "^platform/([^/]+)/" module_match "${source}")
    set(module "${CMAKE_MATCH_1}")
  endif()
  list(FIND game_folders "${folder}" game_index)
  set(public_platform_header FALSE)
  if(folder STREQUAL "platform" AND source MATCHES "\\.h$" AND NOT source MATCHES "/internal/")
    set(public_platform_header TRUE)
  endif()

  file(STRINGS "${SOURCE_DIR}/${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quoted "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    set(where "${SOURCE_DIR}/${source}")

    if(header MATCHES "^platform/([^/]+)/internal/" AND NOT CMAKE_MATCH_1 STREQUAL module)
      if(NOT (folder STREQUAL "platform" AND header IN_LIST platform_shared_internal))
        fault("${where}" ${number} "\"${header}\" is internal to platform/${CMAKE_MATCH_1}")
      endif()
    endif()
    if(public_platform_header AND quoted STREQUAL "<" AND header MATCHES "[./]"
       AND NOT header MATCHES "${public_platform_third_party}")
      fault("${where}" ${number} "<${header}> is a third-party header in a public platform header: put it in internal/")
    endif()
    if(folder STREQUAL "platform" AND quoted STREQUAL "\"" AND NOT header MATCHES "^platform/")
      fault("${where}" ${number} "\"${header}\": the platform includes only platform/ headers")
    endif()
    if(game_index GREATER -1 AND quoted STREQUAL "<" AND header MATCHES "[./]")
      set(allowed FALSE)
      if(folder STREQUAL "testing" AND header IN_LIST testing_third_party)
        set(allowed TRUE)
      endif()
      if(NOT allowed)
        fault("${where}" ${number} "<${header}> is a third-party header: game code sees the standard library and platform/ only")
      endif()
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "check_includes: ${faults} include(s) cross a module's boundary")
endif()
message("check_includes: ${SOURCE_DIR}: every include stays within its bounds")

# tiptoe_library(NAME DIR [DEPS ...]): one static library from every .cpp under DIR.
# Each subsystem folder owns its sources, so adding a file never touches a shared list.
function(tiptoe_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# Every first-party target builds with the strict warnings, and CI makes them errors
# (TIPTOE_WERROR).
set(TIPTOE_STRICT_WARNINGS -Wall -Wextra -Wshadow -Wconversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports overlapping copies inside its own std::string for `"literal" + string` once
  # optimised (a false positive, gone in g++ 13); where it fires depends on inlining, not on our code.
  list(APPEND TIPTOE_STRICT_WARNINGS -Wno-restrict)
endif()
function(tiptoe_strict_warnings target)
  target_compile_options(${target} PRIVATE ${TIPTOE_STRICT_WARNINGS})
  if(TIPTOE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tiptoe_library(NAME DIR [DEPS ...]): one static library from every .cpp under DIR.
# Each subsystem folder owns its sources, so adding a file never touches a shared list.
function(tiptoe_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# The runtime, the desktop front end and the app build with the strict warnings (and -Werror in
# CI, TIPTOE_WERROR). The game folders do not yet: they are being written.
set(TIPTOE_STRICT_WARNINGS -Wall -Wextra -Wshadow -Wconversion)
function(tiptoe_strict_warnings target)
  target_compile_options(${target} PRIVATE ${TIPTOE_STRICT_WARNINGS})
  if(TIPTOE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

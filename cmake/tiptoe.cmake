# tiptoe_library(NAME DIR [DEPS ...]): one static library from every .cpp under DIR.
# Each subsystem folder owns its sources, so adding a file never touches a shared list.
function(tiptoe_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# Components register themselves by name from static initialisers; link their libraries whole
# so the linker keeps registrations that no code calls directly.
function(tiptoe_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# quendra_library(<name> [RECURSE] [LINKS <target>...])
#
# Makes the sources of the current folder (with RECURSE: and of its sub-folders) a static library.
# LINKS names everything that the folder may use.
function(quendra_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "LINKS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC quendra_options ${ARG_LINKS})
endfunction()

# What all of our own code is compiled with.
add_library(quendra_options INTERFACE)
target_include_directories(quendra_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(quendra_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-missing-field-initializers -Werror>)
if(WIN32)
  target_compile_definitions(quendra_options INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()

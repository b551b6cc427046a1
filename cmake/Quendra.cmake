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
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC quendra_options ${ARG_LINKS})
  else()  # headers only, so far
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE quendra_options ${ARG_LINKS})
  endif()
endfunction()

# quendra_test(<name> [LINKS <target>...] [RESOURCE_LOCK <resource>...])
#
# Makes the sources of the current folder one GoogleTest program and registers it with CTest. In the
# cross build CTest starts it through scripts/winrun (CMAKE_CROSSCOMPILING_EMULATOR). The lock "keyboard"
# also makes the test run alone.
function(quendra_test name)
  cmake_parse_arguments(ARG "" "" "LINKS;RESOURCE_LOCK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE quendra_options GTest::gtest_main ${ARG_LINKS})
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  # All programs of a Wine prefix share one desktop, so any window that another test shows can take the
  # foreground and with it the keys: a test that types runs alone.
  if("keyboard" IN_LIST ARG_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# What all of our own code is compiled with.
add_library(quendra_options INTERFACE)
target_include_directories(quendra_options INTERFACE ${PROJECT_SOURCE_DIR})
# GCC 12 reports false overlaps in std::string's inlined copies at -O2 (-Wrestrict), so that one is off.
target_compile_options(quendra_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-missing-field-initializers -Wno-restrict -Werror>)
if(WIN32)
  target_compile_definitions(quendra_options INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()

# GoogleTest from Debian's source package (googletest), built with our own flags.
set(QUENDRA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUENDRA_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

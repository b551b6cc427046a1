# quendra_delay_load(<target> <library>...)
#
# Links the target against delay-load import libraries of the given system DLLs, so that Windows loads
# each DLL on the first call into it rather than at start-up: most programs never print, download or
# open a socket. The import library's own names are turned into a definition file and rebuilt by
# dlltool as a delay-load library; listed after the target's other libraries, it takes their imports.
find_program(QUENDRA_DLLTOOL NAMES i686-w64-mingw32-dlltool REQUIRED)
find_program(QUENDRA_NM NAMES i686-w64-mingw32-nm REQUIRED)

function(quendra_delay_load target)
  foreach(library IN LISTS ARGN)
    find_file(import_${library} lib${library}.a PATHS /usr/i686-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/delay/lib${library}_delay.a)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DNM=${QUENDRA_NM} -DDLLTOOL=${QUENDRA_DLLTOOL} -DIMPORT=${import_${library}}
              -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/cmake/make_delay_library.cmake
      DEPENDS ${import_${library}} ${PROJECT_SOURCE_DIR}/cmake/make_delay_library.cmake
      COMMENT "Delay-load library for ${library}")
    add_custom_target(${target}_delay_${library} DEPENDS ${output})
    add_dependencies(${target} ${target}_delay_${library})
    target_link_libraries(${target} PRIVATE ${output})
  endforeach()
endfunction()

# Third-party code for the Windows programs, from Debian's source packages, which scripts/fetch-sources
# unpacks into build/third_party (shared by the presets). Each is built once into this build folder with
# its own flags, never with our warnings.
#
#   scintilla     the editing control (src/ and win32/, without its DllMain), for SciLexer.dll
#   jpeg-static   libjpeg-turbo, static, without SIMD and TurboJPEG
#   png_static    libpng, static, on zlib
#   zlib          zlib for MinGW-w64, from the package libz-mingw-w64-dev

set(QUENDRA_THIRD_PARTY_DIR ${PROJECT_SOURCE_DIR}/build/third_party
    CACHE PATH "Unpacked third-party source packages (scripts/fetch-sources)")
set(QUENDRA_MINGW_SYSROOT /usr/i686-w64-mingw32 CACHE PATH "Libraries and headers of MinGW-w64 i686")

set(scintilla_dir ${QUENDRA_THIRD_PARTY_DIR}/scite/scintilla)
set(jpeg_dir ${QUENDRA_THIRD_PARTY_DIR}/libjpeg-turbo)
set(png_dir ${QUENDRA_THIRD_PARTY_DIR}/libpng1.6)
set(zlib_library ${QUENDRA_MINGW_SYSROOT}/lib/libz.a)

set(missing "")
foreach(source ${scintilla_dir}/src/Editor.cxx ${jpeg_dir}/jpeglib.h ${png_dir}/png.h)
  if(NOT EXISTS ${source})
    list(APPEND missing ${source})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "Third-party sources are missing:\n  ${missing}\nRun scripts/fetch-sources, then configure again.")
endif()
if(NOT EXISTS ${zlib_library})
  message(FATAL_ERROR "zlib for MinGW-w64 is missing (${zlib_library}): install the package libz-mingw-w64-dev.")
endif()

# The editing control. Its own ScintillaDLL.cxx is left out: SciLexer.dll brings its own DllMain.
file(GLOB scintilla_sources ${scintilla_dir}/src/*.cxx ${scintilla_dir}/win32/*.cxx)
list(FILTER scintilla_sources EXCLUDE REGEX "/ScintillaDLL\\.cxx$")
add_library(scintilla STATIC EXCLUDE_FROM_ALL ${scintilla_sources})
set_target_properties(scintilla PROPERTIES CXX_STANDARD 17)
target_include_directories(scintilla SYSTEM PUBLIC ${scintilla_dir}/include)
target_include_directories(scintilla PRIVATE ${scintilla_dir}/src ${scintilla_dir}/win32)
target_compile_definitions(scintilla PRIVATE DISABLE_D2D NDEBUG)
target_compile_options(scintilla PRIVATE -w)
target_link_libraries(scintilla PUBLIC gdi32 user32 imm32 ole32 uuid oleaut32 msimg32)

# libjpeg-turbo and libpng are CMake projects of their own; they build apart, so that their options and
# tests stay out of ours, and are used through imported targets.
include(ExternalProject)
set(third_party_build ${PROJECT_BINARY_DIR}/third_party)
set(common_arguments
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

set(jpeg_build ${third_party_build}/libjpeg-turbo)
ExternalProject_Add(jpeg_external
  SOURCE_DIR ${jpeg_dir}
  BINARY_DIR ${jpeg_build}
  CMAKE_ARGS ${common_arguments}
    -DCMAKE_INSTALL_PREFIX=${third_party_build}/unused
    -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  BUILD_BYPRODUCTS ${jpeg_build}/libjpeg.a
  INSTALL_COMMAND ""
  LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)
file(MAKE_DIRECTORY ${jpeg_build})
add_library(jpeg-static STATIC IMPORTED GLOBAL)
set_target_properties(jpeg-static PROPERTIES
  IMPORTED_LOCATION ${jpeg_build}/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES "${jpeg_dir};${jpeg_build}")
add_dependencies(jpeg-static jpeg_external)

add_library(zlib STATIC IMPORTED GLOBAL)
set_target_properties(zlib PROPERTIES IMPORTED_LOCATION ${zlib_library})

set(png_build ${third_party_build}/libpng)
ExternalProject_Add(png_external
  SOURCE_DIR ${png_dir}
  BINARY_DIR ${png_build}
  CMAKE_ARGS ${common_arguments}
    -DCMAKE_INSTALL_PREFIX=${third_party_build}/unused
    -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    -DZLIB_LIBRARY=${zlib_library} -DZLIB_INCLUDE_DIR=${QUENDRA_MINGW_SYSROOT}/include
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target png_static
  BUILD_BYPRODUCTS ${png_build}/libpng16.a
  INSTALL_COMMAND ""
  LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)
file(MAKE_DIRECTORY ${png_build})
add_library(png_static STATIC IMPORTED GLOBAL)
set_target_properties(png_static PROPERTIES
  IMPORTED_LOCATION ${png_build}/libpng16.a
  INTERFACE_INCLUDE_DIRECTORIES "${png_dir};${png_build}"
  INTERFACE_LINK_LIBRARIES zlib)
add_dependencies(png_static png_external)

// The pictures behind the Create kinds "hpic", "hsizedpic" and "hmetafile": files through the
// system's picture object, PNG files through the PNG decoder, the run time's special sources, bitmap
// resources and metafiles. Every bitmap returned belongs to the caller, also those of the special
// sources, which are copies.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace quendra::runtime {

// Source -1: a picture file; 0: a special source or a resource of the program; any other value: the
// module instance whose bitmap resource of that name is loaded.
HBITMAP load_picture(std::intptr_t source, std::string_view name);

HBITMAP load_ole_picture(std::string_view file);
HBITMAP load_png_picture(std::string_view file);
// "&membmp", "&scrbmp", "&dskbmp", "&oglbmp", "&clpbmp", or a bitmap resource of the program.
HBITMAP load_special_picture(std::string_view name);
// A ".wmf" (placeable) or ".emf" file as an enhanced metafile; 0 otherwise.
HENHMETAFILE load_metafile(std::string_view file);

// The PNG blend over white of one colour channel: never 0, so that a picture's black stays apart
// from the transparent colour 0 that programs test for.
constexpr std::uint8_t blend_over_white(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 0) return 255;
  return static_cast<std::uint8_t>(((channel * alpha + 255 * (255 - alpha)) >> 8) + 1);
}

}  // namespace quendra::runtime

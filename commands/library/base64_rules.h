// Base64 with the alphabet of RFC 4648 and "=" padding, without line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendra {

std::string Base64Encode(std::string_view bytes);

// The bytes of a Base64 text. Line breaks, tabs and blanks are skipped and missing padding is added;
// any other character outside the alphabet, or "=" before the end, gives nothing.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace quendra

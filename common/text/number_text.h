// Numbers as text, the same in both programs. Nothing here reads a setting: the caller passes the
// number of decimals and the field width it has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendra {

// The value with `decimals` digits behind the point, rounded; "-" for a negative value (also when it
// rounds to zero). No point at all for 0 decimals, and the empty text for infinity and NaN.
std::string FixedPointText(double value, int decimals);

// The decimal text of an integer, "-" in front when it is negative.
std::string IntegerText(std::int32_t value);

// The text with blanks in front up to `width` characters; a longer text is not cut.
std::string PadLeft(std::string text, int width);

// Truncates toward zero to a 64-bit integer and keeps its low 32 bits; 0 for NaN and for a magnitude
// beyond the 64-bit range.
std::int32_t TruncToInt(double value);

}  // namespace quendra

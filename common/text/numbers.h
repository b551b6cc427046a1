// Numbers to text and back, as the language writes and reads them. Stateless: the caller passes the
// options (decimals, field width) in force.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendra {

// The rare part of TruncToInt, out of line.
int32_t TruncToIntWide(double value);

// Truncates toward zero to 64 bits and keeps the low 32; NaN and magnitudes beyond 2^63 - 1 give 0.
[[gnu::always_inline]] inline int32_t TruncToInt(double value) {
  // Most values fit in 32 bits, where one instruction converts them (a 64-bit conversion is a library
  // call on 32-bit x86).
  if (value < 2147483648.0 && value > -2147483649.0) [[likely]]
    return static_cast<int32_t>(value);
  return TruncToIntWide(value);
}

// Right-aligns `text` in a field of `width` characters; a longer text is not cut, width 0 pads nothing.
std::string PadLeft(std::string text, int width);

// Decimal integer, right-aligned in `width`.
std::string FormatInteger(int64_t value, int width = 0);

// Fixed notation with `decimals` digits behind the point (rounded half away from zero, as the
// printf family does on the exact binary value), right-aligned in `width`.
std::string FormatFixed(double value, int decimals, int width = 0);

// Leading blanks, an optional sign, then decimal digits or a hexadecimal number after "$", "x", "X" or
// "0x". Stops at the first bad character; `whole` tells whether the trimmed text was all number.
struct IntegerParse {
  int32_t value = 0;
  bool whole = false;
  bool any = false;  // at least one digit was read
};
IntegerParse ParseInteger(std::string_view text);

// The integer value of the trimmed text, or what was read before the first bad character.
int32_t TextToInt(std::string_view text);

// A decimal number with optional sign, point and exponent; 0 when the text does not begin with one.
// A text that is only partly a number gives the value of its leading number.
double ParseFloatOrZero(std::string_view text);

// Reads a decimal number from the whole of `text` (no sign, as an operand of the language is written):
// digits, an optional point and an optional exponent. False when the text is not such a number.
bool ParseDecimalLiteral(std::string_view text, double& value);

}  // namespace quendra

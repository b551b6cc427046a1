#include "common/text/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace quendra {

std::string FixedPointText(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  if (decimals < 0) decimals = 0;
  // 309 digits before the point at most, then the point and the decimals.
  std::vector<char> buffer(330 + static_cast<std::size_t>(decimals));
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  return std::string(buffer.data(), result.ptr);
}

std::string IntegerText(std::int32_t value) {
  std::array<char, 16> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) text.insert(0, width - text.size(), ' ');
  return text;
}

std::int32_t TruncToInt(double value) {
  // 2^63 is the first double beyond the 64-bit range; NaN fails both comparisons.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(value > -kLimit && value < kLimit)) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

}  // namespace quendra

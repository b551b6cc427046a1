#include "common/text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "common/text/strings.h"

namespace quendra {

std::string PadLeft(std::string text, int width) {
  if (width > 0 && static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string FormatInteger(int64_t value, int width) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return PadLeft(std::string(buffer, end), width);
}

std::string FormatFixed(double value, int decimals, int width) {
  if (decimals < 0) decimals = 0;
  if (decimals > 60) decimals = 60;
  std::string text;
  if (std::isnan(value)) {
    text = "NAN";
  } else if (std::isinf(value)) {
    text = value > 0 ? "INF" : "-INF";
  } else {
    // The exact decimal expansion, rounded as printf's "%.*f" rounds it, without printf's cost.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    text.assign(buffer, written.ec == std::errc() ? written.ptr : buffer);
  }
  return PadLeft(std::move(text), width);
}

IntegerParse ParseInteger(std::string_view text) {
  IntegerParse result;
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
    base = 16;
    ++at;
  } else if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  // Only the low 32 bits are kept, as 32-bit arithmetic does: wrapping arithmetic gives them.
  uint32_t value = 0;
  const size_t first = at;
  if (base == 10) {
    for (; at < text.size(); ++at) {
      const auto digit = static_cast<uint32_t>(static_cast<unsigned char>(text[at]) - '0');
      if (digit > 9) break;
      value = value * 10 + digit;
    }
  } else {
    for (; at < text.size(); ++at) {
      const char c = text[at];
      uint32_t digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<uint32_t>(c - 'A' + 10);
      } else {
        break;
      }
      value = value * 16 + digit;
    }
  }
  result.any = at > first;
  while (at < text.size() && text[at] == ' ') ++at;
  result.whole = result.any && at == text.size();
  result.value = static_cast<int32_t>(negative ? 0u - value : value);
  return result;
}

int32_t TruncToIntWide(double value) {
  // 2^63 itself does not fit; NaN fails every comparison and lands here too.
  if (!(value < 9223372036854775808.0 && value > -9223372036854775808.0)) return 0;
  const auto wide = static_cast<int64_t>(value);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

int32_t TextToInt(std::string_view text) { return ParseInteger(Trim(text)).value; }

double ParseFloatOrZero(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  return error == std::errc() ? value : 0.0;
}

bool ParseDecimalLiteral(std::string_view text, double& value) {
  value = 0;
  if (text.empty()) return false;
  const char first = text.front();
  if (!(first >= '0' && first <= '9') && first != '.') return false;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) return end == text.data() + text.size();
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace quendra

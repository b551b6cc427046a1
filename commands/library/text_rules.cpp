#include "commands/library/text_rules.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "common/text/numbers.h"
#include "common/text/strings.h"

namespace quendra {

namespace {

constexpr int32_t kNoField = 2147483647;

size_t Index(int position) { return static_cast<size_t>(position - 1); }

}  // namespace

// --- Fields ---------------------------------------------------------------------------------------

int CountOccurrences(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  int count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string_view ExtractField(std::string_view text, std::string_view separator, int n) {
  if (n < 1) n = 1;
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    const size_t found = separator.empty() ? std::string_view::npos : text.find(separator, start);
    if (found == std::string_view::npos) return {};
    start = found + separator.size();
  }
  const size_t end = separator.empty() ? std::string_view::npos : text.find(separator, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

int32_t FieldStartPos(std::string_view text, std::string_view separator, int n) {
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    const size_t found = separator.empty() ? std::string_view::npos : text.find(separator, start);
    if (found == std::string_view::npos) return kNoField;
    start = found + separator.size();
  }
  return static_cast<int32_t>(start + 1);
}

std::string_view SubstringField(std::string_view text, int n, std::string_view separator) {
  if (n > 0) return ExtractField(text, separator, n);
  const int64_t fields = int64_t{CountOccurrences(text, separator)} + 1;
  if (-int64_t{n} > fields) return {};
  return ExtractField(text, separator, static_cast<int>(fields + 1 + n));
}

std::string_view SubstringChar(std::string_view text, int n) {
  const int64_t length = static_cast<int64_t>(text.size());
  const int64_t wanted = n;
  if (wanted > length || -wanted > length) return {};
  return text.substr(n > 0 ? static_cast<size_t>(n - 1) : static_cast<size_t>(length + n), 1);
}

std::string DeleteChars(std::string_view text, int from, int count) {
  std::string result(text);
  if (count < 1 || Index(from) >= text.size()) return result;
  result.erase(Index(from), static_cast<size_t>(count));
  return result;
}

std::string DeleteFields(std::string_view text, int n, int count, std::string_view separator) {
  const int32_t start = FieldStartPos(text, separator, n);
  if (start == kNoField || count < 1) return std::string(text);
  const int64_t next_field = int64_t{n} + count;
  const int32_t next = next_field > kNoField ? kNoField : FieldStartPos(text, separator, int(next_field));
  std::string result(text);
  if (next != kNoField) {
    result.erase(Index(start), static_cast<size_t>(next - start));
  } else {
    const int64_t from = std::max<int64_t>(int64_t{start} - int64_t(separator.size()), 1);
    result.erase(static_cast<size_t>(from - 1));
  }
  return result;
}

std::string InsertAt(std::string_view insert, std::string_view text, int pos) {
  std::string result(text);
  result.insert(std::min(Index(pos), result.size()), insert);
  return result;
}

std::string InsertField(std::string_view insert, std::string_view text, int n, std::string_view separator) {
  std::string field(separator);
  field += insert;
  if (n == 1) return std::string(insert) + std::string(separator) + std::string(text);
  if (n < 1) return field + std::string(text);
  const int32_t start = FieldStartPos(text, separator, n);
  if (start == kNoField) return std::string(text) + field;
  std::string result(text);
  result.insert(Index(start) - separator.size(), field);
  return result;
}

std::vector<std::string> Explode(std::string_view text, std::string_view separator) {
  std::vector<std::string> elements;
  if (text.empty()) return elements;
  if (separator.empty()) {
    elements.reserve(text.size());
    for (const char c : text) elements.emplace_back(1, c);
    return elements;
  }
  elements.resize(static_cast<size_t>(CountOccurrences(text, separator)) + 1);
  size_t start = 0;
  size_t element = 0;
  for (size_t found = text.find(separator); found != std::string_view::npos;
       found = text.find(separator, start)) {
    elements[element++] = std::string(text.substr(start, found - start));
    start = found + separator.size();
  }
  elements[element] = std::string(text.substr(start));
  return elements;
}

std::string Repeat(std::string_view text, int count) {
  std::string result;
  if (count < 1 || text.empty()) return result;
  // The size must not wrap around in a 32-bit size_t.
  if (static_cast<size_t>(count) > result.max_size() / text.size()) throw std::length_error("text too long");
  result.reserve(text.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

std::string Scramble(std::string_view text, std::string_view key) {
  constexpr size_t kKeyLength = 32767;
  std::string result(text);
  if (key.size() != kKeyLength) return result;
  const size_t keyed = std::min(result.size(), kKeyLength);
  for (size_t i = 0; i < keyed; ++i) {
    // Character i + 1 takes key character 32768 - (i + 1), that is index 32766 - i.
    const auto c = static_cast<unsigned char>(result[i]);
    const auto k = static_cast<unsigned char>(key[kKeyLength - 1 - i]);
    result[i] = static_cast<char>((c & 0x3F) | ((c ^ k) & 0xC0));
  }
  return result;
}

// --- Numbers in bases ------------------------------------------------------------------------------

BaseParse ParseIntBase(std::string_view text, int base) {
  BaseParse result;
  uint32_t value = 0;
  bool negative = false;
  bool decimal_digit = false;
  for (const char raw : text) {
    const char c = UpperAsciiChar(raw);
    if (c == ' ') {
      if (!decimal_digit) continue;
      result.error = true;
      break;
    }
    if (c == '-') {
      if (decimal_digit) break;
      negative = true;
      continue;
    }
    if (c >= '0' && c <= '9') {
      if (c - '0' >= base) {
        result.error = true;
        break;
      }
      value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(c - '0');
      decimal_digit = true;
      continue;
    }
    if (c >= 'A' && c < 'A' + base - 10) {
      value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(c - 'A' + 10);
      continue;
    }
    result.error = true;
    break;
  }
  result.value = static_cast<int32_t>(negative ? 0u - value : value);
  return result;
}

std::string FormatIntBase(uint32_t value, int base, int width, bool zeros) {
  base = std::clamp(base, 2, 36);
  width = std::clamp(width, 1, 255);
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text(static_cast<size_t>(width), '0');
  for (int at = width - 1; at >= 0; --at) {
    text[static_cast<size_t>(at)] = kDigits[value % static_cast<uint32_t>(base)];
    value /= static_cast<uint32_t>(base);
  }
  if (value != 0) return std::string(static_cast<size_t>(width), '*');
  if (!zeros) {
    for (size_t at = 0; at + 1 < text.size() && text[at] == '0'; ++at) text[at] = ' ';
  }
  return text;
}

std::string FormatUnsigned(uint32_t value, int base) {
  return std::string(Trim(FormatIntBase(value, base, 32, false)));
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the leading decimal integer (sign and digits), 0 when there is none.
size_t IntegerPrefix(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const size_t digits = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at == digits ? 0 : at;
}

// The length of the leading decimal floating-point number, 0 when there is none.
size_t FloatPrefix(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    size_t after = at + 1;
    size_t fraction = 0;
    while (after < text.size() && IsDigit(text[after])) ++after, ++fraction;
    if (digits + fraction > 0) at = after, digits += fraction;
  }
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t after = at + 1;
    if (after < text.size() && (text[after] == '+' || text[after] == '-')) ++after;
    const size_t exponent = after;
    while (after < text.size() && IsDigit(text[after])) ++after;
    if (after > exponent) at = after;
  }
  return at;
}

int32_t ReadInteger(std::string_view text) {
  uint32_t value = 0;
  bool negative = false;
  for (const char c : text) {
    if (c == '-') negative = true;
    if (IsDigit(c)) value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

double ReadFloat(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    const bool negative = !text.empty() && text.front() == '-';
    // Too large or too small: the exponent's sign tells which.
    const size_t e = text.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) value = -value;
  }
  return value;
}

}  // namespace

ValResult Val(std::string_view text) {
  ValResult result;
  const std::string_view trimmed = Trim(text);
  result.text = std::string(trimmed);
  if (trimmed.empty()) return result;
  const char first = trimmed.front();
  if (first == '$' || first == '&' || first == '%') {
    const int base = first == '$' ? 16 : first == '&' ? 8 : 2;
    result.integer = ParseIntBase(trimmed.substr(1), base).value;
    result.number = result.integer;
    result.text = FormatInteger(result.integer);
    return result;
  }
  const size_t integer_end = IntegerPrefix(trimmed);
  const size_t float_end = FloatPrefix(trimmed);
  result.integer = ReadInteger(trimmed.substr(0, integer_end));
  // A whole number of up to nine digits is its integer exactly; a minus zero keeps its sign.
  const bool sign = first == '+' || first == '-';
  if (float_end == integer_end && integer_end > 0 && integer_end - sign <= 9) {
    result.number = result.integer == 0 && first == '-' ? -0.0 : result.integer;
  } else {
    result.number = ReadFloat(trimmed.substr(0, float_end));
  }
  return result;
}

// --- Arithmetic ------------------------------------------------------------------------------------

double RoundTo(double x, int decimals) {
  if (x == 0 || !std::isfinite(x)) return x;
  // Beyond 10^308 the scale itself overflows; the value has no such places to round.
  if (decimals > 308) return x;
  if (decimals < -308) return 0;
  const double scale = std::pow(10.0, std::abs(decimals));  // exact up to 10^22
  double scaled = decimals >= 0 ? x * scale : x / scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return x;  // 2^52: no fraction
  scaled += x > 0 ? 0.5 : -0.5;
  const double whole = std::trunc(scaled);
  return decimals >= 0 ? whole / scale : whole * scale;
}

bool Nearly(double a, double b, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return TruncToInt(std::nearbyint(a * scale)) == TruncToInt(std::nearbyint(b * scale));
}

int32_t ComposeColor(int32_t r, int32_t g, int32_t b, bool true_color) {
  const int32_t top = true_color ? 255 : 31;
  const int64_t shift = true_color ? 256 : 32;
  const int64_t value =
      int64_t{std::min(r, top)} + shift * std::min(g, top) + shift * shift * std::min(b, top);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int32_t ColorChannel(int32_t color, int channel, bool true_color) {
  const auto bits = static_cast<uint32_t>(color);
  return true_color ? static_cast<int32_t>((bits >> (8 * channel)) & 0xFF)
                    : static_cast<int32_t>((bits >> (5 * channel)) & 0x1F);
}

uint32_t NextRandom(uint32_t state) { return state * 134775813u + 1u; }

int32_t RandomBelow(uint32_t state, int32_t n) {
  return static_cast<int32_t>((uint64_t{state} * static_cast<uint32_t>(n)) >> 32);
}

double SingleFromBits(int32_t bits) { return std::bit_cast<float>(bits); }

int32_t BitsOfSingle(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  float single;
  if (value > kMax) {
    single = std::numeric_limits<float>::infinity();
  } else if (value < -kMax) {
    single = -std::numeric_limits<float>::infinity();
  } else {
    single = static_cast<float>(value);
  }
  return std::bit_cast<int32_t>(single);
}

}  // namespace quendra

// Text to number: parse_double, the run time's only decimal parser, and string_val.
#include "common/text/numbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>

#include "editor/runtime/p_variant.h"
#include "editor/runtime/strings.h"

namespace quendra::runtime {
namespace {

constexpr int kKeptDigits = 20;
constexpr int kExponentLimit = 346;  // beyond it every double is 0 or infinity

bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Mantissa {
  double value = 0;
  int exponent = 0;  // decimal exponent of the digits not kept or behind the point
  bool any_digit = false;
};

// Digits with at most one point. Only the first 20 significant digits count; later digits before the
// point raise the exponent, later digits behind it are dropped.
const char* read_mantissa(const char* at, Mantissa& mantissa) {
  int kept = 0;
  bool behind_point = false;
  for (;; ++at) {
    if (*at == '.' && !behind_point) {
      behind_point = true;
      continue;
    }
    if (!is_digit(*at)) return at;
    mantissa.any_digit = true;
    const bool leading_zero = *at == '0' && kept == 0;
    if (leading_zero) {
      if (behind_point) --mantissa.exponent;
    } else if (kept < kKeptDigits) {
      mantissa.value = mantissa.value * 10 + (*at - '0');
      ++kept;
      if (behind_point) --mantissa.exponent;
    } else if (!behind_point) {
      ++mantissa.exponent;
    }
  }
}

// "e" or "E", a sign and digits; an "e" without digits is not taken.
const char* read_exponent(const char* at, int& exponent) {
  if (*at != 'e' && *at != 'E') return at;
  const char* digits = at + 1;
  const bool negative = *digits == '-';
  if (*digits == '-' || *digits == '+') ++digits;
  if (!is_digit(*digits)) return at;
  int value = 0;
  for (; is_digit(*digits); ++digits)
    if (value <= kExponentLimit) value = value * 10 + (*digits - '0');
  exponent = negative ? -value : value;
  return digits;
}

// One step per power of ten, each in extended precision and rounded to double, so that results are
// those that programs have always seen.
double scale(double value, int exponent) {
  const long double factor = exponent > 0 ? 10.0L : 0.1L;
  for (int step = std::abs(exponent); step > 0 && value != 0 && !std::isinf(value); --step)
    value = static_cast<double>(value * factor);
  return value;
}

int digit_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

std::int32_t based_number(std::string_view digits, int base) {
  bool negative = false;
  if (!digits.empty() && digits.front() == '-') {
    negative = true;
    digits.remove_prefix(1);
  }
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int digit = digit_value(c);
    if (digit >= base) break;
    value = value * base + digit;
  }
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

int base_of_prefix(char prefix) {
  switch (prefix) {
    case '$': return 16;
    case '&': return 8;
    case '%': return 2;
    default: return 0;
  }
}

}  // namespace

double parse_double(const char* text, const char** end) {
  const char* at = text;
  while (std::isspace(static_cast<unsigned char>(*at))) ++at;
  const bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  Mantissa mantissa;
  at = read_mantissa(at, mantissa);
  if (!mantissa.any_digit) {
    if (end) *end = text;
    return 0;
  }
  int exponent = 0;
  at = read_exponent(at, exponent);
  if (end) *end = at;
  double value = negative ? -mantissa.value : mantissa.value;
  if (value == 0) return value;
  value = scale(value, mantissa.exponent + exponent);
  if (value == 0 || std::isinf(value)) errno = ERANGE;
  return value;
}

p_variant string_val(const p_string& text) {
  p_variant result;
  if (text.empty()) return result.set_forms(VariantType::Float, 0, 0, p_string(), 0);
  const p_string trimmed = string_trim(text);
  std::int32_t integer = 0;
  double number = 0;
  p_string shown = trimmed;
  if (const int base = base_of_prefix(trimmed.byte(0)); base != 0) {
    integer = based_number(trimmed.view().substr(1), base);
    number = integer;
    shown = p_string::from_int(integer);
  } else {
    number = parse_double(trimmed.c_str());
    integer = TruncToInt(number);
  }
  // The reference is integer - 1, so that the value never reads as an object reference.
  return result.set_forms(VariantType::Float, integer, number, std::move(shown),
                          static_cast<Address>(static_cast<std::intptr_t>(integer) - 1));
}

}  // namespace quendra::runtime

// FORMAT$: a mask with one printf-style item, or a picture of digit places.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "commands/library/text_rules.h"

namespace quendra {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kLetters = "FEGMNBDUXPfegmnduxp";

// The item's flags, width and precision as written.
struct ItemParts {
  bool left = false;
  int width = 0;
  int precision = -1;
};

ItemParts PartsOf(std::string_view item) {
  ItemParts parts;
  size_t at = 1;
  if (item[at] == '-') parts.left = true, ++at;
  while (IsDigit(item[at])) parts.width = std::min(parts.width * 10 + (item[at++] - '0'), 1000);
  if (item[at] == '.') {
    parts.precision = 0;
    ++at;
    while (IsDigit(item[at])) parts.precision = std::min(parts.precision * 10 + (item[at++] - '0'), 300);
  }
  return parts;
}

std::string Printf(const char* format, auto... values) {
  char buffer[1500];
  const int length = std::snprintf(buffer, sizeof buffer, format, values...);
  return std::string(buffer, static_cast<size_t>(std::clamp(length, 0, int(sizeof buffer) - 1)));
}

std::string Pad(std::string text, const ItemParts& parts) {
  if (static_cast<int>(text.size()) >= parts.width) return text;
  const size_t fill = static_cast<size_t>(parts.width) - text.size();
  return parts.left ? text + std::string(fill, ' ') : std::string(fill, ' ') + text;
}

// Digits of a fixed-point text ("-1234.50") with the locale's characters and, when asked, thousands
// separators in the integer part.
std::string Localise(std::string text, const NumberLocale& locale, bool group) {
  const size_t point = text.find('.');
  if (point != std::string::npos) text[point] = locale.decimal;
  if (!group) return text;
  const size_t digits_begin = text.find_first_of("0123456789");
  if (digits_begin == std::string::npos) return text;
  size_t digits_end = text.find_first_not_of("0123456789", digits_begin);
  if (digits_end == std::string::npos) digits_end = text.size();
  for (size_t at = digits_end; at > digits_begin + 3; at -= 3) text.insert(at - 3, 1, locale.thousands);
  return text;
}

std::string FormatNumberItem(char letter, char written, const ItemParts& parts, int32_t integer,
                             double number, const NumberLocale& locale) {
  const int precision = parts.precision;
  switch (letter) {
    case 'D': return Pad(Printf("%.*d", std::max(precision, 1), integer), parts);
    case 'U': return Pad(Printf("%.*u", std::max(precision, 1), static_cast<uint32_t>(integer)), parts);
    case 'X': return Pad(Printf("%.*X", std::max(precision, 1), static_cast<uint32_t>(integer)), parts);
    case 'P': return Pad(Printf("%08X", static_cast<uint32_t>(integer)), parts);
    case 'E':
      return Pad(Localise(Printf(written == 'e' ? "%.*e" : "%.*E", precision < 0 ? 6 : precision, number),
                          locale, false),
                 parts);
    case 'F':
      return Pad(Localise(Printf("%.*f", precision < 0 ? 2 : precision, number), locale, false), parts);
    case 'G':
      return Pad(Localise(Printf(written == 'g' ? "%.*g" : "%.*G",
                                 precision < 0 ? 15 : std::max(precision, 1), number),
                          locale, false),
                 parts);
    case 'N':
      return Pad(Localise(Printf("%.*f", precision < 0 ? 2 : precision, number), locale, true), parts);
    case 'M': {
      const std::string amount =
          Localise(Printf("%.*f", precision < 0 ? 2 : precision, number), locale, true);
      return Pad(locale.currency_first ? locale.currency + " " + amount : amount + " " + locale.currency,
                 parts);
    }
    default: return {};
  }
}

// Literal text of the mask: "%%" stands for one "%", any other "%" is a second item.
bool CopyLiteral(std::string_view text, std::string& out) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      out += text[at];
      continue;
    }
    if (at + 1 >= text.size() || text[at + 1] != '%') return false;
    out += '%';
    ++at;
  }
  return true;
}

}  // namespace

std::optional<FormatItem> FindFormatItem(std::string_view mask) {
  for (size_t start = mask.find('%'); start != std::string_view::npos; start = mask.find('%', start + 1)) {
    size_t at = start + 1;
    if (at < mask.size() && mask[at] == '-') ++at;
    while (at < mask.size() && IsDigit(mask[at])) ++at;
    if (at < mask.size() && mask[at] == '.') ++at;
    while (at < mask.size() && IsDigit(mask[at])) ++at;
    if (at < mask.size() && kLetters.find(mask[at]) != std::string_view::npos) {
      const char letter = mask[at] >= 'a' ? static_cast<char>(mask[at] - 'a' + 'A') : mask[at];
      return FormatItem{start, at + 1 - start, letter};
    }
  }
  return std::nullopt;
}

std::optional<std::string> FormatWithItem(std::string_view mask, const FormatItem& item, int32_t integer,
                                          double number, const NumberLocale& locale) {
  if (item.letter == 'B') return std::nullopt;
  std::string result;
  if (!CopyLiteral(mask.substr(0, item.position), result)) return std::nullopt;
  const std::string_view written = mask.substr(item.position, item.length);
  result += FormatNumberItem(item.letter, written.back(), PartsOf(written), integer, number, locale);
  if (!CopyLiteral(mask.substr(item.position + item.length), result)) return std::nullopt;
  return result;
}

namespace {

// One section of a picture, taken apart.
struct Picture {
  std::string before, after;  // literal text around the digit places
  int integer_zeros = 0;      // integer places that always show a digit
  int fraction_zeros = 0;
  int fraction_places = 0;
  bool has_digits = false;
  bool thousands = false;
  bool exponent = false;
  bool exponent_plus = false;  // "E+" shows a plus sign; "E-" only the minus
  char exponent_letter = 'E';
  int exponent_digits = 0;
};

Picture ParsePicture(std::string_view section) {
  Picture picture;
  bool in_fraction = false;
  bool seen_zero = false;
  for (size_t at = 0; at < section.size(); ++at) {
    const char c = section[at];
    std::string& literal = picture.has_digits ? picture.after : picture.before;
    if (c == '"' || c == '\'') {
      const size_t end = section.find(c, at + 1);
      literal += section.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
      if (end == std::string_view::npos) break;
      at = end;
    } else if (c == '0' || c == '#') {
      picture.has_digits = true;
      if (in_fraction) {
        ++picture.fraction_places;
        if (c == '0') picture.fraction_zeros = picture.fraction_places;
      } else if (c == '0' || seen_zero) {
        seen_zero = true;
        ++picture.integer_zeros;
      }
    } else if (c == '.' && !in_fraction && !picture.exponent) {
      picture.has_digits = true;
      in_fraction = true;
    } else if (c == ',' && !in_fraction) {
      picture.thousands = true;
    } else if ((c == 'E' || c == 'e') && picture.has_digits && at + 1 < section.size() &&
               (section[at + 1] == '+' || section[at + 1] == '-')) {
      picture.exponent = true;
      picture.exponent_letter = c;
      picture.exponent_plus = section[at + 1] == '+';
      at += 2;
      while (at < section.size() && section[at] == '0') ++picture.exponent_digits, ++at;
      --at;
    } else {
      literal += c;
    }
  }
  return picture;
}

std::vector<std::string_view> SplitSections(std::string_view mask) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t at = 0; at < mask.size(); ++at) {
    const char c = mask[at];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(mask.substr(start, at - start));
      start = at + 1;
    }
  }
  sections.push_back(mask.substr(start));
  return sections;
}

// The digits of a non-negative value by the picture, without sign.
std::string Digits(double value, const Picture& picture, const NumberLocale& locale) {
  int exponent = 0;
  if (picture.exponent && value != 0) {
    exponent = static_cast<int>(std::floor(std::log10(value))) - std::max(picture.integer_zeros, 1) + 1;
    value /= std::pow(10.0, exponent);
  }
  // Halves away from zero, as ROUND does.
  std::string text = Printf("%.*f", picture.fraction_places, RoundTo(value, picture.fraction_places));
  const size_t places = std::min(text.find('.'), text.size());
  if (picture.exponent && value != 0 && places > static_cast<size_t>(std::max(picture.integer_zeros, 1))) {
    // Rounding carried into a new digit (9.99 becoming 10.0): one more step of the exponent.
    value /= 10;
    ++exponent;
    text = Printf("%.*f", picture.fraction_places, RoundTo(value, picture.fraction_places));
  }
  const size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  while (static_cast<int>(fraction.size()) > picture.fraction_zeros && !fraction.empty() &&
         fraction.back() == '0') {
    fraction.pop_back();
  }
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (static_cast<int>(whole.size()) < picture.integer_zeros) {
    whole.insert(0, static_cast<size_t>(picture.integer_zeros) - whole.size(), '0');
  }
  std::string result = Localise(whole, locale, picture.thousands);
  if (!fraction.empty()) result += locale.decimal + fraction;
  if (picture.exponent) {
    result += picture.exponent_letter;
    if (exponent < 0 || picture.exponent_plus) result += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < picture.exponent_digits) {
      digits.insert(0, static_cast<size_t>(picture.exponent_digits) - digits.size(), '0');
    }
    result += digits;
  }
  return result;
}

}  // namespace

std::string FormatPicture(std::string_view mask, double value, const NumberLocale& locale) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
  if (mask.empty()) return Localise(Printf("%.15g", value), locale, false);
  const auto sections = SplitSections(mask);
  std::string_view section = sections[0];
  bool sign = value < 0;
  if (value < 0 && sections.size() > 1 && !sections[1].empty()) section = sections[1], sign = false;
  if (value == 0 && sections.size() > 2 && !sections[2].empty()) section = sections[2];
  const Picture picture = ParsePicture(section);
  if (!picture.has_digits) return picture.before + picture.after;
  const std::string digits = Digits(std::fabs(value), picture, locale);
  // A value that rounds to zero shows no minus sign.
  const bool shows_sign = sign && digits.find_first_of("123456789") != std::string::npos;
  return picture.before + (shows_sign ? "-" : "") + digits + picture.after;
}

}  // namespace quendra

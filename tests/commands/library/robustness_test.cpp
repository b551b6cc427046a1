// Random masks, texts and numbers: the text rules give some answer for every input and never read or
// write outside their buffers (the native build runs this under the sanitizers).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "commands/library/base64_rules.h"
#include "commands/library/text_rules.h"

namespace quendra {
namespace {

std::string RandomText(std::mt19937& random, std::string_view alphabet, size_t longest) {
  std::string text(random() % (longest + 1), ' ');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

double RandomNumber(std::mt19937& random) {
  static const double kSpecial[] = {0.0,
                                    -0.0,
                                    0.5,
                                    -2.5,
                                    9.999,
                                    1e-320,
                                    1e308,
                                    -1e308,
                                    std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN(),
                                    2147483648.0};
  if (random() % 3 == 0) return kSpecial[random() % std::size(kSpecial)];
  return std::ldexp(static_cast<double>(static_cast<int32_t>(random())),
                    static_cast<int>(random() % 200) - 100);
}

TEST(Robustness, FormatMasks) {
  std::mt19937 random(11);
  const NumberLocale locale;
  for (int i = 0; i < 20000; ++i) {
    const std::string mask = RandomText(random, "0#.,E+-e;\"'%dxfgnmbpu59 ", 24);
    const double number = RandomNumber(random);
    if (const auto item = FindFormatItem(mask)) {
      FormatWithItem(mask, *item, static_cast<int32_t>(random()), number, locale);
    } else {
      FormatPicture(mask, number, locale);
    }
  }
  // Long runs of places and wide items.
  FormatPicture(std::string(3000, '0') + "." + std::string(3000, '#'), 1e308, locale);
  FormatWithItem("%999.299f", *FindFormatItem("%999.299f"), 0, -1e308, locale);
  FormatWithItem("%99999999999d", *FindFormatItem("%99999999999d"), -1, 0, locale);
}

TEST(Robustness, ParsersAndFields) {
  std::mt19937 random(12);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomText(random, "0123456789abcdefzAFZ$&%+-.eE |,\r\n\t=\x80\xff", 20);
    const std::string separator = RandomText(random, "|,a", 3);
    const int n = static_cast<int>(random() % 11) - 5;
    Val(text);
    ParseIntBase(text, 2 + static_cast<int>(random() % 35));
    Base64Decode(text);
    Explode(text, separator);
    if (n != 0) SubstringField(text, n, separator), SubstringChar(text, n);
    DeleteFields(text, n < 1 ? 1 : n, static_cast<int>(random() % 5), separator);
    InsertField("X", text, n, separator);
    RoundTo(RandomNumber(random), static_cast<int>(random() % 700) - 350);
    Nearly(RandomNumber(random), RandomNumber(random), static_cast<int>(random() % 700) - 350);
  }
}

}  // namespace
}  // namespace quendra

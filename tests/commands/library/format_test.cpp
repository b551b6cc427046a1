#include <gtest/gtest.h>

#include "commands/library/text_rules.h"

namespace quendra {
namespace {

std::optional<std::string> Format(std::string_view mask, int32_t integer, double number) {
  const auto item = FindFormatItem(mask);
  if (!item) return FormatPicture(mask, number, NumberLocale{});
  return FormatWithItem(mask, *item, integer, number, NumberLocale{});
}

TEST(FormatItem, FindsTheFirstItem) {
  const auto item = FindFormatItem("x %% %-8.3f y");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->position, 5u);
  EXPECT_EQ(item->length, 6u);
  EXPECT_EQ(item->letter, 'F');
  EXPECT_FALSE(FindFormatItem("100 %"));
  EXPECT_FALSE(FindFormatItem("%q"));
  EXPECT_EQ(FindFormatItem("%5d")->letter, 'D');
}

TEST(FormatItem, Conversions) {
  struct Case {
    const char* mask;
    int32_t integer;
    double number;
    const char* expected;
  };
  for (const Case& c : {
           Case{"%d", -42, 0, "-42"},
           Case{"[%5d]", 42, 0, "[   42]"},
           Case{"[%-5d]", 42, 0, "[42   ]"},
           Case{"%.4d", 7, 0, "0007"},
           Case{"%u", -1, 0, "4294967295"},
           Case{"%x", 255, 0, "FF"},
           Case{"%p", 255, 0, "000000FF"},
           Case{"%.2f", 0, 3.14159, "3,14"},
           Case{"%f", 0, 2.5, "2,50"},
           Case{"%.3e", 0, 12345.678, "1,235e+04"},
           Case{"%g", 0, 0.5, "0,5"},
           Case{"%n", 0, 1234567.891, "1.234.567,89"},
           Case{"%.0n", 0, -1234, "-1.234"},
           Case{"%m", 0, 12.5, "12,50 \x80"},
           Case{"Summe: %d Stück, 100%%", 3, 0, "Summe: 3 Stück, 100%"},
       }) {
    const auto text = Format(c.mask, c.integer, c.number);
    ASSERT_TRUE(text) << c.mask;
    EXPECT_EQ(*text, c.expected) << c.mask;
  }
}

TEST(FormatItem, RejectedMasks) {
  EXPECT_FALSE(Format("%B", 1, 1));
  EXPECT_EQ(Format("%b", 1, 1), "%b");  // no item: a picture without digit places
  EXPECT_FALSE(Format("%d and %d", 1, 1));
  EXPECT_FALSE(Format("%d 50%", 1, 1));
}

TEST(FormatPicture, DigitPlacesAndSections) {
  struct Case {
    const char* mask;
    double number;
    const char* expected;
  };
  for (const Case& c : {
           Case{"0.00", 3.14159, "3,14"},
           Case{"#.##", 0.5, ",5"},
           Case{"0.##", 2.5, "2,5"},
           Case{"#,##0.00", 1234567.891, "1.234.567,89"},
           Case{"000", 7, "007"},
           Case{"0", -2.5, "-3"},
           Case{"0.0", -0.01, "0,0"},
           Case{"0.00;(0.00)", -1.5, "(1,50)"},
           Case{"0;-0;\"null\"", 0, "null"},
           Case{"\"EUR \"0.00", 2, "EUR 2,00"},
           Case{"0.00E+00", 12345, "1,23E+04"},
           Case{"0.0E-0", 0.00126, "1,3E-3"},
           Case{"0.00E+00", 9.999, "1,00E+01"},
           Case{"abc", 5, "abc"},
           Case{"", 2.5, "2,5"},
       }) {
    EXPECT_EQ(FormatPicture(c.mask, c.number, NumberLocale{}), c.expected) << c.mask;
  }
}

}  // namespace
}  // namespace quendra

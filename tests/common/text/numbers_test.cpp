#include "common/text/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/text/error_texts.h"
#include "common/text/strings.h"

namespace quendra {
namespace {

TEST(TruncToInt, TruncatesTowardZeroAndKeepsTheLow32Bits) {
  EXPECT_EQ(TruncToInt(-2.7), -2);
  EXPECT_EQ(TruncToInt(2.7), 2);
  EXPECT_EQ(TruncToInt(1e19), 0);
  EXPECT_EQ(TruncToInt(4294967301.0), 5);
  EXPECT_EQ(TruncToInt(2147483648.0), -2147483647 - 1);
  EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(TruncToInt(-std::numeric_limits<double>::infinity()), 0);
}

TEST(Formatting, PadsToTheFieldWidthWithoutCutting) {
  EXPECT_EQ(FormatFixed(2, 6), "2.000000");
  EXPECT_EQ(FormatFixed(3.14159, 2, 5), " 3.14");
  EXPECT_EQ(FormatFixed(-0.5, 0), "-0");
  EXPECT_EQ(FormatInteger(-42, 6), "   -42");
  EXPECT_EQ(FormatInteger(123456, 3), "123456");
}

// Fixed notation shows the exact binary value, rounded half to even where it lies exactly halfway.
TEST(Formatting, RoundsTheExactValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {{0.125, 2, "0.12"},
                        {0.375, 2, "0.38"},
                        {2.5, 0, "2"},
                        {-1.5, 0, "-2"},
                        {0.1, 20, "0.10000000000000000555"},
                        {1e22, 1, "10000000000000000000000.0"},
                        {5e-324, 3, "0.000"},
                        {1.005, 2, "1.00"},
                        {-0.0, 2, "-0.00"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(FormatFixed(1e308, 60).size(), 309u + 61u);
}

TEST(ParseInteger, ReadsDecimalAndHexadecimalPrefixes) {
  struct Case {
    const char* text;
    int32_t value;
    bool whole;
  };
  const Case cases[] = {{"  42", 42, true}, {"-7", -7, true},    {"$ff", 255, true}, {"0x10", 16, true},
                        {"x1F", 31, true},  {"12ab", 12, false}, {"abc", 0, false},  {"3.5", 3, false}};
  for (const Case& c : cases) {
    const IntegerParse parse = ParseInteger(c.text);
    EXPECT_EQ(parse.value, c.value) << c.text;
    EXPECT_EQ(parse.whole, c.whole) << c.text;
  }
}

TEST(ParseDecimalLiteral, AcceptsOnlyWholeUnsignedNumbers) {
  double value = 0;
  EXPECT_TRUE(ParseDecimalLiteral("1.50", value));
  EXPECT_EQ(value, 1.5);
  EXPECT_TRUE(ParseDecimalLiteral("1E3", value));
  EXPECT_EQ(value, 1000);
  EXPECT_FALSE(ParseDecimalLiteral("1E", value));
  EXPECT_FALSE(ParseDecimalLiteral("ABC", value));
  EXPECT_FALSE(ParseDecimalLiteral("-1", value));
}

TEST(Strings, UpperCaseRulesDiffer) {
  EXPECT_EQ(UpperAscii("abc\xE4"), "ABC\xE4");
  EXPECT_EQ(UpperUmlaut("\xE4\xF6\xFC\xDF\xE9"), "\xC4\xD6\xDC\xDF\xE9");
  EXPECT_EQ(UpperAnsi("\xE9\xFF\xF7"), "\xC9\x9F\xF7");
  EXPECT_EQ(LowerAnsi("\xC9\x9F"), "\xE9\xFF");
}

TEST(Strings, ReplaceAllDoesNotRescan) {
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("a,)b,)", ",)", ")"), "a)b)");
}

TEST(ErrorTexts, FallBackToTheUnexpectedError) {
  EXPECT_EQ(ErrorText(50), "");
  EXPECT_EQ(ErrorText(1000), "UNERWARTETER FEHLER! ");
  EXPECT_EQ(ErrorText(0), "UNERWARTETER FEHLER! ");
  EXPECT_EQ(ErrorText(105), "Tabellenkennung erwartet!");
  EXPECT_EQ(ErrorText(500), "UNERWARTETER FEHLER! ");
  EXPECT_EQ(ErrorText(201), "Division durch 0!");
  EXPECT_EQ(ErrorText(240), "Zu wenig Speicher f\xFCr Bereichs-Variable!");
}

}  // namespace
}  // namespace quendra

#include "common/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quendra {
namespace {

TEST(NumberText, FixedPoint) {
  EXPECT_EQ(FixedPointText(1.5, 6), "1.500000");
  EXPECT_EQ(FixedPointText(0.05, 6), "0.050000");
  EXPECT_EQ(FixedPointText(-2, 6), "-2.000000");
  EXPECT_EQ(FixedPointText(12.0, 0), "12");
  EXPECT_EQ(FixedPointText(0.4, 0), "0");
  EXPECT_EQ(FixedPointText(2.0000004, 6), "2.000000");
  EXPECT_EQ(FixedPointText(1e300, 2).size(), 304u);
  EXPECT_EQ(FixedPointText(1.25, -3), "1");
  EXPECT_EQ(FixedPointText(INFINITY, 6), "");
  EXPECT_EQ(FixedPointText(NAN, 6), "");
}

TEST(NumberText, IntegersAndPadding) {
  EXPECT_EQ(IntegerText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(PadLeft("42", 5), "   42");
  EXPECT_EQ(PadLeft("12345", 3), "12345");
  EXPECT_EQ(PadLeft("7", 0), "7");
}

TEST(NumberText, TruncToIntKeepsTheLow32Bits) {
  EXPECT_EQ(TruncToInt(-2.7), -2);
  EXPECT_EQ(TruncToInt(2.7), 2);
  EXPECT_EQ(TruncToInt(1e19), 0);
  EXPECT_EQ(TruncToInt(4294967301.0), 5);
  EXPECT_EQ(TruncToInt(2147483648.0), -2147483647 - 1);
  EXPECT_EQ(TruncToInt(NAN), 0);
  EXPECT_EQ(TruncToInt(-9223372036854775808.0), 0);
}

}  // namespace
}  // namespace quendra

#include "commands/library/date_rules.h"

#include <gtest/gtest.h>

#include "common/text/ansi_literal.h"
#include "common/text/date_format.h"

namespace quendra {
namespace {

TEST(Calendar, ValidityAndLeapYears) {
  EXPECT_FALSE(IsValidDate({29, 2, 1900}));
  EXPECT_TRUE(IsValidDate({29, 2, 2000}));
  EXPECT_FALSE(IsValidDate({1, 1, 1599}));
  EXPECT_FALSE(IsValidDate({1, 1, 4000}));
  EXPECT_TRUE(IsValidDate({31, 12, 99}));
  EXPECT_FALSE(IsValidDate({31, 4, 2026}));
  EXPECT_FALSE(IsValidDate({0, 1, 2026}));
  EXPECT_FALSE(IsLeapYear(3200 + 800));
  EXPECT_EQ(DaysInMonth(13, 2026), 0);
  EXPECT_EQ(DaysInMonth(2, 2024), 29);
}

TEST(Calendar, DayNumbersAndWeekdays) {
  EXPECT_EQ(DayNumber({1, 1, 1600}), 0);
  EXPECT_EQ(WeekdayName(WeekdayOfDayNumber(0)), "Samstag");
  EXPECT_EQ(DayNumber({29, 2, 1600}), 59);
  EXPECT_EQ(DayNumber({1, 3, 1600}), 60);
  EXPECT_EQ(DayNumber({30, 2, 2026}), -1);
  // Day numbers run on without a gap across months and years.
  int previous = DayNumber({31, 12, 1600});
  for (int year = 1601; year <= 2030; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int first = DayNumber({1, month, year});
      ASSERT_EQ(first, previous + 1) << month << "/" << year;
      previous = DayNumber({DaysInMonth(month, year), month, year});
    }
  }
  EXPECT_EQ(WeekdayNameOf({14, 12, 2026}), "Montag");
  EXPECT_EQ(WeekdayNameOf({1, 1, 2000}), "Samstag");
}

TEST(DateTexts, FormsAndOrders) {
  EXPECT_EQ(FormatDateMedium({5, 12, 2026}), "5. Dezember 2026");
  EXPECT_EQ(FormatDateLong({14, 12, 2026}), "Montag, der 14. Dezember 2026");
  EXPECT_EQ(FormatDateMedium({3, 3, 2026}), "3. März 2026"_ansi);
  EXPECT_EQ(FormatDateNumeric({5, 1, 99}), "05.01.1999");
  EXPECT_EQ(FormatDateCompact({5, 12, 2026}), "20261205");
  EXPECT_EQ(FormatDateCompact({5, 13, 2026}), "");

  EXPECT_EQ(DateFormatDescriptor(".", "dd.MM.yyyy"), ".dMy");
  EXPECT_EQ(DateFormatDescriptor("/", "M/d/yyyy"), "/Mdy");
  EXPECT_EQ(DateFormatDescriptor("-", "yyyy-MM-dd"), "-yMd");
  EXPECT_EQ(FormatDateShort({5, 12, 2026}, "/Mdy"), "12/05/2026");
  EXPECT_EQ(FormatDateShort({5, 12, 2026}, "-yMd"), "2026-12-05");
  EXPECT_EQ(FormatDateShort({5, 12, 2026}, ".dMy"), "05.12.2026");
  EXPECT_EQ(DateTextToCompact("12/05/2026", "/Mdy"), "20261205");
  EXPECT_EQ(DateTextToCompact("05.12.2026", ".dMy"), "20261205");
  EXPECT_EQ(DateTextToCompact("2026-12-05", "-yMd"), "20261205");
  EXPECT_EQ(DateTextToCompact("5.1.26", ".dMy"), ".25.");  // taken apart by position, unchecked
}

TEST(DateTexts, NumbersTimesAndMail) {
  EXPECT_EQ(FormatZeroPadded(-5, 3), "0-5");
  EXPECT_EQ(FormatZeroPadded(7, 2), "07");
  EXPECT_EQ(FormatZeroPadded(123, 2), "123");
  EXPECT_EQ(FormatTimeSecMs(5, 7), "05.07");
  EXPECT_EQ(FormatTimeSecMs(5, 123), "05.123");
  EXPECT_EQ(FormatTimeHM(9, 5), "09:05");
  EXPECT_EQ(FormatRfc822({5, 12, 2026}, 14, 3, 9, -60), "Sat, 5 Dec 2026 14:03:09 +0100");
  EXPECT_EQ(FormatRfc822({1, 7, 2026}, 0, 0, 0, 330), "Wed, 1 Jul 2026 00:00:00 -0530");
}

}  // namespace
}  // namespace quendra

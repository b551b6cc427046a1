#include "common/text/dates.h"

#include <gtest/gtest.h>

#include "common/text/ansi_literal.h"

namespace quendra {
namespace {

constexpr CalendarTime kMonday{2026, 12, 14, 1, 9, 5, 3, 40};
constexpr CalendarTime kMarch{2026, 3, 5, 4, 23, 59, 0, 0};

TEST(Dates, Names) {
  EXPECT_EQ(GermanMonthName(3), "März"_ansi);
  EXPECT_EQ(GermanMonthName(12), "Dezember");
  EXPECT_EQ(GermanMonthName(13), "");
  EXPECT_EQ(GermanDayName(0), "Sonntag");
  EXPECT_EQ(GermanDayName(6), "Samstag");
  EXPECT_EQ(GermanDayName(7), "");
}

TEST(Dates, Texts) {
  EXPECT_EQ(NumericDateText(kMonday, DateOrder::DayMonthYear, "."), "14.12.2026");
  EXPECT_EQ(NumericDateText(kMarch, DateOrder::MonthDayYear, "/"), "03/05/2026");
  EXPECT_EQ(NumericDateText(kMarch, DateOrder::YearMonthDay, "-"), "2026-03-05");
  EXPECT_EQ(LongDateText(kMarch), "5. März 2026"_ansi);
  EXPECT_EQ(DayAndDateText(kMonday), "Montag, der 14. Dezember 2026");
  EXPECT_EQ(CompactDateText(kMarch), "20260305");
  EXPECT_EQ(HoursMinutesText(kMonday), "09:05");
}

TEST(Dates, ZoneOffsets) {
  EXPECT_EQ(ZoneOffsetText(-60), "+0100");
  EXPECT_EQ(ZoneOffsetText(-330), "+0530");
  EXPECT_EQ(ZoneOffsetText(0), "+0000");
  EXPECT_EQ(ZoneOffsetText(300), "-0500");
}

}  // namespace
}  // namespace quendra

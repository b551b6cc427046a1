// Dates and times as text, the same in both programs. The caller reads the clock and the locale and
// passes them in; nothing here reads either.
#pragma once

#include <string>
#include <string_view>

namespace quendra {

struct CalendarTime {
  int year = 1;
  int month = 1;        // 1 to 12
  int day = 1;          // 1 to 31
  int day_of_week = 0;  // 0 Sunday to 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The order of day, month and year in the locale: 0 month-day-year, 1 day-month-year, 2 year-month-day.
enum class DateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

std::string_view GermanMonthName(int month);      // "Januar" ... "Dezember"; "" outside 1 to 12
std::string_view GermanDayName(int day_of_week);  // "Sonntag" ... "Samstag"; "" outside 0 to 6

// "14.12.2026": day and month with two digits, the year with all of its digits, in the given order.
std::string NumericDateText(const CalendarTime& time, DateOrder order, std::string_view separator);
std::string LongDateText(const CalendarTime& time);      // "14. Dezember 2026"
std::string DayAndDateText(const CalendarTime& time);    // "Montag, der 14. Dezember 2026"
std::string CompactDateText(const CalendarTime& time);   // "20261214"
std::string HoursMinutesText(const CalendarTime& time);  // "09:05"

// A zone's offset from UTC, from its bias in minutes (UTC = local time + bias): "+0100" for -60.
std::string ZoneOffsetText(int bias_minutes);

}  // namespace quendra

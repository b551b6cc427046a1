// The calendar of the interpreter's date functions: German names, dates from 1600 to 3999, day numbers,
// and the date texts. Stateless: the caller passes the date, the time and the system's date order.
// A year below 100 counts as 1900 + year everywhere.
#pragma once

#include <string>
#include <string_view>

namespace quendra {

struct CalendarDate {
  int day = 1, month = 1, year = 2000;
};

bool IsLeapYear(int year);
// 0 for a month outside 1 to 12.
int DaysInMonth(int month, int year);
bool IsValidDate(const CalendarDate& date);
// Days since 1 January 1600 (day 0); -1 for an invalid date.
int DayNumber(const CalendarDate& date);
// 0 = Sunday.
int WeekdayOfDayNumber(int day_number);

// "Januar" ... "Dezember" for 1 to 12, "Sonntag" ... "Samstag" for 0 to 6; empty outside.
std::string_view MonthName(int month);
std::string_view WeekdayName(int weekday);
// The weekday's name of a date; empty for an invalid date.
std::string_view WeekdayNameOf(const CalendarDate& date);

// n right-aligned to width with every blank turned into "0" (-5 in width 3 gives "0-5").
std::string FormatZeroPadded(int n, int width);

// Each gives the empty text for an invalid date.
std::string FormatDateShort(const CalendarDate& date, std::string_view descriptor);  // by the order
std::string FormatDateMedium(const CalendarDate& date);                              // 5. Dezember 2026
std::string FormatDateLong(const CalendarDate& date);     // Samstag, der 5. Dezember 2026
std::string FormatDateNumeric(const CalendarDate& date);  // 05.12.2026
std::string FormatDateCompact(const CalendarDate& date);  // 20261205

// hh:mm, and seconds "." milliseconds with each part at least two digits (5 s 7 ms gives 05.07).
std::string FormatTimeHM(int hour, int minute);
std::string FormatTimeSecMs(int second, int millisecond);

// A date text in the system order (10 characters) rearranged as yyyymmdd, without validation.
std::string DateTextToCompact(std::string_view text, std::string_view descriptor);

// "Sat, 5 Dec 2026 14:03:09 +0100": `bias_minutes` is UTC minus local time, as the system gives it.
std::string FormatRfc822(const CalendarDate& date, int hour, int minute, int second, int bias_minutes);

}  // namespace quendra

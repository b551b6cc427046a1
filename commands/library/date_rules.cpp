#include "commands/library/date_rules.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "common/text/ansi_literal.h"

namespace quendra {

namespace {

constexpr std::array<std::string_view, 13> kMonths = {"",
                                                      "Januar"_ansi,
                                                      "Februar"_ansi,
                                                      "März"_ansi,
                                                      "April"_ansi,
                                                      "Mai"_ansi,
                                                      "Juni"_ansi,
                                                      "Juli"_ansi,
                                                      "August"_ansi,
                                                      "September"_ansi,
                                                      "Oktober"_ansi,
                                                      "November"_ansi,
                                                      "Dezember"_ansi};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                       "Donnerstag", "Freitag", "Samstag"};
constexpr std::array<std::string_view, 7> kEnglishDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kEnglishMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int FullYear(int year) { return year < 100 ? 1900 + year : year; }

std::string Digits(int n, int width) { return FormatZeroPadded(n, width); }

}  // namespace

bool IsLeapYear(int year) {
  year = FullYear(year);
  if (year % 4 != 0 || year % 4000 == 0) return false;
  return year % 100 != 0 || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

bool IsValidDate(const CalendarDate& date) {
  const int year = FullYear(date.year);
  return year >= 1600 && year <= 3999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= DaysInMonth(date.month, year);
}

int DayNumber(const CalendarDate& date) {
  if (!IsValidDate(date)) return -1;
  const int year = FullYear(date.year);
  if (year == 1600 && date.month <= 2) return date.month == 1 ? date.day - 1 : date.day + 30;
  int c = year - 1600;
  int month = date.month;
  if (month <= 2) --c, month += 12;
  return c / 100 * 146097 / 4 + c % 100 * 1461 / 4 + (153 * month - 457) / 5 + date.day + 59;
}

int WeekdayOfDayNumber(int day_number) { return (day_number + 6) % 7; }

std::string_view MonthName(int month) { return month >= 1 && month <= 12 ? kMonths[month] : ""; }
std::string_view WeekdayName(int weekday) { return weekday >= 0 && weekday <= 6 ? kWeekdays[weekday] : ""; }

std::string_view WeekdayNameOf(const CalendarDate& date) {
  const int number = DayNumber(date);
  return number < 0 ? "" : WeekdayName(WeekdayOfDayNumber(number));
}

std::string FormatZeroPadded(int n, int width) {
  std::string text = std::to_string(n);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  return text;
}

std::string FormatDateShort(const CalendarDate& date, std::string_view descriptor) {
  if (!IsValidDate(date) || descriptor.empty()) return {};
  const char separator = descriptor.front();
  std::string text;
  for (const char letter : descriptor.substr(1)) {
    if (letter == 'd') text += Digits(date.day, 2) + separator;
    if (letter == 'M') text += Digits(date.month, 2) + separator;
    if (letter == 'y') text += Digits(FullYear(date.year), 4) + separator;
  }
  return text.substr(0, 10);
}

std::string FormatDateMedium(const CalendarDate& date) {
  if (!IsValidDate(date)) return {};
  return std::to_string(date.day) + ". " + std::string(MonthName(date.month)) + " " +
         Digits(FullYear(date.year), 4);
}

std::string FormatDateLong(const CalendarDate& date) {
  if (!IsValidDate(date)) return {};
  return std::string(WeekdayNameOf(date)) + ", der " + FormatDateMedium(date);
}

std::string FormatDateNumeric(const CalendarDate& date) {
  if (!IsValidDate(date)) return {};
  return Digits(date.day, 2) + "." + Digits(date.month, 2) + "." + Digits(FullYear(date.year), 4);
}

std::string FormatDateCompact(const CalendarDate& date) {
  if (!IsValidDate(date)) return {};
  return Digits(FullYear(date.year), 4) + Digits(date.month, 2) + Digits(date.day, 2);
}

std::string FormatTimeHM(int hour, int minute) { return Digits(hour, 2) + ":" + Digits(minute, 2); }

std::string FormatTimeSecMs(int second, int millisecond) {
  return Digits(second, 2) + "." + Digits(millisecond, 2);
}

std::string DateTextToCompact(std::string_view text, std::string_view descriptor) {
  const auto slice = [&](size_t from, size_t length) {
    return from - 1 < text.size() ? std::string(text.substr(from - 1, length)) : std::string();
  };
  const std::string_view order = descriptor.size() > 1 ? descriptor.substr(1, 3) : std::string_view();
  if (order == "dMy") return slice(7, 4) + slice(4, 2) + slice(1, 2);
  if (order == "Mdy") return slice(7, 4) + slice(1, 2) + slice(4, 2);
  return slice(1, 4) + slice(6, 2) + slice(9, 2);
}

std::string FormatRfc822(const CalendarDate& date, int hour, int minute, int second, int bias_minutes) {
  const int number = DayNumber(date);
  const int weekday = number < 0 ? 0 : WeekdayOfDayNumber(number);
  const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
  const int offset = -bias_minutes;
  const int magnitude = std::abs(offset);
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%s, %d %s %04d %02d:%02d:%02d %c%02d%02d",
                kEnglishDays[weekday].data(), date.day, kEnglishMonths[month - 1].data(), FullYear(date.year),
                hour, minute, second, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return buffer;
}

}  // namespace quendra

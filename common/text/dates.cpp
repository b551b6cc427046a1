#include "common/text/dates.h"

#include <cstdio>
#include <cstdlib>

#include "common/text/ansi_literal.h"

namespace quendra {
namespace {

constexpr const char* kMonths[] = {"Januar", "Februar", "März"_ansi, "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
constexpr const char* kDays[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                 "Donnerstag", "Freitag", "Samstag"};

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

std::string_view GermanMonthName(int month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : ""; }

std::string_view GermanDayName(int day_of_week) {
  return day_of_week >= 0 && day_of_week <= 6 ? kDays[day_of_week] : "";
}

std::string NumericDateText(const CalendarTime& time, DateOrder order, std::string_view separator) {
  const std::string day = TwoDigits(time.day), month = TwoDigits(time.month),
                    year = std::to_string(time.year);
  const std::string sep(separator);
  switch (order) {
    case DateOrder::MonthDayYear: return month + sep + day + sep + year;
    case DateOrder::YearMonthDay: return year + sep + month + sep + day;
    default: return day + sep + month + sep + year;
  }
}

std::string LongDateText(const CalendarTime& time) {
  return std::to_string(time.day) + ". " + std::string(GermanMonthName(time.month)) + " " +
         std::to_string(time.year);
}

std::string DayAndDateText(const CalendarTime& time) {
  return std::string(GermanDayName(time.day_of_week)) + ", der " + LongDateText(time);
}

std::string CompactDateText(const CalendarTime& time) {
  return std::to_string(time.year) + TwoDigits(time.month) + TwoDigits(time.day);
}

std::string HoursMinutesText(const CalendarTime& time) {
  return TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

std::string ZoneOffsetText(int bias_minutes) {
  const int offset = std::abs(bias_minutes);
  return (bias_minutes <= 0 ? "+" : "-") + TwoDigits(offset / 60) + TwoDigits(offset % 60);
}

}  // namespace quendra

// What the library's portable handlers ask of the system. Windows answers from its own settings
// (win32/platform.cpp); the native build, which only serves tests, answers with fixed German settings
// (posix/platform.cpp).
#pragma once

#include <string>
#include <string_view>

#include "commands/library/date_rules.h"
#include "commands/library/text_rules.h"

namespace quendra {

// The local date and time of this moment.
struct DateTime {
  CalendarDate date;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
DateTime LocalNow();

// UTC minus local time in minutes, daylight saving included while it is in effect.
int UtcBiasMinutes();

// WIN.INI's [intl] sDate and sShortDate, with their defaults.
std::string DateSeparatorSetting();
std::string ShortDateSetting();

// The decimal and thousands characters and the currency of the user's locale.
NumberLocale SystemNumberLocale();

// The process's environment; a variable that is not set reads as the empty text.
std::string GetEnvironment(const std::string& name);
void SetEnvironment(const std::string& name, const std::string& value);

// The interpreter's own path, PAR$(0).
std::string InterpreterPath();

// The text converted between the ANSI and the OEM code page.
std::string AnsiToOemText(std::string_view text);
std::string OemToAnsiText(std::string_view text);

}  // namespace quendra

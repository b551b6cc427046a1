// The command line, colours, dates as text and the random seed. The Windows side reads the command
// line, the clock and the locale and hands them in; what is done with them is here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/dates.h"
#include "editor/runtime/p_string.h"

namespace quendra::runtime {

// Words at blanks (only the character 32); a double quote groups a word up to the next one, and the
// word ends there even when no blank follows. Word 0 is the program as written.
std::vector<p_string> split_command_line(std::string_view command_line);

// Keeps the words of the command line and the program's full path for command_arg.
void set_command_line(std::string_view command_line, std::string_view program_path);
// The index of the last word: the number of arguments after the program's name; -1 for an empty line.
std::int32_t command_arg_count();
// 0: the program's full path; 1 to command_arg_count: that word; beyond: error 208 and "".
p_string command_arg(std::int32_t n);
// The folder of the program's full path, with its trailing backslash.
p_string program_dir();

bool truecolor();
// The option "truecolor" as it was set: nonzero for 24-bit colours.
std::int32_t truecolor_flag();
void set_truecolor(std::int32_t flag);
// 24-bit 0x00BBGGRR with truecolor on, else 15 bits: 5 each of red, green and blue.
std::int32_t rgb_color(std::int32_t red, std::int32_t green, std::int32_t blue);
// A colour as Windows takes it, 0x00BBGGRR: itself with truecolor on, else its 15 bits (red lowest)
// widened so that 31 is 255.
std::uint32_t color_ref(std::int32_t color);

// The locale's way of writing a date.
struct DateLocale {
  std::int32_t order = 1;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
  std::string separator = ".";
};

// The local date in the modes of date_string: 0 numeric in the locale's order, 1 long, 2 with the day
// name, 3 compact, 5 as in a mail header with the zone's bias in minutes; any other mode names the
// locale's separator and order.
p_string format_date(std::int32_t mode, const CalendarTime& time, const DateLocale& locale, int bias_minutes);
// 0: hours and minutes; 1: seconds (two digits) "." milliseconds (no leading zeros); otherwise "".
p_string format_time(std::int32_t mode, const CalendarTime& time);

// The random state of translated programs: an MT19937 state filled by the generator's first (1998)
// seeding routine. Setting the seed also seeds the standard library's generator.
struct RandomState {
  std::array<std::uint32_t, 624> words{};
  std::int32_t index = 624;
  std::uint32_t seed = 0;
};
void set_random_seed(std::uint32_t seed);
const RandomState& random_state();

void reset_environment();

}  // namespace quendra::runtime

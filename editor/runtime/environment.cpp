#include "editor/runtime/environment.h"

#include <algorithm>
#include <cstdlib>

#include "editor/runtime/errors.h"

namespace quendra::runtime {
namespace {

struct Environment {
  std::vector<p_string> words;
  p_string program_path;
  std::int32_t truecolor = 0;
  RandomState random;
};

Environment& environment() {
  static Environment instance;
  return instance;
}

constexpr const char* kEnglishDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kEnglishMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "Mon, 14 Dec 2026 9:5:3 +0100": no leading zeros anywhere but in the offset, as mail headers had it.
p_string mail_date(const CalendarTime& time, int bias_minutes) {
  const auto number = [](int value) { return std::to_string(value); };
  const std::string day =
      time.day_of_week >= 0 && time.day_of_week <= 6 ? kEnglishDays[time.day_of_week] : "";
  const std::string month = time.month >= 1 && time.month <= 12 ? kEnglishMonths[time.month - 1] : "";
  return p_string(day + ", " + number(time.day) + " " + month + " " + number(time.year) + " " +
                  number(time.hour) + ":" + number(time.minute) + ":" + number(time.second) + " " +
                  ZoneOffsetText(bias_minutes));
}

p_string order_pattern(const DateLocale& locale) {
  constexpr const char* kPatterns[] = {"Mdy", "dMy", "yMd"};
  const bool known = locale.order >= 0 && locale.order <= 2;
  return p_string(locale.separator + (known ? kPatterns[locale.order] : ""));
}

}  // namespace

std::vector<p_string> split_command_line(std::string_view line) {
  std::vector<p_string> words;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at >= line.size()) return words;
    if (line[at] == '"') {
      const std::size_t close = std::min(line.find('"', at + 1), line.size());
      words.emplace_back(line.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      const std::size_t blank = std::min(line.find(' ', at), line.size());
      words.emplace_back(line.substr(at, blank - at));
      at = blank + 1;
    }
  }
}

void set_command_line(std::string_view command_line, std::string_view program_path) {
  environment().words = split_command_line(command_line);
  environment().program_path = p_string(program_path);
}

std::int32_t command_arg_count() { return static_cast<std::int32_t>(environment().words.size()) - 1; }

p_string command_arg(std::int32_t n) {
  if (n < 0) return {};
  if (n == 0) return environment().program_path;
  if (n > command_arg_count()) {
    report_error(ErrorCode::CommandLineParameterMissing);
    return {};
  }
  return environment().words[n];
}

p_string program_dir() {
  const std::string_view path = environment().program_path.view();
  const std::size_t slash = path.rfind('\\');
  return p_string(slash == path.npos ? std::string_view() : path.substr(0, slash + 1));
}

bool truecolor() { return environment().truecolor != 0; }
std::int32_t truecolor_flag() { return environment().truecolor; }
void set_truecolor(std::int32_t flag) { environment().truecolor = flag; }

std::int32_t rgb_color(std::int32_t red, std::int32_t green, std::int32_t blue) {
  if (truecolor()) {
    const auto channel = [](std::int32_t value) { return (value > 254 ? 255 : value) & 0xFF; };
    return channel(red) + channel(green) * 256 + channel(blue) * 65536;
  }
  const auto channel = [](std::int32_t value) { return value > 30 ? 31 : value; };
  return channel(red) + channel(green) * 32 + channel(blue) * 1024;
}

std::uint32_t color_ref(std::int32_t color) {
  if (truecolor()) return static_cast<std::uint32_t>(color);
  const auto channel = [&](int shift) { return static_cast<std::uint32_t>(((color >> shift) & 31) * 8.226); };
  return channel(0) | channel(5) << 8 | channel(10) << 16;
}

p_string format_date(std::int32_t mode, const CalendarTime& time, const DateLocale& locale,
                     int bias_minutes) {
  switch (mode) {
    case 0: return p_string(NumericDateText(time, static_cast<DateOrder>(locale.order), locale.separator));
    case 1: return p_string(LongDateText(time));
    case 2: return p_string(DayAndDateText(time));
    case 3: return p_string(CompactDateText(time));
    case 5: return mail_date(time, bias_minutes);
    default: return order_pattern(locale);
  }
}

p_string format_time(std::int32_t mode, const CalendarTime& time) {
  if (mode == 0) return p_string(HoursMinutesText(time));
  if (mode != 1) return {};
  // The milliseconds without leading zeros: 7 s 5 ms is "07.5", 7 s 50 ms "07.50"; programs know it.
  const std::string seconds = (time.second < 10 ? "0" : "") + std::to_string(time.second);
  return p_string(seconds + "." + std::to_string(time.millisecond));
}

void set_random_seed(std::uint32_t seed) {
  RandomState& random = environment().random;
  random.seed = seed;
  std::uint32_t s = seed;
  for (std::uint32_t& word : random.words) {
    word = s & 0xFFFF0000u;
    s = 69069 * s + 1;
    word |= (s & 0xFFFF0000u) >> 16;
    s = 69069 * s + 1;
  }
  random.index = 624;  // the next draw regenerates the whole state
  std::srand(seed);
}

const RandomState& random_state() { return environment().random; }

void reset_environment() {
  environment() = Environment();
  set_random_seed(0);
}

}  // namespace quendra::runtime

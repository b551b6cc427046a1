// The native build's answers: fixed German settings, so that tests do not depend on the machine.
#include "commands/library/platform.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace quendra {

DateTime LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  DateTime result;
  result.date = {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec;
  result.millisecond = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return result;
}

int UtcBiasMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(-local.tm_gmtoff / 60);
}

std::string DateSeparatorSetting() { return "."; }
std::string ShortDateSetting() { return "dd.MM.yyyy"; }

NumberLocale SystemNumberLocale() { return {}; }

std::string GetEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

void SetEnvironment(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

std::string InterpreterPath() {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : "";
}

// Code page 850 for the Western characters that the tests use; others stay as they are.
std::string AnsiToOemText(std::string_view text) {
  std::string result(text.substr(0, text.find('\0')));
  for (char& c : result) {
    switch (static_cast<unsigned char>(c)) {
      case 0xC4: c = char(0x8E); break;
      case 0xD6: c = char(0x99); break;
      case 0xDC: c = char(0x9A); break;
      case 0xE4: c = char(0x84); break;
      case 0xF6: c = char(0x94); break;
      case 0xFC: c = char(0x81); break;
      case 0xDF: c = char(0xE1); break;
      default: break;
    }
  }
  return result;
}

std::string OemToAnsiText(std::string_view text) {
  std::string result(text.substr(0, text.find('\0')));
  for (char& c : result) {
    switch (static_cast<unsigned char>(c)) {
      case 0x8E: c = char(0xC4); break;
      case 0x99: c = char(0xD6); break;
      case 0x9A: c = char(0xDC); break;
      case 0x84: c = char(0xE4); break;
      case 0x94: c = char(0xF6); break;
      case 0x81: c = char(0xFC); break;
      case 0xE1: c = char(0xDF); break;
      default: break;
    }
  }
  return result;
}

}  // namespace quendra

// The system's answers on Windows: the local clock, the time zone, WIN.INI and the user's locale.
#include "commands/library/platform.h"

#include <windows.h>

#include <algorithm>

namespace quendra {

namespace {

constexpr size_t kCodePageLimit = 32767;

std::string ProfileString(const char* key, const char* fallback) {
  char buffer[81] = {};
  GetProfileStringA("INTL", key, fallback, buffer, sizeof buffer);
  return buffer;
}

std::string LocaleText(LCTYPE item, const char* fallback) {
  char buffer[32] = {};
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, sizeof buffer) > 1 ? buffer : fallback;
}

std::string Limited(std::string_view text) {
  return std::string(text.substr(0, std::min(text.find('\0'), kCodePageLimit)));
}

}  // namespace

DateTime LocalNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  DateTime result;
  result.date = {now.wDay, now.wMonth, now.wYear};
  result.hour = now.wHour;
  result.minute = now.wMinute;
  result.second = now.wSecond;
  result.millisecond = now.wMilliseconds;
  return result;
}

int UtcBiasMinutes() {
  TIME_ZONE_INFORMATION zone;
  const DWORD kind = GetTimeZoneInformation(&zone);
  int bias = static_cast<int>(zone.Bias);
  if (kind == TIME_ZONE_ID_DAYLIGHT) bias += static_cast<int>(zone.DaylightBias);
  if (kind == TIME_ZONE_ID_STANDARD) bias += static_cast<int>(zone.StandardBias);
  return bias;
}

std::string DateSeparatorSetting() { return ProfileString("sDate", "."); }
std::string ShortDateSetting() { return ProfileString("sShortDate", "dd.MM.yyyy"); }

NumberLocale SystemNumberLocale() {
  NumberLocale locale;
  locale.decimal = LocaleText(LOCALE_SDECIMAL, ",").front();
  locale.thousands = LocaleText(LOCALE_STHOUSAND, ".").front();
  locale.currency = LocaleText(LOCALE_SCURRENCY, "\x80");
  // Positive currency modes 0 and 2 put the sign before the amount.
  const std::string mode = LocaleText(LOCALE_ICURRENCY, "3");
  locale.currency_first = mode == "0" || mode == "2";
  return locale;
}

std::string GetEnvironment(const std::string& name) {
  std::string value(kCodePageLimit + 1, '\0');
  const DWORD length = GetEnvironmentVariableA(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
  value.resize(length < value.size() ? length : 0);
  return value;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

std::string InterpreterPath() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

std::string AnsiToOemText(std::string_view text) {
  std::string result = Limited(text);
  if (!result.empty()) CharToOemBuffA(result.data(), result.data(), static_cast<DWORD>(result.size()));
  return result;
}

std::string OemToAnsiText(std::string_view text) {
  std::string result = Limited(text);
  if (!result.empty()) OemToCharBuffA(result.data(), result.data(), static_cast<DWORD>(result.size()));
  return result;
}

}  // namespace quendra

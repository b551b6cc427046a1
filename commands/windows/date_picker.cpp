#include "commands/windows/date_picker.h"

#include <commctrl.h>

#include <string_view>
#include <vector>

#include "commands/windows/fields.h"
#include "common/text/date_format.h"
#include "common/text/numbers.h"

namespace quendra {
namespace {

std::string IntlDateFormat() {
  char separator[81] = {}, short_date[81] = {};
  GetProfileStringA("INTL", "sDate", ".", separator, sizeof separator);
  GetProfileStringA("INTL", "sShortDate", "dd.MM.yyyy", short_date, sizeof short_date);
  return DateFormatDescriptor(separator, short_date);
}

}  // namespace

void SetPickerDate(HWND picker, const std::string& text) {
  const std::string format = IntlDateFormat();
  const auto fields = SplitFields(text, format[0]);
  const auto field = [&](char letter) -> IntegerParse {
    const size_t at = format.find(letter, 1);
    if (at == std::string::npos || at - 1 >= fields.size()) return {};
    return ParseInteger(fields[at - 1]);
  };
  const IntegerParse year = field('y'), month = field('M'), day = field('d');
  if (!(year.whole && month.whole && day.whole) || day.value == 0) return;
  SYSTEMTIME time = {};
  SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  time.wYear = static_cast<WORD>(year.value);
  time.wMonth = static_cast<WORD>(month.value);
  time.wDay = static_cast<WORD>(day.value);
  SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

void SetPickerTime(HWND picker, const std::string& text) {
  const auto fields = SplitFields(text, ':');
  const auto part = [&](size_t index) {
    return static_cast<WORD>(index < fields.size() ? ParseInteger(fields[index]).value : 0);
  };
  SYSTEMTIME time = {};
  SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  time.wHour = part(0);
  time.wMinute = part(1);
  time.wSecond = part(2);
  SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

}  // namespace quendra

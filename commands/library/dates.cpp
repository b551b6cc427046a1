// DATE$, TIME$, DTOC$ and CTOD$: today's date and the time in the local time of the computer, and
// date texts between the compact form and the system's short date.
#include <string>

#include "commands/library/date_rules.h"
#include "commands/library/library_families.h"
#include "commands/library/platform.h"
#include "common/text/date_format.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/call.h"

namespace quendra {

namespace {

enum class DateForm : int32_t { Short = 0, Medium = 1, Long = 2, Compact = 3, Descriptor = 4, Rfc822 = 5 };

// Read anew on every use: the user may change the settings while a program runs.
std::string CurrentDescriptor() { return DateFormatDescriptor(DateSeparatorSetting(), ShortDateSetting()); }

std::string DateText(DateForm form) {
  const DateTime now = LocalNow();
  switch (form) {
    case DateForm::Medium: return FormatDateMedium(now.date);
    case DateForm::Long: return FormatDateLong(now.date);
    case DateForm::Compact: return FormatDateCompact(now.date);
    case DateForm::Descriptor: return CurrentDescriptor();
    case DateForm::Rfc822: return FormatRfc822(now.date, now.hour, now.minute, now.second, UtcBiasMinutes());
    case DateForm::Short:
    default: return FormatDateShort(now.date, CurrentDescriptor());
  }
}

// A text result whose integer part is the form number, as the manual gives it.
void ReturnWithInteger(Call& call, std::string text, int32_t integer) {
  Value value = Value::Text(std::move(text));
  value.integer = integer;
  value.number = integer;
  call.Return(std::move(value));
}

void FnDate(Call& call) {
  const int32_t form = call.LastInt() & 15;
  ReturnWithInteger(call, DateText(static_cast<DateForm>(form)), form);
}

void FnTime(Call& call) {
  const int32_t form = call.LastInt() & 1;
  const DateTime now = LocalNow();
  ReturnWithInteger(
      call, form == 0 ? FormatTimeHM(now.hour, now.minute) : FormatTimeSecMs(now.second, now.millisecond),
      form);
}

void FnDtoc(Call& call) {
  const std::string text = call.LastText();
  if (text.size() != 8) call.program().RaiseWarning(ErrorCode::BadDtocArgument);
  const auto slice = [&](size_t from, size_t length) {
    return from < text.size() ? TextToInt(text.substr(from, length)) : 0;
  };
  const CalendarDate date{slice(6, 2), slice(4, 2), slice(0, 4)};
  call.Return(FormatDateShort(date, CurrentDescriptor()));
}

void FnCtod(Call& call) {
  const std::string text(Trim(call.LastText()));
  if (text.size() != 10) call.program().RaiseWarning(ErrorCode::BadCtodArgument);
  std::string compact = DateTextToCompact(text, CurrentDescriptor());
  const int32_t integer = TextToInt(compact);
  ReturnWithInteger(call, std::move(compact), integer);
}

constexpr Function kFunctions[] = {
    {"DATE$", FnDate},
    {"TIME$", FnTime},
    {"DTOC$", FnDtoc},
    {"CTOD$", FnCtod},
};

}  // namespace

extern const Family kDateFamily{.name = "dates", .functions = kFunctions};

}  // namespace quendra

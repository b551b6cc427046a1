// SET and GET: SET("NAME", value) changes an option and gives its previous value, GET("NAME") gives
// the value. Options of the families come from their tables; a name nobody knows goes to the
// program's SUBPROC SET.NAME or GET.NAME.
#include <string>

#include "common/text/dates.h"
#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {
namespace {

Options& O(Call& call) { return call.program().options(); }

void GiveInt(Call& call, int32_t value) { call.ReturnInt(value); }

template <int32_t Options::*field>
void SetInt(Call& call) {
  const int32_t old = O(call).*field;
  const int32_t value = call.LastInt();
  if (call.Ok()) O(call).*field = value;
  GiveInt(call, old);
}
template <int32_t Options::*field>
void GetInt(Call& call) {
  GiveInt(call, O(call).*field);
}
template <bool Options::*field>
void SetFlag(Call& call) {
  const bool old = O(call).*field;
  const int32_t value = call.LastInt();
  if (call.Ok()) O(call).*field = value != 0;
  GiveInt(call, old ? 1 : 0);
}
template <bool Options::*field>
void GetFlag(Call& call) {
  GiveInt(call, O(call).*field ? 1 : 0);
}

void SetDecimals(Call& call) {
  const int32_t old = O(call).decimals;
  const int32_t value = call.Read(Delimiter::Close, Expect::Integer).integer;
  if (call.Ok()) O(call).decimals = value > 35 ? 35 : value < 0 ? 0 : value;
  GiveInt(call, old);
}
void SetNumWidth(Call& call) {
  const int32_t old = O(call).num_width;
  const int32_t value = call.Read(Delimiter::Close, Expect::Integer).integer;
  if (call.Ok()) O(call).num_width = value;
  GiveInt(call, old);
}
void SetStrWidth(Call& call) {
  const int32_t old = O(call).str_width;
  const int32_t value = call.Read(Delimiter::Close, Expect::Integer).integer;
  if (call.Ok()) O(call).str_width = value;
  GiveInt(call, old);
}
void SetFileMode(Call& call) {
  const int32_t old = O(call).file_mode;
  const int32_t value = call.Read(Delimiter::Close, Expect::Integer).integer;
  if (call.Ok()) O(call).file_mode = static_cast<uint8_t>(value);
  GiveInt(call, old);
}
void GetFileMode(Call& call) { GiveInt(call, O(call).file_mode); }

void SetFastMode(Call& call) { SetFlag<&Options::fast_mode>(call); }

void SetCallConv(Call& call) {
  const std::string old = O(call).call_conv;
  const std::string value = UpperAscii(call.LastText());
  if (!call.Ok()) return call.Return(old);
  O(call).call_conv = value;
  if (value != "STDCALL" && value != "CDECL") call.Fail(ErrorCode::UnknownCallingConvention, value);
  call.Return(old);
}
void GetCallConv(Call& call) { call.Return(O(call).call_conv); }

void SetAutoPaint(Call& call) {
  const int32_t old = O(call).auto_paint;
  const int32_t value = call.LastInt();
  if (!call.Ok()) return GiveInt(call, old);
  O(call).auto_paint = value;
  if (value < 0 || value > 2) call.Warn(ErrorCode::BadFunctionValue);
  GiveInt(call, old);
}

void SetEscape(Call& call) {
  const int32_t old = O(call).escape;
  const int32_t value = call.LastInt();
  if (call.Ok()) O(call).escape = value;
  GiveInt(call, old >= 2 ? 2 : old);
}
void GetEscape(Call& call) {
  const int32_t value = O(call).escape;
  GiveInt(call, value >= 2 ? 2 : value <= 0 ? 0 : 1);
}

void SetLogFile(Call& call) {
  const std::string old = O(call).log_file;
  const std::string name = call.LastText();
  if (!call.Ok()) return call.Return(old);
  O(call).log_file = name;
  if (!name.empty()) {
    Reports& reports = call.program().reports();
    const LocalTime now = call.program().clock().Now();
    const CalendarTime time{.year = now.year,
                            .month = now.month,
                            .day = now.day,
                            .day_of_week = now.day_of_week,
                            .hour = now.hour,
                            .minute = now.minute};
    // The long date, not the numeric one of the report lines.
    const std::string dashes(53, '-');
    reports.AppendToLog(name, " ");
    reports.AppendToLog(name, dashes);
    reports.AppendToLog(name, DayAndDateText(time) + " - " + HoursMinutesText(time));
    reports.AppendToLog(name, dashes);
  }
  call.Return(old);
}
void GetLogFile(Call& call) { call.Return(O(call).log_file); }

void SetListDel(Call& call) {
  const std::string old = O(call).list_delimiter;
  const std::string value = call.LastAny().text();
  if (call.Ok()) O(call).list_delimiter = value;
  call.Return(old);
}
void GetListDel(Call& call) { call.Return(O(call).list_delimiter); }

void SetCharset(Call& call) {
  const int32_t old = O(call).charset;
  const int32_t value = call.LastInt();
  if (call.Ok()) O(call).charset = value == -1 ? 1 : value == 1 ? 255 : value;
  GiveInt(call, old);
}
void GetCharset(Call& call) {
  const int32_t value = O(call).charset;
  GiveInt(call, value == 1 ? -1 : value == 255 ? 1 : value);
}

void SetOglW2h(Call& call) {
  const double old = O(call).ogl_w2h;
  const double value = call.LastFloat();
  if (call.Ok()) O(call).ogl_w2h = value;
  call.Return(old);
}
void GetOglW2h(Call& call) { call.Return(O(call).ogl_w2h); }

void SetWinProc(Call& call) {
  Machine& m = call.program().machine();
  if (m.subclass_nesting == 0) {
    call.Fail(ErrorCode::OnlyInSubclassProc);
    return GiveInt(call, m.subclass_answered ? 0 : 1);
  }
  const bool old = m.subclass_answered;
  const int32_t value = call.LastInt();
  if (call.Ok()) m.subclass_answered = value == 0;
  GiveInt(call, old ? 0 : 1);
}
void GetWinProc(Call& call) {
  Machine& m = call.program().machine();
  if (m.subclass_nesting == 0) call.Fail(ErrorCode::OnlyInSubclassProc);
  GiveInt(call, m.subclass_answered ? 0 : 1);
}

void SetOrientation(Call& call) { SetInt<&Options::orientation>(call); }

constexpr Option kOptions[] = {
    {"MESSAGEMODE", SetInt<&Options::message_mode>, GetInt<&Options::message_mode>},
    {"WINPROC", SetWinProc, GetWinProc},
    {"CALLCONV", SetCallConv, GetCallConv},
    {"RANDSEED", SetInt<&Options::rand_seed>, GetInt<&Options::rand_seed>},
    {"ERRORLEVEL", SetInt<&Options::error_level>, GetInt<&Options::error_level>},
    {"FASTMODE", SetFastMode, GetFlag<&Options::fast_mode>},
    {"DEBUGMODE", SetInt<&Options::debug_mode>, GetInt<&Options::debug_mode>},
    {"TRUECOLOR", SetFlag<&Options::true_color>, GetFlag<&Options::true_color>},
    {"AUTOPAINT", SetAutoPaint, GetInt<&Options::auto_paint>},
    {"LOGFILE", SetLogFile, GetLogFile},
    {"ESCAPE", SetEscape, GetEscape},
    {"DECIMALS", SetDecimals, GetInt<&Options::decimals>},
    {"NUMWIDTH", SetNumWidth, GetInt<&Options::num_width>},
    {"STRWIDTH", SetStrWidth, GetInt<&Options::str_width>},
    {"FILEMODE", SetFileMode, GetFileMode},
    {"LISTDEL", SetListDel, GetListDel},
    {"REGEX", SetFlag<&Options::regex>, GetFlag<&Options::regex>},
    {"ONERROR", SetFlag<&Options::on_error>, GetFlag<&Options::on_error>},
    {"PRINTRES", SetInt<&Options::print_res>, GetInt<&Options::print_res>},
    {"CHARSET", SetCharset, GetCharset},
    {"OGLDEPTH", SetInt<&Options::ogl_depth>, GetInt<&Options::ogl_depth>},
    {"OGLW2H", SetOglW2h, GetOglW2h},
    {"PICBACKCOL", SetInt<&Options::pic_back_color>, GetInt<&Options::pic_back_color>},
    {"ORIENTATION", SetOrientation, GetInt<&Options::orientation>},
    {"SUBCLASSMODE", SetInt<&Options::subclass_mode>, GetInt<&Options::subclass_mode>},
    {"MENUBACKCOL", SetInt<&Options::menu_back_color>, GetInt<&Options::menu_back_color>},
    {"MENUBORDERCOL", SetInt<&Options::menu_border_color>, GetInt<&Options::menu_border_color>},
    {"MENUICONSIZE", SetInt<&Options::menu_icon_size>, GetInt<&Options::menu_icon_size>},
};

void Dispatch(Call& call, bool set) {
  const std::string name =
      UpperAscii(call.Read(set ? Delimiter::Comma : Delimiter::Close, Expect::Text).text());
  const Option* option = call.program().machine().registry.FindOption(name);
  const Handler handler = option ? (set ? option->set : option->get) : nullptr;
  if (handler) {
    handler(call);
    if (option->effect == Effect::Windows) call.program().machine().RequestPump();
    call.program().machine().UpdateLineChecks();
    call.program().machine().ResumePumping();
    return;
  }
  if (!call.RunSubproc(std::string(set ? "SET." : "GET.") + name)) {
    call.Fail(ErrorCode::UnknownOption, name);
    call.Return(Value());
  }
}

void DispatchSet(Call& call) { Dispatch(call, true); }
void DispatchGet(Call& call) { Dispatch(call, false); }

constexpr Function kFunctions[] = {{"SET", DispatchSet}, {"GET", DispatchGet}};

}  // namespace

extern const Family kOptionFamily{.name = "options", .functions = kFunctions, .options = kOptions};

}  // namespace quendra

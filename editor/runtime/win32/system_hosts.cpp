#include "editor/runtime/win32/system_hosts.h"

#include <windows.h>

#include <cstdlib>

#include "common/win32/handles.h"
#include "editor/runtime/environment.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/options.h"
#include "editor/runtime/pattern_adapter.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/subclass.h"
#include "editor/runtime/win32/system_files.h"

namespace quendra::runtime {
namespace {

CalendarTime local_time() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth,  now.wDay,    now.wDayOfWeek,
          now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

DateLocale date_locale() {
  DateLocale locale;
  char text[17] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, text, 16)) locale.separator = text;
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDATE, text, 16)) locale.order = std::atoi(text);
  return locale;
}

// The zone's bias in minutes, with the daylight bias while daylight time is in effect.
int zone_bias() {
  TIME_ZONE_INFORMATION zone;
  const DWORD kind = GetTimeZoneInformation(&zone);
  return zone.Bias + (kind == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : zone.StandardBias);
}

UINT box_style(BoxKind kind) {
  switch (kind) {
    case BoxKind::WarningOkCancel: return MB_OKCANCEL | MB_ICONEXCLAMATION;
    default: return MB_ICONHAND;
  }
}

class SystemErrorHost final : public ErrorHost {
 public:
  bool on_gui_thread() override { return quendra::runtime::on_gui_thread(); }

  bool unhook_main_window() override {
    const HWND main = gui_state().main_window;
    if (!is_subclassed(main)) return false;
    subclass_window(main, false);
    return true;
  }

  void rehook_main_window() override { subclass_window(gui_state().main_window, true); }

  BoxAnswer show_box(std::string_view text, std::string_view caption, BoxKind kind) override {
    const std::string body(text), title(caption);
    const int answer = MessageBoxA(gui_state().main_window, body.c_str(), title.c_str(), box_style(kind));
    return answer == IDCANCEL ? BoxAnswer::Cancel : BoxAnswer::Ok;
  }

  void append_log_line(const std::string& file, std::string_view line) override {
    const OwnedHandle log(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr));
    if (!log) return;
    SetFilePointer(log.get(), 0, nullptr, FILE_END);
    const std::string bytes = std::string(line) + "\r\n";
    DWORD written = 0;
    WriteFile(log.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }

  std::string program_path() override { return command_arg(0).str(); }

  std::string date_and_time() override { return (date_string(2) + " - " + time_string(0)).str(); }

  [[noreturn]] void end_program(std::int32_t exit_code) override { quendra::runtime::end_program(exit_code); }
};

class SystemOptionHost final : public OptionHost {
 public:
  void fast_mode_changed(bool on) override {
    if (on) return post_request(GuiRequestCode::EnterFastMode);
    post_request(GuiRequestCode::LeaveFullLoop);
    post_request(GuiRequestCode::LeaveFastMode);
  }
  void printer_dc_cleared() override { quendra::runtime::printer_dc_cleared(); }
};

SystemErrorHost error_host;
SystemOptionHost option_host;

}  // namespace

void install_system_hosts() {
  set_pattern_engine(&common_pattern_engine());
  set_error_host(&error_host);
  set_option_host(&option_host);
  set_file_system(&system_file_system());
  set_settings_store(&system_settings_store());
  set_handle_kind_namer(system_handle_kind);
}

void remove_system_hosts() {
  set_pattern_engine(nullptr);
  set_error_host(nullptr);
  set_option_host(nullptr);
  set_file_system(nullptr);
  set_settings_store(nullptr);
  set_handle_kind_namer(nullptr);
}

p_string date_string(std::int32_t mode) {
  return format_date(mode, local_time(), date_locale(), zone_bias());
}
p_string time_string(std::int32_t mode) { return format_time(mode, local_time()); }

}  // namespace quendra::runtime

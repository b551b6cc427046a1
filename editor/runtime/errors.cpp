#include "editor/runtime/errors.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <mutex>
#include <utility>

#include "common/text/ansi_literal.h"
#include "common/text/error_texts.h"
#include "editor/runtime/options.h"

namespace quendra::runtime {
namespace {

// The numbers whose texts the run time knows. Three of them read differently in the interpreter.
constexpr std::int32_t kKnownNumbers[] = {
    101, 124, 155, 200, 202, 203, 204, 205, 206, 207, 208, 209, 210, 212, 216, 221, 222,
    223, 224, 225, 226, 228, 229, 230, 233, 235, 237, 240, 244, 247, 248, 250, 252, 261,
    262, 263, 269, 272, 275, 276, 280, 282, 284, 287, 290, 292, 293, 294, 298, 300, 301,
    303, 305, 350, 351, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412};
static_assert(std::size(kKnownNumbers) == 68);
static_assert(std::ranges::is_sorted(kKnownNumbers));

std::string_view own_text(std::int32_t number) {
  switch (number) {
    case 230: return "Cursor nicht vorhanden! (Nur 0..11)";
    case 351: return "URL könnte nicht geöffnet werden: "_ansi;
    case 407: return "Fehler in QNGL-Datei:";
    default: return ErrorText(number);
  }
}

const char* const kNoLineNumber = "Zeilennummer nicht verfügbar."_ansi;
const char* const kAborted = "Programm abgebrochen!";
const std::string kLogRule(53, '-');

// Reports stand in when no windows side is there: the message goes to the error stream.
class StreamHost final : public ErrorHost {
 public:
  bool on_gui_thread() override { return false; }
  bool unhook_main_window() override { return false; }
  void rehook_main_window() override {}
  BoxAnswer show_box(std::string_view, std::string_view caption, BoxKind kind) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(caption.size()), caption.data());
    return kind == BoxKind::WarningOkCancel ? BoxAnswer::Ok : BoxAnswer::Cancel;
  }
  void append_log_line(const std::string& file, std::string_view line) override {
    if (std::FILE* log = std::fopen(file.c_str(), "ab")) {
      std::fprintf(log, "%.*s\r\n", static_cast<int>(line.size()), line.data());
      std::fclose(log);
    }
  }
  std::string program_path() override { return {}; }
  std::string date_and_time() override { return {}; }
  // Without the windows side the run time has no second thread, so ending here is safe.
  [[noreturn]] void end_program(std::int32_t exit_code) override {
    std::exit(exit_code);  // NOLINT(concurrency-mt-unsafe)
  }
};

struct ErrorSettings {
  std::int32_t level = 1;
  std::string log_file;
  bool onerror = false;
  Procedure error_proc = nullptr;
  void (*before_end)() = nullptr;
};

struct ErrorStatus {
  std::atomic<std::int32_t> state{0};
  std::mutex mutex;  // reports come from both threads
  std::string message;
};

ErrorSettings& settings() {
  static ErrorSettings instance;
  return instance;
}

ErrorStatus& status() {
  static ErrorStatus instance;
  return instance;
}

ErrorHost*& installed_host() {
  static ErrorHost* host = nullptr;
  return host;
}

ErrorHost& host() {
  static StreamHost fallback;
  return installed_host() ? *installed_host() : fallback;
}

std::string record(ErrorState state, ErrorCode number, std::string_view extra) {
  std::string message(error_text(static_cast<std::int32_t>(number)));
  message.append(extra);
  status().state.exchange(static_cast<std::int32_t>(state));
  const std::lock_guard lock(status().mutex);
  status().message = message;
  return message;
}

void log_report(std::string_view kind, const std::string& message) {
  if (settings().log_file.empty()) return;
  host().append_log_line(settings().log_file, std::string(kind) + host().program_path() + " (?) :" + message);
}

// The program's error procedure, which reports made inside it do not call again.
void call_error_proc() {
  ErrorSettings& current = settings();
  if (!current.onerror || !current.error_proc) return;
  current.onerror = false;
  p_variant result;
  current.error_proc(&result, 0, {});
  current.onerror = true;
}

[[noreturn]] void end_program_now() {
  if (void (*before_end)() = std::exchange(settings().before_end, nullptr)) {
    const ScopedErrorLevel recorded(-1);
    before_end();
  }
  host().end_program(kFatalExitCode);
  std::terminate();  // a host's end_program never comes back
}

[[noreturn]] void show_and_end(const std::string& message) {
  host().show_box(kNoLineNumber, message, BoxKind::Fatal);
  end_program_now();
}

}  // namespace

std::string_view error_text(std::int32_t number) {
  return std::ranges::binary_search(kKnownNumbers, number) ? own_text(number) : std::string_view();
}

void report_error(ErrorCode number, std::string_view extra) {
  const std::string message = record(ErrorState::Error, number, extra);
  log_report("ERROR:\t", message);
  if (settings().level == -1) return call_error_proc();
  if (host().on_gui_thread()) host().unhook_main_window();
  show_and_end(message);
}

void report_warning(ErrorCode number, std::string_view extra) {
  const std::string message = record(ErrorState::Warning, number, extra);
  log_report("WARN:\t", message);
  if (settings().level <= 0) return call_error_proc();
  const bool unhooked = host().on_gui_thread() && host().unhook_main_window();
  if (settings().level == 2) show_and_end(message);
  if (host().show_box(kNoLineNumber, message, BoxKind::WarningOkCancel) == BoxAnswer::Cancel) {
    host().show_box(kNoLineNumber, kAborted, BoxKind::Aborted);
    end_program_now();
  }
  if (unhooked) host().rehook_main_window();
}

ErrorState take_error_state() { return static_cast<ErrorState>(status().state.exchange(0)); }

std::string last_error_message() {
  const std::lock_guard lock(status().mutex);
  return status().message;
}

std::int32_t error_level() { return settings().level; }

std::int32_t set_errorlevel(std::int32_t level) {
  const std::int32_t old = settings().level;
  if (level == -2 && !fast_mode())
    set_fast_mode(true);
  else if (level == old && fast_mode())
    set_fast_mode(false);
  else
    settings().level = level;
  return old;
}

void set_log_file(std::string_view name) {
  settings().log_file = name;
  if (name.empty()) return;
  for (const std::string& line : {std::string(" "), kLogRule, host().date_and_time(), kLogRule})
    host().append_log_line(settings().log_file, line);
}

const std::string& log_file() { return settings().log_file; }
void set_onerror_flag(bool on) { settings().onerror = on; }
bool onerror_flag() { return settings().onerror; }
void set_program_error_proc(Procedure procedure) { settings().error_proc = procedure; }
void set_before_error_end(void (*procedure)()) { settings().before_end = procedure; }

ErrorHost* set_error_host(ErrorHost* host) { return std::exchange(installed_host(), host); }

ScopedErrorLevel::ScopedErrorLevel(std::int32_t level) : saved_(std::exchange(settings().level, level)) {}
ScopedErrorLevel::~ScopedErrorLevel() { settings().level = saved_; }

void reset_errors() {
  settings() = ErrorSettings();
  status().state = 0;
  const std::lock_guard lock(status().mutex);
  status().message.clear();
}

}  // namespace quendra::runtime

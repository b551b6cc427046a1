// Numbered run-time errors and warnings. A failing operation reports a number and an extra text; the
// error level decides what follows:
//
//   level        error                      warning
//   -1           error procedure only       error procedure only
//   0            box, the program ends      error procedure only
//   1 (default)  box, the program ends      OK/Cancel box; Cancel ends the program
//   2            box, the program ends      box, the program ends
//   <= -2, >= 3  box, the program ends      <= -2: error procedure; >= 3: OK/Cancel box
//
// The program then goes on after the call that reported, unless it ended. Whatever the level, the
// error state and the message of the last report stay readable, so that code running at level -1 can
// show the message itself and keep its document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text/error_texts.h"
#include "editor/runtime/frames.h"

namespace quendra::runtime {

enum class ErrorState : std::int32_t { None = 0, Warning = 1, Error = 2 };

// The text of a number; the empty text for one that the run time does not know.
std::string_view error_text(std::int32_t number);

void report_error(ErrorCode number, std::string_view extra = {});
void report_warning(ErrorCode number, std::string_view extra = {});

// The state of the last report (None when there was none since the last call), which is cleared.
ErrorState take_error_state();
// The message of the last report: the number's text and the extra text.
std::string last_error_message();

std::int32_t error_level();
// The handler of the option "errorlevel"; returns the former level. -2 switches fast mode on instead,
// and the current level, given again while fast mode is on, switches it off; the level stays then.
std::int32_t set_errorlevel(std::int32_t level);

// The option "logfile": names the log and writes its header; an empty name ends logging.
void set_log_file(std::string_view name);
const std::string& log_file();
// The option "onerror": 1 lets the program's error procedure run.
void set_onerror_flag(bool on);
bool onerror_flag();
// The program's error procedure, or null; the editor has none.
void set_program_error_proc(Procedure procedure);
// Runs once, on the thread that reported, before a fatal error or a cancelled warning ends the
// program: the editor offers its modified documents for saving there. Reports made while it runs are
// only recorded. Null for none.
void set_before_error_end(void (*procedure)());

// What reporting needs of the windows side of the run time.
enum class BoxKind { Fatal, WarningOkCancel, Aborted };
enum class BoxAnswer { Ok, Cancel };

class ErrorHost {
 public:
  virtual ~ErrorHost() = default;
  virtual bool on_gui_thread() = 0;
  // Takes the run time's window procedure off the main window, so that the program's callback cannot
  // run during a box; true when it was on.
  virtual bool unhook_main_window() = 0;
  virtual void rehook_main_window() = 0;
  // A box owned by the main window: the fixed text, the message as its caption.
  virtual BoxAnswer show_box(std::string_view text, std::string_view caption, BoxKind kind) = 0;
  // Appends the line and CR LF to the file; a file that cannot be written is ignored.
  virtual void append_log_line(const std::string& file, std::string_view line) = 0;
  virtual std::string program_path() = 0;
  virtual std::string date_and_time() = 0;  // for the log header: date (mode 2), " - ", time (mode 0)
  [[noreturn]] virtual void end_program(std::int32_t exit_code) = 0;
};

// Installs the host (not owned) and returns the one before. Without one, a report that would show a
// box writes the message to the standard error stream instead, and the end of the program ends the
// process.
ErrorHost* set_error_host(ErrorHost* host);

// The exit code of a program that a fatal error ended.
constexpr std::int32_t kFatalExitCode = 2;

// Sets the error level for the life of the guard, without the fast-mode rule of set_errorlevel.
class ScopedErrorLevel {
 public:
  explicit ScopedErrorLevel(std::int32_t level);
  ScopedErrorLevel(const ScopedErrorLevel&) = delete;
  ~ScopedErrorLevel();

 private:
  std::int32_t saved_;
};

// Puts every error setting back to its start value; run-time start and tests.
void reset_errors();

}  // namespace quendra::runtime

// Recording and reporting numbered errors and warnings by the error level: below -1 only recorded, -1
// logged, 0 and 3 and above errors shown and fatal, 1 warnings shown with OK and Cancel, 2 warnings
// fatal as errors.
#include <cstdio>
#include <string>

#include "common/text/error_texts.h"
#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {
namespace {

std::string DatedLine(Program& program, const std::string& line) {
  const LocalTime now = program.clock().Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d - %02d:%02d - ", now.day, now.month, now.year, now.hour,
                now.minute);
  return stamp + line;
}

void Record(Machine& m, ErrorCode code, std::string_view extra) {
  if (m.error.number != 0) return;
  m.error.number = Number(code);
  m.Attend();
  m.error.extra = std::string(extra);
  m.error.line = m.SourceLine(m.cur_line);
  m.error.file = m.CurSourceFile();
}

std::string ReportLine(Machine& m, const char* prefix, const std::string& text) {
  return std::string(prefix) + "\t" + m.CurSourceFile() + " (" + std::to_string(m.SourceLine(m.cur_line)) +
         ") " + std::to_string(m.error.number) + ":" + text;
}

void Log(Program& program, Machine& m, const std::string& line) {
  program.reports().DebugOutput(line);
  const std::string& file = program.options().log_file;
  if (!file.empty()) program.reports().AppendToLog(file, DatedLine(program, line));
  (void)m;
}

}  // namespace

void Program::RaiseError(ErrorCode code, std::string_view extra) {
  Machine& m = *machine_;
  ++raised_;
  Record(m, code, extra);
  const int level = options_.error_level;
  if (level <= -2) return;
  const std::string text = std::string(ErrorText(code)) + std::string(extra);
  m.error.kind = 2;
  Log(*this, m, ReportLine(m, "ERROR:", text));
  if (level == -1) return;
  reports().WriteErrorLog("ERROR", m.SourceLine(m.cur_line), m.CurSourceFile(), m.error.number, text);
  reports().ShowError(text, m.ContextFor(m.context_line));
  exit_code_ = 2;
  m.stop = true;
  throw ProgramHalt{2};
}

void Program::RaiseWarning(ErrorCode code, std::string_view extra) {
  Machine& m = *machine_;
  ++raised_;
  Record(m, code, extra);
  const int level = options_.error_level;
  if (level <= -2) return;
  const std::string text = std::string(ErrorText(code)) + std::string(extra);
  m.error.kind = 1;
  if (level == 2) {
    m.error.kind = 2;
    Log(*this, m, ReportLine(m, "ERROR:", text));
    reports().WriteErrorLog("ERROR", m.SourceLine(m.cur_line), m.CurSourceFile(), m.error.number, text);
    reports().ShowError(text, m.ContextFor(m.context_line));
    exit_code_ = 2;
    m.stop = true;
    throw ProgramHalt{2};
  }
  Log(*this, m, ReportLine(m, "WARN:", text));
  if (level != 1) return;
  reports().WriteErrorLog("WARNING", m.SourceLine(m.cur_line), m.CurSourceFile(), m.error.number, text);
  if (!reports().ShowWarning(text, m.ContextFor(m.context_line))) {
    RaiseError(ErrorCode::ProgramCancelled);
    return;
  }
  pump().Pump();
  m.error.number = 0;
}

}  // namespace quendra

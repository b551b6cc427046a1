// The debug hooks: $B breakpoints, $D debug output, tracing, the line output of debug mode 2, and the
// variable listing that they and the debugger exports use.
#include <cstdio>
#include <string>

#include "common/text/error_texts.h"
#include "common/text/strings.h"
#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {

std::string Machine::ListVariables(std::string_view names) {
  std::string out;
  std::string_view rest = names;
  while (!Trim(rest).empty()) {
    const size_t comma = PosTopLevel(',', rest);
    const std::string name = UpperAnsi(Trim(rest.substr(0, comma)));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (name.empty() || name.find('[') != std::string::npos) continue;
    const int64_t symbol = vars.Find(name);
    void* cell = symbol < 0 ? nullptr : FindCell(static_cast<uint32_t>(symbol));
    if (!cell) continue;
    std::string value;
    switch (name.back()) {
      case '$': value = Variables::Cell<std::string>(cell); break;
      case '!': {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", Variables::Cell<double>(cell));
        value = buffer;
        break;
      }
      case '&':
      case '%': value = std::to_string(Variables::Cell<int32_t>(cell)); break;
      default: continue;
    }
    out.append(name).append(" = ").append(value).append("\r");
  }
  return out;
}

namespace {

void LineOutput(Machine& m) {
  Reports& reports = m.program.reports();
  if (m.CurSourceFile() != m.last_trace_file) {
    reports.DebugOutput("FILE:\t" + m.CurSourceFile());
    m.last_trace_file = m.CurSourceFile();
  }
  reports.DebugOutput(std::to_string(m.SourceLine(m.cur_line)) + "\t" +
                      std::string(Trim(m.store.lines[m.cur_line])));
}

// The box of the debug hooks at debug mode 0; Cancel ends the program.
void Confirm(Machine& m, const std::string& caption, const std::string& text) {
  if (!m.program.reports().ShowWarning(caption, text)) m.Fatal(ErrorCode::ProgramCancelled);
  m.program.pump().Pump();
}

}  // namespace

void Machine::TraceLine(const LineCache& cache) {
  if (cache.keyword.empty() || cache.keyword == "REM" || store.debug[cur_line].no_trace) return;
  const int mode = program.options().debug_mode;
  if (trace_on) {
    program.reports().WriteErrorLog("TRACE", SourceLine(cur_line), CurSourceFile(), 0, "");
    if (mode == 1) LineOutput(*this);
    if (mode == 0) Confirm(*this, "TRACE:", ContextFor(cur_line));
  }
  if (mode == 2) LineOutput(*this);
}

void Machine::Breakpoint(const LineCache& cache) {
  const std::string& text = cache.args;
  program.reports().WriteErrorLog("BREAKPOINT", SourceLine(cur_line), CurSourceFile(), 0, text);
  const std::string caption = "BREAKPOINT: " + text;
  const int mode = program.options().debug_mode;
  std::string output;
  if (mode > 0) {
    output = "BREAK:\t" + text;
    program.reports().DebugOutput(output);
  } else {
    output = std::string(ErrorText(ErrorCode::LineLabel)) + " " + std::to_string(SourceLine(cur_line)) +
             " in " + CurSourceFile();
    Confirm(*this, caption, output);
  }
  if (!program.options().log_file.empty()) program.reports().AppendToLog(program.options().log_file, output);
}

void Machine::DebugOut(LineCache& cache, Frame& frame) {
  ArgumentSite& site = *cache.site;
  Value value;
  const uint32_t at = EvaluateAt(frame, site, 0, Delimiter::Comma, Expect::Any, value);
  const std::string text(Trim(value.text()));
  const std::string list =
      at < site.text.size() ? ListVariables(std::string_view(site.text).substr(at)) : std::string();
  program.reports().WriteErrorLog("DEBUGINFO", SourceLine(cur_line), CurSourceFile(), 0, text);
  std::string output = "DEBUG:\t" + text;
  if (program.options().debug_mode > 0) {
    output += "\r\n\t" + ReplaceAll(list, "\r", "\r\n\t");
    program.reports().DebugOutput(output);
  } else {
    output = std::string(ErrorText(ErrorCode::LineLabel)) + " " + std::to_string(SourceLine(cur_line)) +
             " in " + CurSourceFile() + "\r\r" + list;
    Confirm(*this, "DEBUGINFO: " + text, output);
  }
  if (!program.options().log_file.empty()) program.reports().AppendToLog(program.options().log_file, output);
}

}  // namespace quendra

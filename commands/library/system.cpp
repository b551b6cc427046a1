// The program's own surroundings: environment variables, its command line and parameters, waiting, its
// log file and the debugger output, and the error level.
#include <chrono>
#include <string>
#include <thread>

#include "commands/library/file_system.h"
#include "commands/library/library_families.h"
#include "commands/library/platform.h"
#include "engine/call.h"
#include "engine/expressions/node.h"
#include "engine/variables/variables.h"

namespace quendra {

namespace {

void CmdSetenv(Call& call) {
  const std::string name = call.Text();
  SetEnvironment(name, call.LastText());
}

void FnGetenv(Call& call) { call.Return(GetEnvironment(call.LastText())); }

void CmdSleep(Call& call) {
  const int32_t milliseconds = call.LastInt();
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void CmdLogout(Call& call) {
  const std::string text = call.LastText();
  const std::string& file = call.program().options().log_file;
  if (file.empty()) return;
  // Write failures are silent: the log must never stop the program.
  OsFile log;
  if (log.Open(file, FileAccess::Write, FileCreation::OpenOrCreate) != 0) return;
  const std::string line = text + "\r\n";
  if (log.SeekToEnd() == 0) log.Write(line.data(), line.size());
}

void CmdDebugout(Call& call) {
  const int32_t level = call.Int();
  const std::string text = call.LastAny().text();
  if (call.program().options().debug_mode >= level) call.program().reports().DebugOutput(text);
}

void CmdSeterrorlevel(Call& call) {
  const int32_t level = call.LastInt();
  Options& options = call.program().options();
  // -2 is fast mode, as programs have always used it; the error level stays.
  options.fast_mode = level == -2;
  if (level != -2) options.error_level = level;
  call.ResumePumping();
}

void FnPar(Call& call) {
  const int32_t n = call.LastInt();
  const auto arguments = call.program().arguments();
  if (n < 0 || static_cast<size_t>(n) > arguments.size()) {
    call.Fail(ErrorCode::CommandLineParameterMissing);
    return call.Return(std::string());
  }
  call.Return(n == 0 ? InterpreterPath() : arguments[static_cast<size_t>(n) - 1]);
}

std::string ArrayType(Call& call, int32_t index) {
  const ArrayVar* array = call.Array(index);
  if (!array) return {};
  std::string text(1, array->suffix == '%' ? '&' : array->suffix);
  if (array->dynamic) return text + "[]";
  text += '[';
  bool first = true;
  for (const int32_t bound : array->bounds) {
    if (bound <= 0) continue;
    if (!first) text += ',';
    text += std::to_string(bound);
    first = false;
  }
  return text + "]";
}

void FnPtype(Call& call) {
  const int32_t n = call.LastInt();
  if (n < 1 || n > call.ProcedureArgumentCount() || n > 15) {
    call.Fail(ErrorCode::NoSuchParameter);
    return call.Return(std::string());
  }
  const Value& slot = call.frame().slots[n];
  if (slot.kind == 'b' || slot.kind == 'o' || slot.kind == 's') return call.Return(std::string(1, slot.kind));
  switch (slot.type) {
    case ValueType::Text: return call.Return("$");
    case ValueType::Integer:
    case ValueType::Long: return call.Return("&");
    case ValueType::Float: return call.Return("!");
    case ValueType::ArrayRef: return call.Return(ArrayType(call, slot.integer));
    default: return call.Return(std::string());
  }
}

constexpr Statement kStatements[] = {
    {"SETENV", CmdSetenv},
    {"SLEEP", CmdSleep},
    {"LOGOUT", CmdLogout},
    {"DEBUGOUT", CmdDebugout, Effect::Windows},
    {"SETERRORLEVEL", CmdSeterrorlevel},
};

constexpr Function kFunctions[] = {
    {"GETENV$", FnGetenv},
    {"PAR$", FnPar},
    {"PTYPE$", FnPtype},
};

}  // namespace

extern const Family kSystemServicesFamily{
    .name = "system services", .statements = kStatements, .functions = kFunctions};

}  // namespace quendra

#include "engine/errors/debugger.h"

#include "engine/core/machine.h"
#include "engine/program.h"

namespace quendra {

bool DebuggerActive(Program& program) { return program.options().debug_mode > 0; }

int32_t DebuggerLine(Program& program) { return DebuggerActive(program) ? program.machine().cur_line : 0; }

std::optional<std::string> DebuggerVariables(Program& program, std::string_view names) {
  if (!DebuggerActive(program)) return std::nullopt;
  return program.machine().ListVariables(names);
}

int32_t DebuggerSetMode(Program& program, int32_t mode) {
  int32_t& debug_mode = program.options().debug_mode;
  const int32_t previous = debug_mode;
  if (previous > 0) debug_mode = mode;
  program.machine().trace_on = debug_mode == 2;
  program.machine().UpdateLineChecks();
  return previous;
}

}  // namespace quendra

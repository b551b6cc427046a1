// What an outside debugger can ask of a running program: the line it runs and the values of named
// variables, while the program's debug mode (SET "DEBUGMODE") is on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendra {

class Program;

// The store index of the running statement (not its source line) while debugging is on, else 0.
int32_t DebuggerLine(Program& program);
// Whether debugging is on.
bool DebuggerActive(Program& program);
// "NAME = value" and CR for each listed variable that exists, while debugging is on.
std::optional<std::string> DebuggerVariables(Program& program, std::string_view names);
// The previous mode. A debugger can change the mode only while debugging is on (and switch it off with
// 0); tracing follows: it is on exactly in mode 2.
int32_t DebuggerSetMode(Program& program, int32_t mode);

}  // namespace quendra

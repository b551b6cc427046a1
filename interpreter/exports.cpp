// The functions through which an outside debugger follows the running program. They read the engine's
// state without a lock: their answers are consistent on the interpreter's thread or while a debugger
// holds it. Short strings are length-prefixed, at most 255 characters.
#include "interpreter/exports.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/errors/debugger.h"

namespace quendra {
namespace {

Program* running = nullptr;
constexpr char kDebuggerName[] = "Interpreter";

void ToShortString(unsigned char* buffer, std::string_view text) {
  const size_t length = std::min<size_t>(text.size(), 255);
  buffer[0] = static_cast<unsigned char>(length);
  std::memcpy(buffer + 1, text.data(), length);
}

bool Active() { return running && DebuggerActive(*running); }

}  // namespace

void SetDebuggedProgram(Program* program) { running = program; }

}  // namespace quendra

using quendra::running;

extern "C" {

const char* __stdcall DebugVarInfo(const char* names) {
  static std::string answer;  // valid until the next call
  if (!running || !names) return nullptr;
  const auto listed = quendra::DebuggerVariables(*running, names);
  if (!listed) return nullptr;
  answer = *listed;
  return answer.c_str();
}

const char* DebugFileName() { return quendra::Active() ? quendra::kDebuggerName : ""; }

int __stdcall DebugSetMode(int mode) { return running ? quendra::DebuggerSetMode(*running, mode) : 0; }

void __stdcall SDebugVarInfo(unsigned char* result, const unsigned char* names) {
  if (!result) return;
  std::string listed;
  if (running && names) {
    listed =
        quendra::DebuggerVariables(*running, std::string(reinterpret_cast<const char*>(names) + 1, names[0]))
            .value_or(std::string());
  }
  quendra::ToShortString(result, listed);
}

void __stdcall SDebugFileName(unsigned char* result) {
  if (result) quendra::ToShortString(result, quendra::Active() ? quendra::kDebuggerName : "");
}

int DebugLine() { return running ? quendra::DebuggerLine(*running) : 0; }

}  // extern "C"

// The subclass procedure: the program's one SUBCLASSPROC, run from inside a window procedure for a
// message of a window that SUBCLASS handed to the interpreter. The engine runs the procedure; the window
// side installs the window procedure, keeps the replaced ones and calls them.
#pragma once

#include <cstdint>

namespace quendra {

class Program;

// The message being handled, as &SWND, %SMESSAGE, &SWPARAM and &SLPARAM read it.
struct SubclassMessage {
  int32_t window = 0;
  int32_t message = 0;
  int32_t wparam = 0, lparam = 0;
};

struct SubclassOutcome {
  int32_t result = 0;     // the value of the procedure's RETURN
  bool answered = false;  // WINPROC 0 was set: the replaced procedure must not run
};

// Runs the SUBCLASSPROC for `message` when `waiting` (the program waits for events) and either no
// subclass procedure runs yet or SUBCLASSMODE allows nesting; otherwise, and once the program is
// stopping, nothing runs. No message pumping happens while it runs. May throw ProgramHalt.
SubclassOutcome RunSubclassProc(Program& program, const SubclassMessage& message, bool waiting);

// Whether message pumping is off: in fast mode and while a subclass procedure runs.
bool PumpSuspended(Program& program);

// The message of the innermost running subclass call; null when none runs.
const SubclassMessage* RunningSubclassMessage(Program& program);

}  // namespace quendra

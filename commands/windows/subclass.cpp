// SUBCLASS hands a window's messages to the program's SUBCLASSPROC: the window gets the interpreter's
// subclass procedure, which runs the program's procedure while the program waits and then, unless the
// procedure answered the message itself (WINPROC 0), calls the window procedure it replaced.
#include "engine/core/subclass.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "commands/windows/main_window.h"
#include "commands/windows/window_procedures.h"
#include "commands/windows/windows_family.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

struct ReplacedProcedure {
  HWND window;
  WNDPROC procedure;
};

// The procedures SUBCLASS replaced; entries stay until the program ends.
std::vector<ReplacedProcedure>& Replaced() {
  static std::vector<ReplacedProcedure> entries;
  return entries;
}

WNDPROC ReplacedProcedureOf(HWND window) {
  const auto& entries = Replaced();
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const ReplacedProcedure& entry) { return entry.window == window; });
  return found == entries.end() ? nullptr : found->procedure;
}

int32_t AsInt(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowState& state = TheWindow();
  SubclassOutcome outcome;
  // No exception leaves a window procedure: a program end is carried out by the pump.
  try {
    if (state.program) {
      const SubclassMessage handled{AsInt(window), static_cast<int32_t>(message),
                                    static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)};
      outcome = RunSubclassProc(*state.program, handled, state.console.waiting_for_event);
    }
  } catch (const ProgramHalt& halt) {
    TheEvents().pending_exit = halt.exit_code;
    PostQuitMessage(halt.exit_code);
    outcome = {};
  } catch (...) {
    TheEvents().pending_exit = 2;
    PostQuitMessage(2);
    outcome = {};
  }
  if (!outcome.answered) {
    if (WNDPROC replaced = ReplacedProcedureOf(window)) {
      return CallWindowProcA(replaced, window, message, wparam, lparam);
    }
  }
  return outcome.result;
}

// SUBCLASS hwnd, n: n > 0 installs the subclass procedure, n <= 0 gives back the replaced one.
void CmdSubclass(Call& call) {
  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(call.Int()));
  const int32_t mode = call.LastInt();
  if (mode > 0) {
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassWndProc)));
    if (previous && previous != SubclassWndProc && !ReplacedProcedureOf(window)) {
      Replaced().push_back({window, previous});
    }
  } else if (WNDPROC replaced = ReplacedProcedureOf(window)) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replaced));
  }
}

// A negative argument matches any window or message.
void FnSubclassMessage(Call& call) {
  const int32_t window = call.Int();
  const int32_t message = call.LastInt();
  const SubclassMessage* running = RunningSubclassMessage(call.program());
  if (!running) {
    call.Fail(ErrorCode::OnlyInSubclassProc);
    return call.ReturnInt(0);
  }
  const bool window_matches = window < 0 || window == running->window;
  const bool message_matches = message < 0 || message == running->message;
  call.ReturnInt(window_matches && message_matches ? 1 : 0);
}

const SubclassMessage& Running(Call& call) {
  static const SubclassMessage none;
  const SubclassMessage* running = RunningSubclassMessage(call.program());
  return running ? *running : none;
}

void VarScProc(Call& call) { call.ReturnLong(AsInt(reinterpret_cast<void*>(SubclassWndProc))); }
void VarSWnd(Call& call) { call.ReturnLong(Running(call).window); }
void VarSMessage(Call& call) { call.ReturnInt(Running(call).message); }
void VarSWParam(Call& call) { call.ReturnLong(Running(call).wparam); }
void VarSLParam(Call& call) { call.ReturnLong(Running(call).lparam); }

// Windows that outlive the program get their own procedures back, so that they still clean up.
void EndProgram(Program&) {
  for (const ReplacedProcedure& entry : Replaced()) {
    if (IsWindow(entry.window) &&
        GetWindowLongPtrA(entry.window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(SubclassWndProc)) {
      SetWindowLongPtrA(entry.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.procedure));
    }
  }
  Replaced().clear();
}

constexpr Statement kStatements[] = {
    {"SUBCLASS", CmdSubclass, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"SUBCLASSMESSAGE", FnSubclassMessage, Effect::None},
};

constexpr SystemVariable kVariables[] = {
    {"&SCPROC", VarScProc, Effect::None},     {"&SWND", VarSWnd, Effect::None},
    {"%SMESSAGE", VarSMessage, Effect::None}, {"&SWPARAM", VarSWParam, Effect::None},
    {"&SLPARAM", VarSLParam, Effect::None},
};

}  // namespace

const Family kSubclassFamily = {"SUBCLASS", kStatements, kFunctions, kVariables, {}, nullptr, EndProgram};

}  // namespace quendra

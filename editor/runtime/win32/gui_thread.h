// The GUI thread: the process's main thread, which owns every window and runs the only message loop,
// and the program thread, on which the translated program runs. The program ends with end_program;
// the GUI thread finalises the run time only once the program thread has really ended.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/runtime/event_channel.h"

namespace quendra::runtime {

using ProgramMain = void (*)();

// What the loops use of the window module's state; the window module sets it.
struct GuiState {
  HINSTANCE instance = nullptr;
  DWORD gui_thread_id = 0;
  HANDLE done_event = nullptr;
  HWND request_window = nullptr;
  HWND main_window = nullptr;
  HWND current_dialog = nullptr;
  HWND tooltip = nullptr;
  HACCEL accelerators = nullptr;
  std::int32_t accelerator_count = 0;
  bool system_command_as_command = false;
  std::int32_t next_control_id = 1000;
  // The font every new control gets: 0 none, 1 the drawing font, else that font's handle.
  std::intptr_t control_font_mode = 0;
  HANDLE program_thread = nullptr;
  DWORD program_thread_id = 0;
  HANDLE gui_thread = nullptr;
};

GuiState& gui_state();
// The GUI thread's id, known before the program thread starts; a program posts to it and joins its
// input with it.
DWORD gui_thread_id();

// The GUI side's start and end; run_runtime calls them.
bool gui_init(HINSTANCE instance);
void gui_exit();
// Runs the program thread and the message loop until the quit message; returns its exit code.
std::int32_t gui_thread_main(ProgramMain program);

// Serves what is queued without waiting; a quit message seen here is posted again.
void pump_messages();
void store_last_message(const MSG& message);

// The main window went away while the program runs: the open files are flushed and the process ends
// with code 0 at once, whatever the program thread does.
[[noreturn]] void terminate_program();
// Whether the run time is ending, so that its windows go without ending the process.
bool runtime_ending();

// Ends the program with the exit code and never returns. On the program thread it unwinds to the
// thread's start; on the GUI thread the open files are flushed and the process ends at once.
[[noreturn]] void end_program(std::int32_t exit_code);

// Starts the run time's modules, runs the program, stops the modules and gives the exit code. The
// editor's entry point calls it with its main routine.
std::int32_t run_runtime(HINSTANCE instance, ProgramMain program);

}  // namespace quendra::runtime

#include "editor/runtime/win32/gui_thread.h"

#include <ole2.h>

#include <atomic>
#include <string>

#include "editor/runtime/areas.h"
#include "editor/runtime/arrays.h"
#include "editor/runtime/environment.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/files.h"
#include "editor/runtime/frames.h"
#include "editor/runtime/objects.h"
#include "editor/runtime/options.h"
#include "editor/runtime/settings.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/win32/subclass.h"
#include "editor/runtime/win32/system_files.h"
#include "editor/runtime/win32/system_hosts.h"
#include "editor/runtime/win32/window_module.h"
#include "editor/runtime/win32/window_procedures.h"

namespace quendra::runtime {
namespace {

// Unwinds the program thread from end_program to its start routine; nothing else catches it.
struct ProgramEnd {
  std::int32_t exit_code;
};

// Set by the program thread when it ends the program, before it posts the quit message.
std::atomic<bool> program_ended{false};
// Set while the run time closes its windows, which then do not end the process.
std::atomic<bool> ending{false};

DWORD WINAPI program_thread_start(void* main) {
  try {
    reinterpret_cast<ProgramMain>(main)();
    end_program(0);
  } catch (const ProgramEnd& end) {
    return static_cast<DWORD>(end.exit_code);
  }
}

std::string module_path() {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  char full[MAX_PATH + 1] = {};
  return GetFullPathNameA(path, MAX_PATH, full, nullptr) ? full : path;
}

// Waits for the program thread while still serving what other threads send to this one.
void wait_for_program_thread(HANDLE thread) {
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // delivers the sent messages
  }
}

void close_thread_handles() {
  GuiState& gui = gui_state();
  if (gui.program_thread) CloseHandle(gui.program_thread);
  if (gui.gui_thread) CloseHandle(gui.gui_thread);
  gui.program_thread = gui.gui_thread = nullptr;
}

// What the program may have written and not yet flushed reaches its files before the process ends.
[[noreturn]] void end_process(std::int32_t exit_code) {
  close_all_files();
  ExitProcess(static_cast<UINT>(exit_code));
}

void runtime_init(HINSTANCE instance) {
  ending = false;
  if (!gui_init(instance)) ExitProcess(1);
  window_module_init();
  reset_files();
  drawing_init();
  menu_init();
}

void runtime_exit() {
  ending = true;
  close_all_files();
  window_module_exit();
  reset_hidden_list();
  menu_exit();
  drawing_exit();
  gui_exit();
}

}  // namespace

GuiState& gui_state() {
  static GuiState state;
  return state;
}

DWORD gui_thread_id() { return gui_state().gui_thread_id; }

bool gui_init(HINSTANCE instance) {
  GuiState& gui = gui_state();
  gui = GuiState();
  program_ended = false;
  gui.instance = instance;
  gui.gui_thread_id = GetCurrentThreadId();
  value_settings() = ValueSettings();
  reset_errors();
  reset_options();
  reset_frames();
  reset_environment();
  reset_subclassing();
  gui.done_event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  event_channel().discard_queued();
  event_channel().set_release_hook(release_held_keys_later);
  OleInitialize(nullptr);
  set_command_line(GetCommandLineA(), module_path());
  install_system_hosts();
  return gui.done_event && create_request_window(instance);
}

void gui_exit() {
  GuiState& gui = gui_state();
  if (gui.done_event) CloseHandle(gui.done_event);
  OleUninitialize();
  if (gui.accelerators) DestroyAcceleratorTable(gui.accelerators);
  free_arrays();
  reset_areas();
  free_class_tables();
  destroy_request_window(gui.instance);
  remove_system_hosts();
  gui = GuiState();
}

std::int32_t gui_thread_main(ProgramMain program) {
  GuiState& gui = gui_state();
  gui.program_thread = CreateThread(nullptr, 0, program_thread_start, reinterpret_cast<void*>(program),
                                    CREATE_SUSPENDED, &gui.program_thread_id);
  if (!gui.program_thread) return 1;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &gui.gui_thread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  ResumeThread(gui.program_thread);
  const std::int32_t exit_code = run_message_loop();
  // The run time is finalised only after the program thread has ended; a program thread that did not
  // end the program is still using it, so then the process ends here.
  if (!program_ended) end_process(exit_code);
  wait_for_program_thread(gui.program_thread);
  close_thread_handles();
  return exit_code;
}

void terminate_program() { end_process(0); }

bool runtime_ending() { return ending; }

// The last message goes into the record of the next event, as the window procedures' do.
void store_last_message(const MSG& message) {
  window_events().set_last_message({address_of(message.hwnd), message.message,
                                    static_cast<std::uint32_t>(message.wParam),
                                    static_cast<std::uint32_t>(message.lParam)});
}

void end_program(std::int32_t exit_code) {
  if (fast_mode()) {
    post_request(GuiRequestCode::LeaveFullLoop);
    post_request(GuiRequestCode::LeaveFastMode);
  }
  // On the GUI thread the program thread is parked or running: it cannot be unwound from here.
  if (on_gui_thread()) end_process(exit_code);
  program_ended = true;
  PostThreadMessageA(gui_state().gui_thread_id, WM_QUIT, static_cast<WPARAM>(exit_code), 0);
  throw ProgramEnd{exit_code};
}

std::int32_t run_runtime(HINSTANCE instance, ProgramMain program) {
  runtime_init(instance);
  const std::int32_t exit_code = gui_thread_main(program);
  runtime_exit();
  return exit_code;
}

}  // namespace quendra::runtime

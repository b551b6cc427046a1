#include "editor/runtime/win32/gui_requests.h"

#include <commctrl.h>

#include <array>
#include <atomic>
#include <deque>
#include <utility>
#include <vector>

#include "editor/runtime/event_channel.h"
#include "editor/runtime/options.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/request_handlers.h"
#include "editor/runtime/win32/window_procedures.h"

namespace quendra::runtime {
namespace {

GuiRequestCode code_of(const MSG& message) { return static_cast<GuiRequestCode>(message.wParam); }

bool is_request(const MSG& message, GuiRequestCode code) {
  return is_request_message(message.message) && message.message != kOwnedRequest && code_of(message) == code;
}

// The program's next wait releases the keys held after an accelerator.
constexpr UINT kReleaseKeys = WM_APP + 5;

bool is_keyboard_message(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// A held key message with the keyboard state of its moment: Ctrl, Shift and Alt may be up again when it
// is handled, and the accelerators, the translation into characters and the controls read that state.
struct HeldKey {
  MSG message;
  std::array<BYTE, 256> state;
};

// After an accelerator the keys typed later wait here until the program has taken the command: a
// line break or a save comes before the characters typed after it.
struct HeldKeys {
  std::deque<HeldKey> messages;
  std::atomic<bool> holding{false};
};

HeldKeys& held_keys() {
  static HeldKeys keys;
  return keys;
}

// The window messages of a loop: accelerators, dialog keys, tooltips, then the window's own handling.
void handle_window_message(MSG& message, bool dialog_keys) {
  GuiState& gui = gui_state();
  HeldKeys& held = held_keys();
  if (held.holding && is_keyboard_message(message.message)) {
    HeldKey key{message, {}};
    GetKeyboardState(key.state.data());
    held.messages.push_back(key);
    return;
  }
  if (gui.accelerators && gui.main_window &&
      TranslateAcceleratorA(gui.main_window, gui.accelerators, &message)) {
    if (event_channel().hold_keys_unless_idle()) held.holding = true;
    return;
  }
  if (dialog_keys && gui.current_dialog && IsDialogMessageA(gui.current_dialog, &message)) return;
  if (gui.tooltip && message.message == WM_MOUSEMOVE)
    SendMessageA(gui.tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
  if (gui.system_command_as_command && message.message == WM_SYSCOMMAND) {
    message.message = WM_COMMAND;
    message.wParam = LOWORD(message.wParam);
    message.lParam = 0;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

// Fast mode's full loop: every message, until the program leaves it (40984).
void full_loop() {
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    if (is_request(message, GuiRequestCode::LeaveFullLoop)) return;
    if (is_request_message(message.message)) {
      DispatchMessageA(&message);
      continue;
    }
    store_last_message(message);
    handle_window_message(message, true);
  }
  if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));  // the enclosing loops end too
}

// Fast mode: requests only, window messages stay queued, until the program leaves it (40982).
LRESULT request_only_loop() {
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, kWaitedRequest, kOwnedRequest)) > 0) {
    if (is_request(message, GuiRequestCode::LeaveFastMode)) return 0;
    if (is_request(message, GuiRequestCode::EnterFullLoop)) {
      full_loop();
      continue;
    }
    DispatchMessageA(&message);
  }
  if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
  return 0;
}

// After a call into a DLL or a sleep, fast mode lets the window messages they caused be handled.
bool wants_full_loop(GuiRequestCode code) {
  return code == GuiRequestCode::CallFunction || code == GuiRequestCode::CallFunctionCdecl ||
         code == GuiRequestCode::Sleep;
}

// No exception crosses the window procedure.
LRESULT serve_safely(GuiRequestCode code, LPARAM argument) {
  try {
    return serve_request(code, argument);
  } catch (...) {
    return 0;
  }
}

LRESULT CALLBACK request_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto code = static_cast<GuiRequestCode>(wparam);
  switch (message) {
    case kSentRequest: {
      const LRESULT result = serve_safely(code, lparam);
      if (fast_mode() && wants_full_loop(code)) post_request(GuiRequestCode::EnterFullLoop);
      return result;
    }
    case kWaitedRequest:
      serve_safely(code, lparam);
      SetEvent(gui_state().done_event);
      return 0;
    case kUnwaitedRequest: return serve_safely(code, lparam);
    case kReleaseKeys: release_held_keys(); return 0;
    case kOwnedRequest: try { std::unique_ptr<OwnedRequest>(reinterpret_cast<OwnedRequest*>(lparam))->serve();
      } catch (...) {
      }
      return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

constexpr char kRequestClass[] = "CW";

}  // namespace

LRESULT serve_fast_mode(LPARAM) { return request_only_loop(); }

LRESULT serve_nothing(LPARAM) { return 0; }

LRESULT serve_peek_queue(LPARAM argument) {
  auto& block = *reinterpret_cast<PeekMessageBlock*>(argument);
  MSG message;
  block.waiting = PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  if (block.waiting) store_last_message(message);
  return 0;
}

LRESULT serve_destroy_window(LPARAM argument) {
  auto& block = *reinterpret_cast<DestroyWindowBlock*>(argument);
  if (IsWindow(block.window)) discard_events_of(block.window);
  block.result = DestroyWindow(block.window);
  return block.result;
}

// Pumps for a sender of keys: what is queued now, without the dialog keys.
LRESULT serve_pump(LPARAM) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (is_request_message(message.message)) {
      DispatchMessageA(&message);
      continue;
    }
    handle_window_message(message, false);
  }
  return 0;
}

LRESULT serve_sleep(LPARAM milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
  return 0;
}

LRESULT serve_input_waiting(LPARAM argument) {
  Sleep(0);
  reinterpret_cast<InputWaitingBlock*>(argument)->waiting = GetQueueStatus(QS_INPUT) != 0;
  return 0;
}

// The accelerator table again, one entry longer; the main window's translation uses it from now on.
LRESULT serve_add_accelerator(LPARAM argument) {
  const auto& block = *reinterpret_cast<const AcceleratorBlock*>(argument);
  GuiState& gui = gui_state();
  std::vector<ACCEL> entries(static_cast<std::size_t>(gui.accelerator_count) + 1);
  if (gui.accelerator_count > 0) {
    CopyAcceleratorTableA(gui.accelerators, entries.data(), gui.accelerator_count);
    DestroyAcceleratorTable(gui.accelerators);
  }
  BYTE flags = FVIRTKEY;
  if (block.modifiers & 1) flags |= FSHIFT;
  if (block.modifiers & 2) flags |= FCONTROL;
  if (block.modifiers & 4) flags |= FALT;
  entries.back() = {flags, block.key, block.command};
  gui.accelerators = CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
  gui.accelerator_count = static_cast<std::int32_t>(entries.size());
  return 0;
}

// Fills a list or combo box from the hidden list, drawn once at the end.
LRESULT serve_fill_list(LPARAM argument) {
  const auto& block = *reinterpret_cast<const FillListBlock*>(argument);
  SendMessageA(block.control, WM_SETREDRAW, FALSE, 0);
  const std::int32_t count = block.strings->count();
  if (count > 99 && block.init_storage_message)
    SendMessageA(block.control, block.init_storage_message, count, static_cast<LPARAM>(count) * 32);
  for (const p_string& text : *block.strings)
    SendMessageA(block.control, block.add_message, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(block.control, WM_SETREDRAW, TRUE, 0);
  return 0;
}

LRESULT serve_call_function(LPARAM argument) {
  auto& block = *reinterpret_cast<DllCallBlock*>(argument);
  block.result =
      call_with_arguments(block.function, {block.arguments, static_cast<std::size_t>(block.count)});
  return 0;
}

void release_held_keys() {
  HeldKeys& held = held_keys();
  if (!held.holding) return;
  held.holding = false;
  // A held accelerator holds the keys after it again, in their order. Each key is handled in the
  // keyboard state of its moment, and the characters that it makes before the next key, as they would
  // have been without the hold; then the state of now comes back.
  std::deque<HeldKey> messages = std::exchange(held.messages, {});
  std::array<BYTE, 256> now{};
  GetKeyboardState(now.data());
  for (HeldKey& key : messages) {
    SetKeyboardState(key.state.data());
    handle_window_message(key.message, true);
    MSG character;
    while (PeekMessageA(&character, nullptr, WM_CHAR, WM_DEADCHAR, PM_REMOVE) ||
           PeekMessageA(&character, nullptr, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE))
      handle_window_message(character, true);
  }
  SetKeyboardState(now.data());
}

void release_held_keys_later() { PostMessageA(request_window(), kReleaseKeys, 0, 0); }

bool on_gui_thread() { return GetCurrentThreadId() == gui_state().gui_thread_id; }
HWND request_window() { return gui_state().request_window; }

LRESULT send_request(GuiRequestCode code, LPARAM argument) {
  return SendMessageA(request_window(), kSentRequest, static_cast<WPARAM>(code), argument);
}

void post_request_and_wait(GuiRequestCode code, LPARAM argument) {
  if (on_gui_thread()) {
    serve_request(code, argument);
    return;
  }
  PostMessageA(request_window(), kWaitedRequest, static_cast<WPARAM>(code), argument);
  WaitForSingleObject(gui_state().done_event, INFINITE);
}

void post_request(GuiRequestCode code, LPARAM argument) {
  PostMessageA(request_window(), kUnwaitedRequest, static_cast<WPARAM>(code), argument);
}

void post_owned_request(std::unique_ptr<OwnedRequest> request) {
  if (on_gui_thread()) return request->serve();
  PostMessageA(request_window(), kOwnedRequest, 0, reinterpret_cast<LPARAM>(request.release()));
}

void pump_messages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that ends the program
      return;
    }
    if (is_request_message(message.message)) {
      DispatchMessageA(&message);
      continue;
    }
    handle_window_message(message, true);
  }
}

// The loop of the GUI thread until the quit message; its exit code.
std::int32_t run_message_loop() {
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    if (is_request_message(message.message)) {
      DispatchMessageA(&message);
      continue;
    }
    handle_window_message(message, true);
    store_last_message(message);
  }
  return got == 0 ? static_cast<std::int32_t>(message.wParam) : 1;
}

bool create_request_window(HINSTANCE instance) {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = request_window_proc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kRequestClass;
  if (!RegisterClassA(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  gui_state().request_window =
      CreateWindowExA(0, kRequestClass, kRequestClass, 0, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  return gui_state().request_window != nullptr;
}

void destroy_request_window(HINSTANCE instance) {
  held_keys().messages.clear();
  held_keys().holding = false;
  if (gui_state().request_window) DestroyWindow(gui_state().request_window);
  gui_state().request_window = nullptr;
  UnregisterClassA(kRequestClass, instance);
}

}  // namespace quendra::runtime

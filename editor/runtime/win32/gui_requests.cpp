#include "editor/runtime/win32/gui_requests.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "editor/runtime/options.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/win32/create_requests.h"
#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/menus.h"

namespace quendra::runtime {
namespace {

GuiRequestCode code_of(const MSG& message) { return static_cast<GuiRequestCode>(message.wParam); }

bool is_request(const MSG& message, GuiRequestCode code) {
  return is_request_message(message.message) && message.message != kOwnedRequest && code_of(message) == code;
}

// The window messages of a loop: accelerators, dialog keys, tooltips, then the window's own handling.
void handle_window_message(MSG& message, bool dialog_keys) {
  GuiState& gui = gui_state();
  if (gui.accelerators && gui.main_window &&
      TranslateAcceleratorA(gui.main_window, gui.accelerators, &message))
    return;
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
LRESULT request_only_loop(LPARAM) {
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

LRESULT nothing(LPARAM) { return 0; }

LRESULT peek_message(LPARAM argument) {
  auto& block = *reinterpret_cast<PeekMessageBlock*>(argument);
  MSG message;
  block.waiting = PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  if (block.waiting) store_last_message(message);
  return 0;
}

LRESULT destroy_window(LPARAM argument) {
  auto& block = *reinterpret_cast<DestroyWindowBlock*>(argument);
  block.result = DestroyWindow(block.window);
  return block.result;
}

// Pumps for a sender of keys: what is queued now, without the dialog keys.
LRESULT pump_for_keys(LPARAM) {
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

LRESULT sleep_for(LPARAM milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
  return 0;
}

LRESULT input_waiting(LPARAM argument) {
  Sleep(0);
  reinterpret_cast<InputWaitingBlock*>(argument)->waiting = GetQueueStatus(QS_INPUT) != 0;
  return 0;
}

// The accelerator table again, one entry longer; the main window's translation uses it from now on.
LRESULT add_accelerator(LPARAM argument) {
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

LRESULT create_control_window(LPARAM argument) {
  auto& block = *reinterpret_cast<ControlCreateBlock*>(argument);
  GuiState& gui = gui_state();
  const UINT_PTR id = block.use_given_id ? block.id : static_cast<UINT_PTR>(gui.next_control_id++);
  const HINSTANCE instance = block.use_given_id ? block.instance : gui.instance;
  block.result = CreateWindowExA(block.extended_style, block.window_class, block.text, block.style, block.x,
                                 block.y, block.width, block.height, block.parent,
                                 reinterpret_cast<HMENU>(id), instance, nullptr);
  if (!block.no_font) apply_control_font(block.result);
  return 0;
}

// Fills a list or combo box from the hidden list, drawn once at the end.
LRESULT fill_list(LPARAM argument) {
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

LRESULT call_function(LPARAM argument) {
  auto& block = *reinterpret_cast<DllCallBlock*>(argument);
  block.result =
      call_with_arguments(block.function, {block.arguments, static_cast<std::size_t>(block.count)});
  return 0;
}

struct RequestHandler {
  GuiRequestCode code;
  LRESULT (*serve)(LPARAM argument);
};

constexpr RequestHandler kHandlers[] = {
    {GuiRequestCode::CreateControl, create_control_window},
    {GuiRequestCode::PeekQueue, peek_message},
    {GuiRequestCode::DestroyWindow, destroy_window},
    {GuiRequestCode::PumpMessages, pump_for_keys},
    {GuiRequestCode::Sleep, sleep_for},
    {GuiRequestCode::InputWaiting, input_waiting},
    {GuiRequestCode::FillList, fill_list},
    {GuiRequestCode::EnterFastMode, request_only_loop},
    // Outside fast mode's loops these do nothing; a surplus one is routine.
    {GuiRequestCode::LeaveFastMode, nothing},
    {GuiRequestCode::EnterFullLoop, nothing},
    {GuiRequestCode::LeaveFullLoop, nothing},
    {GuiRequestCode::AddAccelerator, add_accelerator},
    {GuiRequestCode::CallFunction, call_function},
    {GuiRequestCode::CallFunctionCdecl, call_function},
    {GuiRequestCode::CreateLDialog, create_ldialog},
    {GuiRequestCode::CreateTemplateDialog, create_template_dialog},
    {GuiRequestCode::TrackPopupMenu, track_popup_menu},
    {GuiRequestCode::CreateTabControl, create_tab_control},
    {GuiRequestCode::CreateUpDown, create_up_down},
    {GuiRequestCode::CreateStatusBar, create_status_bar},
    {GuiRequestCode::AddTooltip, add_tooltip},
    {GuiRequestCode::CreateToolbar, create_toolbar},
    {GuiRequestCode::CreateImageList, create_image_list},
    {GuiRequestCode::CreateHtmlWindow, create_html_window},
};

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
    case kOwnedRequest: try { std::unique_ptr<OwnedRequest>(reinterpret_cast<OwnedRequest*>(lparam))->serve();
      } catch (...) {
      }
      return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

constexpr char kRequestClass[] = "CW";

}  // namespace

bool on_gui_thread() { return GetCurrentThreadId() == gui_state().gui_thread_id; }
HWND request_window() { return gui_state().request_window; }

LRESULT serve_request(GuiRequestCode code, LPARAM argument) {
  const auto handler = std::ranges::find(kHandlers, code, &RequestHandler::code);
  return handler == std::end(kHandlers) ? 0 : handler->serve(argument);
}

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
  if (gui_state().request_window) DestroyWindow(gui_state().request_window);
  gui_state().request_window = nullptr;
  UnregisterClassA(kRequestClass, instance);
}

}  // namespace quendra::runtime

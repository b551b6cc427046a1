#include "editor/runtime/win32/window_procedures.h"

#include <dde.h>

#include <optional>
#include <utility>

#include "editor/runtime/event_channel.h"
#include "editor/runtime/options.h"
#include "editor/runtime/win32/drawing.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/win32/registered_messages.h"
#include "editor/runtime/win32/request_blocks.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

WindowMessage message_record(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return {address_of(window), message, static_cast<std::uint32_t>(wparam),
          static_cast<std::uint32_t>(lparam)};
}

bool main_dialog_style() { return window_module().dialog_style; }

// What a procedure does with a message it leaves to Windows.
LRESULT default_processing(WindowRole role, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (role) {
    case WindowRole::Main:
      return main_dialog_style() ? DefDlgProcA(window, message, wparam, lparam)
                                 : DefWindowProcA(window, message, wparam, lparam);
    case WindowRole::DialogWindow: return DefDlgProcA(window, message, wparam, lparam);
    case WindowRole::ResourceDialog: break;
  }
  return 0;
}

// A dialog's own commands and close requests come from the dialog, so that its end discards them.
WindowEvent from_dialog(WindowRole role, HWND window, WindowEvent event) {
  if (role != WindowRole::Main && event.record.source == 0) event.record.source = address_of(window);
  return event;
}

// Set while the dialog manager turns an Enter that a dialog has already reported into IDOK.
bool enter_reported = false;

LRESULT on_command(WindowRole role, HWND window, WPARAM wparam, LPARAM lparam) {
  if (std::exchange(enter_reported, false) && LOWORD(wparam) == IDOK)
    return role == WindowRole::ResourceDialog ? TRUE : 0;
  CommandMessage command;
  command.role = role;
  command.dialog_style = window_module().dialog_style_at_creation;
  command.message_mode = window_switches().message_mode;
  command.wparam = static_cast<std::uint32_t>(wparam);
  command.control = static_cast<Address>(lparam);
  const WindowEvent event = from_dialog(role, window, window_events().command(command));
  const bool pass_on = event.default_processing;
  publish(window, event);
  return pass_on ? default_processing(role, window, WM_COMMAND, wparam, lparam) : 0;
}

LRESULT on_notify(WindowRole role, HWND window, LPARAM lparam) {
  const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
  NotifyMessage notify;
  notify.role = role;
  notify.message_mode = window_switches().message_mode;
  notify.without_manifest = window_module().without_manifest;
  notify.source = address_of(header.hwndFrom);
  notify.code = static_cast<std::int32_t>(header.code);
  publish(window, window_events().notify(notify));
  return 0;
}

// A scroll bar moves by the request itself; the end of a scroll is reported as a click on the bar.
void on_scroll(WindowRole role, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND bar = reinterpret_cast<HWND>(lparam);
  if (!bar) return;
  int minimum = 0, maximum = 0;
  GetScrollRange(bar, SB_CTL, &minimum, &maximum);
  const int position = GetScrollPos(bar, SB_CTL);
  const ScrollStep step = scroll_step(static_cast<ScrollRequest>(LOWORD(wparam)), position, minimum, maximum,
                                      static_cast<std::int32_t>(HIWORD(wparam)));
  SetScrollPos(bar, SB_CTL, step.position, step.redraw);
  if (!step.ended) return;
  default_processing(role, window, message, wparam, lparam);
  WindowEvent event = from_dialog(role, window, window_events().scroll_ended(address_of(bar)));
  publish(window, event);
}

bool over_edit_or_scroll_bar() {
  POINT cursor;
  GetCursorPos(&cursor);
  char name[32] = {};
  GetClassNameA(WindowFromPoint(cursor), name, sizeof name);
  return lstrcmpiA(name, "EDIT") == 0 || lstrcmpiA(name, "SCROLLBAR") == 0;
}

RECT& size_move_start() {
  static RECT rectangle{};
  return rectangle;
}

void on_enter_size_move(HWND window) {
  GetWindowRect(window, &size_move_start());
  event_channel().begin_hold();
}

void on_exit_size_move(HWND window) {
  event_channel().end_hold();
  RECT now{};
  GetWindowRect(window, &now);
  const RECT& start = size_move_start();
  const bool size_changed =
      now.right - now.left != start.right - start.left || now.bottom - now.top != start.bottom - start.top;
  const bool painted = window_module().painted.exchange(0) != 0;
  publish(window, window_events().drag_ended(size_changed, painted));
}

// The dialog manager asks a dialog for its default button (WM_USER) when Enter is pressed outside a
// default button; other windows send WM_USER for Enter themselves. The focus goes on to the next window.
// A dialog answers "no default button" and drops the IDOK that the dialog manager then sends, so that
// Enter reaches the program once, as the Enter key.
LRESULT on_enter_key(WindowRole role, HWND window) {
  const bool pressed = GetKeyState(VK_RETURN) < 0;
  if (pressed) {
    const HWND focus = GetFocus();
    if (!(role == WindowRole::Main && focus == window) && focus) {
      const HWND next = GetWindow(focus, GW_HWNDNEXT);
      if (next) SetFocus(next);
    }
  }
  publish(window, from_dialog(role, window, window_events().enter_key(role)));
  if (!pressed || role == WindowRole::Main) return 0;
  enter_reported = true;
  if (role != WindowRole::ResourceDialog) return 0;
  SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
  return TRUE;
}

// The messages that the three procedures handle alike; none when the procedure decides itself.
std::optional<LRESULT> common_message(WindowRole role, HWND window, UINT message, WPARAM wparam,
                                      LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: return on_command(role, window, wparam, lparam);
    case WM_NOTIFY: return on_notify(role, window, lparam);
    // Owner-drawn menu items are the menu module's.
    case WM_MEASUREITEM: return measure_menu_item(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
    case WM_DRAWITEM: return draw_menu_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    case WM_HSCROLL:
    case WM_VSCROLL: on_scroll(role, window, message, wparam, lparam); return 0;
    case WM_PARENTNOTIFY: {
      const bool dialog_style = role != WindowRole::Main || main_dialog_style();
      publish(window, window_events().parent_notify(role, dialog_style, static_cast<std::uint32_t>(wparam),
                                                    !dialog_style && over_edit_or_scroll_bar()));
      return role == WindowRole::Main ? std::optional<LRESULT>() : 0;
    }
    case WM_USER: return on_enter_key(role, window);
    case 0xFFFF: publish(window, window_events().wake()); return 0;
    default: return std::nullopt;
  }
}

// What every procedure does first: a registered message is queued and answered at once; any other
// becomes the last message.
std::optional<LRESULT> entry(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (registered_message_mode() && is_registered_message(message)) {
    queue_registered_message(window, message, wparam, lparam);
    publish(window, window_events().wake());
    return preset_result(message);
  }
  window_events().set_last_message(message_record(window, message, wparam, lparam));
  return std::nullopt;
}

void on_activate(HWND window, WPARAM wparam) {
  gui_state().current_dialog = LOWORD(wparam) != WA_INACTIVE ? window : nullptr;
}

// The main window's back buffer: as big as the screen, white, or the screen under the window.
void create_back_buffer(HWND window) {
  WindowModule& module = window_module();
  module.window_dc = GetDC(window);
  module.memory_dc = CreateCompatibleDC(module.window_dc);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  module.back_buffer = CreateCompatibleBitmap(module.window_dc, width, height);
  module.first_bitmap = SelectObject(module.memory_dc, module.back_buffer);
  if (module.transparent) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const HDC screen = GetDC(nullptr);
    BitBlt(module.memory_dc, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
  } else {
    PatBlt(module.memory_dc, 0, 0, width, height, WHITENESS);
  }
  for (const HDC dc : {module.window_dc, module.memory_dc}) {
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
  }
  set_window_dcs(module.window_dc, module.memory_dc);
}

void delete_back_buffer() {
  WindowModule& module = window_module();
  if (module.memory_dc) {
    SelectObject(module.memory_dc, module.first_bitmap);
    DeleteDC(module.memory_dc);
  }
  if (module.back_buffer) DeleteObject(module.back_buffer);
  set_window_dcs(nullptr, nullptr);
  module.memory_dc = module.window_dc = nullptr;
  module.back_buffer = nullptr;
}

// The menu module's menu bar becomes the window's, behind the item that opens the information box.
void take_menu(HWND window) {
  const WindowModule& module = window_module();
  const HMENU bar = menu_bar();
  if (!bar) {
    if (module.no_menu) SetMenu(window, nullptr);
    return;
  }
  if (const HMENU resource_menu = GetMenu(window)) {
    SetMenu(window, nullptr);
    DestroyMenu(resource_menu);
  }
  if (!module.no_menu) {
    InsertMenuA(bar, 0, MF_BYPOSITION | MF_STRING, 254, "\xA9");
    SetMenu(window, bar);
  }
}

void on_create(HWND window) {
  WindowModule& module = window_module();
  module.dialog_style_at_creation = module.dialog_style;
  create_back_buffer(window);
  take_menu(window);
  RECT client{};
  GetClientRect(window, &client);
  module.client_width = client.right;
  module.client_height = client.bottom;
  window_events().reset_keys();
}

LRESULT on_main_paint(HWND window) {
  WindowModule& module = window_module();
  if (window_switches().auto_paint != 0) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const RECT& r = paint.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, module.memory_dc, r.left, r.top, SRCCOPY);
    EndPaint(window, &paint);
    return 0;
  }
  ValidateRect(window, nullptr);
  module.painted = 1;
  publish(window, window_events().painted());
  return 0;
}

LRESULT on_main_erase(HWND window, WPARAM wparam, LPARAM lparam) {
  if (window_switches().auto_paint != 0) return 0;
  if (GetClassLongPtrA(window, GCLP_HBRBACKGROUND) != reinterpret_cast<ULONG_PTR>(GetStockObject(NULL_BRUSH)))
    return DefWindowProcA(window, WM_ERASEBKGND, wparam, lparam);
  RECT update{};
  GetClipBox(reinterpret_cast<HDC>(wparam), &update);
  FillRect(reinterpret_cast<HDC>(wparam), &update, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return 1;
}

LRESULT main_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const auto answered = entry(window, message, wparam, lparam)) return *answered;
  if (const auto handled = common_message(WindowRole::Main, window, message, wparam, lparam)) return *handled;
  WindowModule& module = window_module();
  switch (message) {
    case WM_CREATE: on_create(window); return 0;
    case WM_DESTROY:
      delete_back_buffer();
      if (gui_state().main_window == window) gui_state().main_window = nullptr;
      if (!runtime_ending()) terminate_program();
      return 0;
    case WM_SIZE:
      if (wparam <= SIZE_MAXIMIZED) {
        module.client_width = LOWORD(lparam);
        module.client_height = HIWORD(lparam);
        publish(window, window_events().resized());
      }
      break;
    case WM_ACTIVATE:
      if (!module.dialog_style_at_creation) break;
      on_activate(window, wparam);
      return 0;
    case WM_SETFOCUS:
      if (GetForegroundWindow() != window) SetForegroundWindow(window);
      return 0;
    case WM_PAINT: return on_main_paint(window);
    case WM_ERASEBKGND: return on_main_erase(window, wparam, lparam);
    case WM_CLOSE:
      if (!main_dialog_style()) break;
      publish(window, window_events().close_request(address_of(window)));
      return 0;
    case WM_HELP:
      publish(window, window_events().help(address_of(reinterpret_cast<HELPINFO*>(lparam)->hItemHandle)));
      return 0;
    case WM_KEYDOWN:
      publish(window, window_events().key_down(main_dialog_style(), static_cast<std::uint32_t>(wparam)),
              wparam);
      return 0;
    case WM_CHAR:
      publish(window, window_events().character(static_cast<std::uint32_t>(wparam),
                                                static_cast<std::uint32_t>(lparam)));
      return 0;
    case WM_TIMER:
      if (wparam == 1) publish(window, window_events().wake());
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetFocus(window);
      publish(window, window_events().wake());
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: return 0;
    case WM_PARENTNOTIFY: break;
    case WM_ENTERSIZEMOVE: on_enter_size_move(window); break;
    case WM_EXITSIZEMOVE: on_exit_size_move(window); break;
    case WM_DDE_ACK: return 0;
    default: break;
  }
  return default_processing(WindowRole::Main, window, message, wparam, lparam);
}

INT_PTR ldialog_message(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const auto answered = entry(dialog, message, wparam, lparam)) return *answered;
  if (const auto handled = common_message(WindowRole::ResourceDialog, dialog, message, wparam, lparam))
    return *handled;
  switch (message) {
    case WM_INITDIALOG:
      if (lparam) {
        const auto& place = *reinterpret_cast<const DialogCreateBlock*>(lparam);
        SetWindowTextA(dialog, place.title);
        SetWindowPos(dialog, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER);
        SetFocus(dialog);
      }
      return FALSE;
    case WM_DESTROY: discard_events_of(dialog); return FALSE;
    case WM_ACTIVATE: on_activate(dialog, wparam); return FALSE;
    case WM_PAINT:
      if (window_switches().auto_paint <= 1) {
        window_module().painted = 1;
        publish(dialog, window_events().painted());
      }
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) != SC_CLOSE) return FALSE;
      publish(dialog, window_events().close_request(address_of(dialog)));
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
      return TRUE;
    case WM_ENTERSIZEMOVE: event_channel().begin_hold(); return FALSE;
    case WM_EXITSIZEMOVE: {
      event_channel().end_hold();
      const bool painted = window_module().painted.exchange(0) != 0;
      publish(dialog, window_events().drag_ended(false, painted));
      return FALSE;
    }
    default: return FALSE;
  }
}

LRESULT dialog_window_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const auto answered = entry(window, message, wparam, lparam)) return *answered;
  if (const auto handled = common_message(WindowRole::DialogWindow, window, message, wparam, lparam))
    return *handled;
  switch (message) {
    case WM_CREATE: {
      const HDC dc = GetDC(window);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      ReleaseDC(window, dc);
      SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      break;
    }
    case WM_DESTROY: discard_events_of(window); break;
    case WM_SIZE:
      if (wparam <= SIZE_MAXIMIZED) publish(window, window_events().resized());
      break;
    case WM_ACTIVATE: on_activate(window, wparam); break;
    case WM_PAINT:
      ValidateRect(window, nullptr);
      if (window_switches().auto_paint <= 1) {
        window_module().painted = 1;
        publish(window, window_events().painted());
      }
      return 0;
    case WM_CLOSE: publish(window, window_events().close_request(address_of(window))); return 0;
    case WM_ENTERSIZEMOVE:
      on_enter_size_move(window);
      BringWindowToTop(window);
      break;
    case WM_EXITSIZEMOVE: on_exit_size_move(window); break;
    default: break;
  }
  return DefDlgProcA(window, message, wparam, lparam);
}

BOOL CALLBACK discard_child_events(HWND child, LPARAM) {
  event_channel().discard_from(address_of(child));
  return TRUE;
}

}  // namespace

WindowEvents& window_events() {
  static WindowEvents events;
  return events;
}

void publish(HWND window, WindowEvent event, WPARAM wparam) {
  if (event.focus_to) SetFocus(reinterpret_cast<HWND>(*event.focus_to));
  EventChannel& channel = event_channel();
  switch (event.delivery) {
    case Delivery::None: break;
    case Delivery::Pulse: channel.pulse(event.record); break;
    case Delivery::Post: channel.post(event.record); break;
    case Delivery::Hold: channel.hold(event.record); break;
    case Delivery::Notify: channel.notify(event.record); break;
  }
  if (event.yield) Sleep(0);
  if (event.post_char_copy) PostMessageA(window, WM_CHAR, wparam, 0);
}

void discard_events_of(HWND window) {
  event_channel().discard_from(address_of(window));
  EnumChildWindows(window, discard_child_events, 0);
}

// No exception crosses a window procedure.
LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  try {
    return main_message(window, message, wparam, lparam);
  } catch (...) {
    return 0;
  }
}

INT_PTR CALLBACK ldialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  try {
    return ldialog_message(dialog, message, wparam, lparam);
  } catch (...) {
    return FALSE;
  }
}

LRESULT CALLBACK dialog_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  try {
    return dialog_window_message(window, message, wparam, lparam);
  } catch (...) {
    return 0;
  }
}

}  // namespace quendra::runtime

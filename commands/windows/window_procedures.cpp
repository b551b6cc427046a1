#include "commands/windows/window_procedures.h"

#include <commctrl.h>
#include <dde.h>
#include <windowsx.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "commands/windows/create.h"
#include "commands/windows/main_window.h"
#include "commands/windows/menus.h"
#include "common/resources/resource_ids.h"
#include "engine/program.h"

namespace quendra {
namespace {

enum class Procedure { Fenster, FensterDialog, Dialog, ResourceDialog };

constexpr UINT kTrayMessage = 0xFFFF;  // the callback message of TRAYICON icons

void Put(PseudoKey key) { TheWindow().console.PutKey(static_cast<uint8_t>(key)); }

void RecordMouse(EventState& events, LPARAM lparam) {
  events.mouse_x = static_cast<int16_t>(GET_X_LPARAM(lparam));
  events.mouse_y = static_cast<int16_t>(GET_Y_LPARAM(lparam));
}

// The plain command handling: menus and accelerators set %MENUITEM, controls minus their id.
void OnCommand(EventState& events, WPARAM wparam, LPARAM lparam) {
  const WORD id = LOWORD(wparam), code = HIWORD(wparam);
  if (lparam == 0) {
    events.mouse_x = events.mouse_y = 0;
    events.left_button = events.right_button = false;
    events.menu_item = id == resources::kInfoItem ? kInformationItem : static_cast<int16_t>(id);
    if (events.menu_item == kInformationItem && TheWindow().program) TheWindow().program->Attend();
  } else if (code == 2) {
    Put(PseudoKey::DoubleClick);
  } else {
    events.menu_item = static_cast<int16_t>(-static_cast<int>(id));
    events.item_id = id;
  }
}

void FocusNext() { SetFocus(GetWindow(GetFocus(), GW_HWNDNEXT)); }

// The command handling of dialog-style windows: Return, Escape and control commands become keys.
void OnDialogCommand(Procedure procedure, EventState& events, WPARAM wparam, LPARAM lparam) {
  const WORD id = LOWORD(wparam), code = HIWORD(wparam);
  events.menu_item = static_cast<int16_t>(-static_cast<int>(id));
  events.item_id = id;
  if (procedure == Procedure::FensterDialog) {
    if (lparam == 0 && code == 0 && id == IDOK) {
      Put(PseudoKey::Return);
      FocusNext();
    } else if (lparam == 0 && code == 0 && id == IDCANCEL) {
      SetFocus(nullptr);
      Put(PseudoKey::Escape);
    } else if (lparam == 0 && code == 1) {
      OnCommand(events, wparam, lparam);
    } else if (code == 1) {
      Put(PseudoKey::Notification);
    } else if (code == 2) {
      Put(PseudoKey::DoubleClick);
    } else if (code == 0 && lparam != 0) {
      SetFocus(reinterpret_cast<HWND>(lparam));
      Put(PseudoKey::Scrolled);
      OnCommand(events, wparam, lparam);
    } else if (lparam == 0 && code == 0) {
      OnCommand(events, wparam, lparam);
    }
    return;
  }
  if (lparam == 0 && id == IDOK) {
    Put(PseudoKey::Return);
    FocusNext();
  } else if (lparam == 0 && id == IDCANCEL) {
    SetFocus(nullptr);
    Put(PseudoKey::Escape);
  } else if (code == 0 && id != 0) {
    SetFocus(reinterpret_cast<HWND>(lparam));
    Put(PseudoKey::Scrolled);
    if (procedure == Procedure::ResourceDialog) OnCommand(events, wparam, lparam);
  } else if (lparam == 0 && code == 1) {
    OnCommand(events, wparam, lparam);
  } else if (code == 1) {
    Put(PseudoKey::Notification);
  } else if (code == 2) {
    Put(PseudoKey::DoubleClick);
  }
}

void OnNotify(EventState& events, HWND window, WPARAM wparam, LPARAM lparam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (!header) return;
  events.notify_control = events.notify_window = GetDlgItem(window, static_cast<int>(wparam));
  events.notify_code = static_cast<int32_t>(header->code);
  if (header->code == NM_CLICK || header->code == NM_RCLICK) {
    events.notify_click_id = static_cast<int32_t>(wparam);
  }
  const int32_t code = events.notify_code;
  if ((code >= -10 && code <= -1) || code > 0 || (code >= -552 && code <= -550)) events.wm_notify = true;
}

void ScrollBarStep(HWND control, int code, int thumb) {
  int minimum = 0, maximum = 0;
  GetScrollRange(control, SB_CTL, &minimum, &maximum);
  int position = GetScrollPos(control, SB_CTL);
  const int page = std::max((maximum - minimum + 1) / 10, 1);
  switch (code) {
    case SB_LINEUP:
      if (position > minimum) --position;
      break;
    case SB_LINEDOWN:
      if (position < maximum) ++position;
      break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = thumb; break;
    case SB_TOP: position = minimum; break;
    case SB_BOTTOM: position = maximum; break;
    default: return;
  }
  SetScrollPos(control, SB_CTL, std::clamp(position, minimum, maximum), TRUE);
}

void OnParentNotify(Procedure procedure, EventState& events, WPARAM wparam, LPARAM lparam) {
  const WORD event = LOWORD(wparam);
  events.child_message = event;
  const bool left = event == WM_LBUTTONDOWN, right = event == WM_RBUTTONDOWN;
  if (procedure == Procedure::Fenster) {
    if (!left && !right) return;
    events.notify_left = events.left_button = left;
    events.notify_right = events.right_button = right;
    RecordMouse(events, lparam);
    return;
  }
  if (left) {
    char name[8] = {};
    GetClassNameA(GetFocus(), name, sizeof name);
    if (std::toupper(static_cast<unsigned char>(name[0])) == 'S') RecordMouse(events, lparam);
  } else if (right) {
    SetFocus(nullptr);
    events.notify_right = events.right_button = true;
    events.notify_left = events.left_button = false;
    RecordMouse(events, lparam);
  }
}

bool MayClose(const EventState& events, HWND window) {
  if (events.close_question.empty()) return true;
  return MessageBoxA(window, events.close_question.c_str(), events.close_caption.c_str(),
                     MB_ICONQUESTION | MB_YESNO) == IDYES;
}

// A message the program registered with USERMESSAGES is queued and answered; true when it was one.
bool CaptureUserMessage(EventState& events, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                        LRESULT& answer) {
  for (int slot = 1; slot <= events.user_message_count; ++slot) {
    const UserMessage& entry = events.user_messages[static_cast<size_t>(slot)];
    if (entry.message != static_cast<int32_t>(message)) continue;
    events.last_captured = {window, message, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)};
    events.captured.push_back(events.last_captured);
    answer = entry.answer;
    return true;
  }
  return false;
}

bool IsRelayedMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return true;
    default: return false;
  }
}

// The tooltips of CREATE("TOOLTIP") see the mouse over every window of the program.
void RelayToTooltips(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto& tooltips = Controls().tooltips;
  if (tooltips.empty() || !IsRelayedMouseMessage(message)) return;
  std::erase_if(tooltips, [](HWND tooltip) { return !IsWindow(tooltip); });
  MSG relayed = {window, message, wparam, lparam, 0, {}};
  for (HWND tooltip : tooltips) SendMessageA(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// The handling the four procedures share, after which `fallback` runs unless `handled` was set.
LRESULT Handle(Procedure procedure, HWND window, UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  WindowState& state = TheWindow();
  EventState& events = TheEvents();
  RelayToTooltips(window, message, wparam, lparam);
  const bool fenster = procedure == Procedure::Fenster || procedure == Procedure::FensterDialog;
  if (fenster) {
    state.window = window;
  } else {
    state.current_dialog = window;
  }
  events.message_window = window;
  events.message = static_cast<int32_t>(message);
  events.wparam = static_cast<int32_t>(wparam);
  events.lparam = static_cast<int32_t>(lparam);
  if (!fenster && message == WM_PAINT && state.program->options().auto_paint < 2) state.wm_paint_flag = true;
  if (procedure == Procedure::Dialog && message == WM_SIZE) Put(PseudoKey::Resized);

  LRESULT result = 0;
  handled = true;
  if (CaptureUserMessage(events, window, message, wparam, lparam, result)) {
    // Unvalidated, the window would get WM_PAINT again at once and the pump would never run dry.
    if (message == WM_PAINT) ValidateRect(window, nullptr);
    return procedure == Procedure::ResourceDialog ? 0 : result;
  }
  if (message == kTrayMessage && lparam != WM_MOUSEMOVE) {
    events.tray_event = true;
    events.tray_wparam = static_cast<int32_t>(wparam);
    events.tray_lparam = static_cast<int32_t>(lparam);
  }
  if (fenster && MaintainMainWindow(state, window, message, wparam, lparam, result)) return result;
  switch (message) {
    case WM_CLOSE:
      if (procedure != Procedure::ResourceDialog && !MayClose(events, window)) return 0;
      break;
    case WM_SETFOCUS: state.console.focused = true; break;
    case WM_MEASUREITEM:
      if (MeasureOwnerDrawnItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (DrawOwnerDrawnItem(wparam, *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
      break;
    case WM_NOTIFY: OnNotify(events, window, wparam, lparam); return 0;
    case WM_KEYDOWN:
      if (fenster) state.console.last_scan_key = static_cast<uint8_t>(wparam);
      break;
    case WM_CHAR:
      if (fenster) state.console.PutKey(static_cast<uint8_t>(wparam));
      break;
    case WM_COMMAND:
      if (procedure == Procedure::Fenster) {
        OnCommand(events, wparam, lparam);
      } else {
        OnDialogCommand(procedure, events, wparam, lparam);
      }
      return 0;
    case WM_TIMER:
      if (wparam == 1 || wparam == 2) events.wm_timer = true;
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ScrollBarStep(reinterpret_cast<HWND>(lparam), LOWORD(wparam), static_cast<int16_t>(HIWORD(wparam)));
      Put(PseudoKey::Scrolled);
      return 0;
    case WM_MOUSEMOVE: RecordMouse(events, lparam); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (!fenster) break;
      RecordMouse(events, lparam);
      events.left_button = message == WM_LBUTTONDOWN;
      events.right_button = message == WM_RBUTTONDOWN;
      SetFocus(window);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!fenster) break;
      RecordMouse(events, lparam);
      (message == WM_LBUTTONUP ? events.left_button : events.right_button) = false;
      SetFocus(window);
      return 0;
    case WM_PARENTNOTIFY: OnParentNotify(procedure, events, wparam, lparam); break;
    case WM_DDE_ACK:
      if (fenster) events.dde_window = reinterpret_cast<HWND>(wparam);
      break;
    default: break;
  }
  handled = false;
  return 0;
}

// No exception leaves a window procedure: a program end raised inside one is carried out by the pump.
template <typename Work>
LRESULT Guarded(Work work) {
  try {
    return work();
  } catch (const ProgramHalt& halt) {
    TheEvents().pending_exit = halt.exit_code;
  } catch (...) {
    TheEvents().pending_exit = 2;
  }
  PostQuitMessage(*TheEvents().pending_exit);
  return 0;
}

template <Procedure kind>
LRESULT Run(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Guarded([&]() -> LRESULT {
    bool handled = false;
    const LRESULT result = Handle(kind, window, message, wparam, lparam, handled);
    if (handled) return result;
    if constexpr (kind == Procedure::Fenster) return DefWindowProcA(window, message, wparam, lparam);
    if constexpr (kind == Procedure::ResourceDialog) return 0;
    return DefDlgProcA(window, message, wparam, lparam);
  });
}

}  // namespace

bool EventState::FetchUserMessage() {
  if (captured.empty()) return false;
  current = captured.front();
  captured.pop_front();
  return current.message > 0;
}

EventState& TheEvents() {
  static EventState events;
  return events;
}

LRESULT CALLBACK FensterWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Run<Procedure::Fenster>(window, message, wparam, lparam);
}
LRESULT CALLBACK FensterDlgWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Run<Procedure::FensterDialog>(window, message, wparam, lparam);
}
LRESULT CALLBACK DialogWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Run<Procedure::Dialog>(window, message, wparam, lparam);
}
INT_PTR CALLBACK ResDialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Run<Procedure::ResourceDialog>(window, message, wparam, lparam);
}

}  // namespace quendra

#include "commands/windows/window_procedures.h"

#include <windowsx.h>

#include "commands/windows/main_window.h"
#include "engine/program.h"

namespace quendra {
namespace {

using DefaultProcedure = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

void RecordMessage(EventState& events, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  events.message_window = window;
  events.message = static_cast<int32_t>(message);
  events.wparam = static_cast<int32_t>(wparam);
  events.lparam = static_cast<int32_t>(lparam);
}

void RecordMouse(EventState& events, LPARAM lparam) {
  events.mouse_x = static_cast<int16_t>(GET_X_LPARAM(lparam));
  events.mouse_y = static_cast<int16_t>(GET_Y_LPARAM(lparam));
}

// Whether the user lets the window close (SETCLOSEMSG asks first).
bool MayClose(const EventState& events, HWND window) {
  if (events.close_question.empty()) return true;
  return MessageBoxA(window, events.close_question.c_str(), events.close_caption.c_str(),
                     MB_ICONQUESTION | MB_YESNO) == IDYES;
}

LRESULT FensterMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, DefaultProcedure fallback) {
  WindowState& state = TheWindow();
  EventState& events = TheEvents();
  state.window = window;
  RecordMessage(events, window, message, wparam, lparam);
  LRESULT result = 0;
  if (MaintainMainWindow(state, window, message, wparam, lparam, result)) return result;
  switch (message) {
    case WM_CLOSE:
      if (!MayClose(events, window)) return 0;
      break;
    case WM_KEYDOWN: state.console.last_scan_key = static_cast<uint8_t>(wparam); return 0;
    case WM_CHAR: state.console.PutKey(static_cast<uint8_t>(wparam)); return 0;
    case WM_MOUSEMOVE: RecordMouse(events, lparam); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      RecordMouse(events, lparam);
      events.left_button = message == WM_LBUTTONDOWN;
      events.right_button = message == WM_RBUTTONDOWN;
      SetFocus(window);
      return 0;
    case WM_LBUTTONUP: events.left_button = false; return 0;
    case WM_RBUTTONUP: events.right_button = false; return 0;
    default: break;
  }
  return fallback(window, message, wparam, lparam);
}

// Runs a window procedure's work so that no exception leaves it: a program end is carried out by the pump.
template <typename Work>
LRESULT Guarded(Work work) {
  try {
    return work();
  } catch (const ProgramHalt& halt) {
    TheEvents().pending_exit = halt.exit_code;
    PostQuitMessage(halt.exit_code);
  } catch (...) {
    TheEvents().pending_exit = 2;
    PostQuitMessage(2);
  }
  return 0;
}

}  // namespace

EventState& TheEvents() {
  static EventState events;
  return events;
}

LRESULT CALLBACK FensterWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Guarded([&] { return FensterMessage(window, message, wparam, lparam, DefWindowProcA); });
}

LRESULT CALLBACK FensterDlgWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Guarded([&] { return FensterMessage(window, message, wparam, lparam, DefDlgProcA); });
}

LRESULT CALLBACK DialogWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Guarded([&] {
    TheWindow().current_dialog = window;
    RecordMessage(TheEvents(), window, message, wparam, lparam);
    if (message == WM_SIZE) TheWindow().console.PutKey(static_cast<uint8_t>(PseudoKey::Resized));
    return DefDlgProcA(window, message, wparam, lparam);
  });
}

}  // namespace quendra

#include "commands/windows/main_window.h"

#include <cmath>

#include "commands/windows/window_procedures.h"
#include "common/resources/resource_ids.h"
#include "engine/core/subclass.h"
#include "engine/program.h"

namespace quendra {
namespace {

constexpr char kMainClass[] = "FENSTER";
constexpr char kDialogClass[] = "DIALOG";
constexpr int kExtraBytes = 30;
constexpr int kCellWidth = 8, kCellHeight = 13;

HICON ProgramIcon(HINSTANCE instance) { return LoadIconA(instance, resources::kInterpreterIcon); }

void RegisterMainClass(WindowState& state) {
  WNDCLASSA window_class = {};
  window_class.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNWINDOW;
  window_class.lpfnWndProc = state.HasStyle(kStyleDialogProcedure) ? FensterDlgWndProc : FensterWndProc;
  window_class.cbWndExtra = kExtraBytes;
  window_class.hInstance = state.instance;
  window_class.hIcon = ProgramIcon(state.instance);
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground =
      static_cast<HBRUSH>(GetStockObject(state.HasStyle(kStyleNullBrush) ? NULL_BRUSH : WHITE_BRUSH));
  window_class.lpszClassName = kMainClass;
  UnregisterClassA(kMainClass, state.instance);  // the settings of the moment of creation count
  RegisterClassA(&window_class);
}

}  // namespace

void RegisterDialogClass(HINSTANCE instance) {
  WNDCLASSA window_class = {};
  window_class.style = CS_CLASSDC;
  window_class.lpfnWndProc = DialogWndProc;
  window_class.cbWndExtra = kExtraBytes;  // what the dialog default procedure keeps
  window_class.hInstance = instance;
  window_class.hIcon = ProgramIcon(instance);
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.lpszClassName = kDialogClass;
  RegisterClassA(&window_class);  // fails harmlessly when a program before this one registered it
}

namespace {

// Only the main window owns the console and the drawing objects: a second FENSTER window (CREATE
// "WINDOW") neither replaces nor frees them, though destroying it still ends the program.
void OnCreate(WindowState& state) {
  if (state.created) return;
  state.created = true;
  state.console.Allocate(state.logical_width / kCellWidth, state.logical_height / kCellHeight);
}

void OnDestroy(WindowState& state, HWND window) {
  if (window != state.timer_window) {
    PostQuitMessage(0);
    return;
  }
  if (state.back_buffer_dc) {
    SelectObject(state.back_buffer_dc, state.back_buffer_previous);
    DeleteDC(state.back_buffer_dc);
  }
  if (state.back_buffer) DeleteObject(state.back_buffer);
  state.back_buffer_dc = state.draw_dc2 = nullptr;
  state.back_buffer = nullptr;
  state.window_dc = state.draw_dc = nullptr;  // a class-style-own DC goes with its window
  state.console.Release();
  PostQuitMessage(0);  // ends the program at the next pump
  state.created = false;
}

void PaintFromBackBuffer(WindowState& state, HWND window) {
  state.paint = {};
  BeginPaint(window, &state.paint);
  state.painting = true;
  if (state.program->options().auto_paint <= 0) {
    state.wm_paint_flag = true;
  } else if (state.back_buffer_dc) {
    // The window's own DC: during STARTPAINT or a print job the drawing DCs point elsewhere.
    BitBlt(state.window_dc, 0, 0, state.logical_width, state.logical_height, state.back_buffer_dc, 0, 0,
           SRCCOPY);
  }
  state.painting = false;
  EndPaint(window, &state.paint);
}

// A message that IsDialogMessage handles is not dispatched again.
bool IsDialogKeyMessage(WindowState& state, MSG& message) {
  if (state.HasStyle(kStyleDialogProcedure) && state.window && IsDialogMessageA(state.window, &message)) {
    return true;
  }
  return state.current_dialog && IsWindow(state.current_dialog) &&
         IsDialogMessageA(state.current_dialog, &message);
}

}  // namespace

WindowState& TheWindow() {
  static WindowState state;
  return state;
}

void EnsureMainWindow(WindowState& state) {
  if (state.created) return;
  if (HDC display = CreateICA("Display", nullptr, nullptr, nullptr)) {
    state.logical_width = GetDeviceCaps(display, HORZRES);
    state.logical_height = GetDeviceCaps(display, VERTRES);
    DeleteDC(display);
  }
  state.menu = state.HasStyle(kStyleNoMenu) ? nullptr : LoadMenuA(state.instance, resources::kInfoMenu);
  RegisterMainClass(state);
  const DWORD style = state.style ? state.style : WS_POPUP;
  HWND window =
      CreateWindowExA(state.ex_style, kMainClass, state.title.c_str(), style, 0, 0, state.logical_width,
                      state.logical_height, GetDesktopWindow(), state.menu, state.instance, nullptr);
  if (!window) return;
  // A program that claimed WM_CREATE as a user message answered it itself: the console is made here too.
  OnCreate(state);
  state.window = state.timer_window = window;
  PlaceMainWindow(state);
  ShowWindow(window, state.HasStyle(kStyleHidden) ? SW_HIDE : SW_SHOWNORMAL);

  state.window_dc = state.draw_dc = GetDC(window);
  state.back_buffer_dc = state.draw_dc2 = CreateCompatibleDC(state.window_dc);
  SetStretchBltMode(state.window_dc, COLORONCOLOR);
  SetStretchBltMode(state.back_buffer_dc, COLORONCOLOR);
  state.back_buffer = CreateCompatibleBitmap(state.window_dc, state.logical_width, state.logical_height);
  state.back_buffer_previous = SelectObject(state.back_buffer_dc, state.back_buffer);
  BitBlt(state.back_buffer_dc, 0, 0, state.logical_width, state.logical_height, state.window_dc, 0, 0,
         SRCCOPY);
  state.console.MeasureFonts();

  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
}

void PlaceMainWindow(WindowState& state) {
  const RECT& r = state.prepared;
  SetWindowPos(state.window, nullptr, r.left, r.top, r.right, r.bottom, SWP_NOZORDER);
  RECT client;
  GetClientRect(state.window, &client);
  state.console.SetSize(client.right / kCellWidth, client.bottom / kCellHeight);
}

void DestroyMainWindow(WindowState& state) {
  if (state.window && IsWindow(state.window)) DestroyWindow(state.window);
  MSG message;
  while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

void PumpUnlessSuspended(Program& program) {
  if (!PumpSuspended(program)) PumpMessages(TheWindow());
}

void PumpMessages(WindowState& state) {
  if ((GetAsyncKeyState(VK_F1) & 0x8001) == 0x8001)
    state.console.PutKey(static_cast<uint8_t>(PseudoKey::Help));
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    const bool keyboard = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    const bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSEWHEEL;
    if (keyboard || mouse) state.input_flag = true;
    EventState& events = TheEvents();
    if (message.message == WM_QUIT) {
      DestroyCaret();
      state.program->Exit(events.pending_exit.value_or(state.program->exit_code()));
    }
    // A hot key is also dispatched as the key it is.
    if (state.accelerators && TranslateAcceleratorA(state.window, state.accelerators, &message)) {
      DispatchMessageA(&message);
      if (events.pending_exit) state.program->Exit(*events.pending_exit);
      continue;
    }
    if (IsDialogKeyMessage(state, message)) continue;
    const bool alt_key = message.message == WM_SYSKEYDOWN || message.message == WM_SYSCOMMAND;
    if ((alt_key && state.HasStyle(kStyleAltKeysAsCommands)) ||
        (message.message == WM_SYSCOMMAND && state.HasStyle(kStyleSysCommandsAsCommands))) {
      message.message = WM_COMMAND;
      message.wParam = LOWORD(message.wParam);
      message.lParam = 0;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (events.pending_exit) state.program->Exit(*events.pending_exit);
  }
}

bool MaintainMainWindow(WindowState& state, HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_CREATE: OnCreate(state); return true;
    case WM_SIZE: state.console.PutKey(static_cast<uint8_t>(PseudoKey::Resized)); return true;
    case WM_SETFOCUS: state.console.focused = true; return true;
    case WM_KILLFOCUS: state.console.focused = false; return true;
    case WM_GETMINMAXINFO: state.console.MeasureFonts(); return true;
    case WM_PAINT: PaintFromBackBuffer(state, window); return true;
    case WM_DESTROY: OnDestroy(state, window); return true;
    case WM_MOVE: return true;
    default: return false;
  }
}

}  // namespace quendra

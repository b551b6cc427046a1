// The main window: a top-level window of class FENSTER that is a graphics surface (everything drawn on it
// is drawn into a back buffer of the display's size too, from which it repaints) and a text console. One
// per process; statements act on the window that `window` names, which the FENSTER procedure moves to
// whichever FENSTER window received the last message.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/windows/console.h"

namespace quendra {

class Program;

// WINDOWSTYLE bits.
enum WindowStyleBit : int32_t {
  kStyleNoMenu = 16,
  kStyleNullBrush = 32,
  kStylePopup = 64,
  kStyleAltKeysAsCommands = 128,
  kStyleSysCommandsAsCommands = 256,
  kStyleDialogProcedure = 512,
  kStyleToolWindow = 1024,
  kStyleHidden = 2048,
};

struct WindowState {
  Program* program = nullptr;
  HINSTANCE instance = nullptr;

  HWND window = nullptr;        // %HWND
  HWND timer_window = nullptr;  // the main window as created
  HWND current_dialog = nullptr;
  bool created = false;
  HMENU menu = nullptr;  // &HMENU

  DWORD style = WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  DWORD ex_style = 0;
  int32_t style_value = 15;          // %WINDOWSTYLE
  RECT prepared = {0, 0, 640, 480};  // left, top, width, height
  std::array<int16_t, 2> last_size = {640, 480};
  std::string title = "Quendra 11 Free";

  int logical_width = 0, logical_height = 0;
  HDC window_dc = nullptr, back_buffer_dc = nullptr;
  HDC draw_dc = nullptr, draw_dc2 = nullptr;
  HBITMAP back_buffer = nullptr;
  HGDIOBJ back_buffer_previous = nullptr;
  PAINTSTRUCT paint = {};
  bool painting = false;
  bool wm_paint_flag = false;     // %WMPAINT
  bool input_flag = false;        // %GETINPUTSTATE
  HFONT current_font = nullptr;   // USEFONT
  HACCEL accelerators = nullptr;  // made from hot_keys
  std::vector<ACCEL> hot_keys;    // ADDHOTKEY

  TextConsole console{*this};

  bool HasStyle(int32_t bit) const { return (style_value & bit) != 0; }
};

// The state of the process's main window.
WindowState& TheWindow();

// Registers the window class DIALOG of CREATE "WINDOW" and "CHILDWINDOW".
void RegisterDialogClass(HINSTANCE instance);
// Creates the main window unless it exists.
void EnsureMainWindow(WindowState& state);
// Moves and sizes the main window to the prepared rectangle and recomputes the console grid.
void PlaceMainWindow(WindowState& state);
// Destroys the main window and its drawing objects (program end).
void DestroyMainWindow(WindowState& state);
// Handles all pending messages of the thread.
void PumpMessages(WindowState& state);
// The pump in the middle of a statement's work (after console output, a long list or control command):
// only while pumping is not suspended, by FASTMODE or a running subclass procedure. Wait loops pump in any
// case; after the statement the executor pumps by the effect in the tables.
void PumpUnlessSuspended(Program& program);

// The upkeep messages of a FENSTER window; true when `message` was handled and `result` set.
bool MaintainMainWindow(WindowState& state, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                        LRESULT& result);

}  // namespace quendra

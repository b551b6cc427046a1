// The interpreter's window procedures. They record what happened in event values that programs read
// through system variables and functions; no exception leaves them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quendra {

// The event values of the last message.
struct EventState {
  HWND message_window = nullptr;  // %MWND
  int32_t message = 0;            // %MESSAGE
  int32_t wparam = 0;             // &WPARAM
  int32_t lparam = 0;             // &LPARAM
  int16_t mouse_x = 0, mouse_y = 0;
  bool left_button = false, right_button = false;
  std::string close_question, close_caption;  // SETCLOSEMSG
  // A program end raised inside a window procedure, carried out once DispatchMessage has returned.
  std::optional<int> pending_exit;
};

EventState& TheEvents();

LRESULT CALLBACK FensterWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK FensterDlgWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK DialogWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace quendra

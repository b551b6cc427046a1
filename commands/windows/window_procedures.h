// The interpreter's four window procedures. They only record what happened, in event values that programs
// read through system variables and functions after a wait; no exception leaves them.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace quendra {

// A message of the program's USERMESSAGES table, queued for %UMESSAGE.
struct CapturedMessage {
  HWND window = nullptr;
  uint32_t message = 0;
  int32_t wparam = 0, lparam = 0;
};

struct UserMessage {
  int32_t message = 0, answer = 0;
};

// %MENUITEM of the main menu's own item (32767 in the menu "LEER"), also set by SETMENUITEM: the next
// statement starts with the information box, which leaves %MENUITEM at kInformationShown.
constexpr int16_t kInformationItem = 255;
constexpr int16_t kInformationShown = 254;

// The event values. Flags are consumed by their readers.
struct EventState {
  HWND message_window = nullptr;   // %MWND
  int32_t message = 0;             // %MESSAGE
  int32_t wparam = 0, lparam = 0;  // &WPARAM, &LPARAM
  int32_t last_message = 0;        // %LASTMESSAGE
  int16_t mouse_x = 0, mouse_y = 0;
  bool left_button = false, right_button = false;
  bool notify_left = false, notify_right = false;  // WM_PARENTNOTIFY button-downs
  int16_t menu_item = 0;                           // %MENUITEM
  int32_t item_id = 0;                             // %ITEMID
  int32_t notify_click_id = 0;
  int32_t notify_code = 0;  // %NOTIFYCODE
  HWND notify_window = nullptr, notify_control = nullptr;
  bool wm_notify = false, wm_timer = false;
  int32_t child_message = 0;  // %CHILDMESSAGE
  HWND dde_window = nullptr;  // %DDEWIN
  HWND last_focus = nullptr;  // &LASTFOCUS (negated on a help request)
  bool last_focus_help = false;

  // USERMESSAGES: 501 slots, 1 to count in use; the searches of SETUANSWER and ISUSERMESSAGE look at all.
  std::array<UserMessage, 501> user_messages = {};
  int user_message_count = 0;
  std::deque<CapturedMessage> captured;  // the queue of captured messages
  CapturedMessage current;               // %UMESSAGE, &UWPARAM, &ULPARAM, &UWND
  CapturedMessage last_captured;

  bool tray_event = false;
  int32_t tray_wparam = 0, tray_lparam = 0;

  std::string close_question, close_caption;  // SETCLOSEMSG
  // A program end raised inside a window procedure, carried out once DispatchMessage has returned.
  std::optional<int> pending_exit;

  // Takes the oldest captured message as the current user message; true when it is one.
  bool FetchUserMessage();
};

EventState& TheEvents();

LRESULT CALLBACK FensterWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK FensterDlgWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK DialogWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ResDialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace quendra

// Waiting for events and reading them: the wait statements, the user-message table, the close question,
// hot keys, and the functions and system variables that tell a program what the user did.
#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "commands/windows/main_window.h"
#include "commands/windows/window_procedures.h"
#include "commands/windows/windows_family.h"
#include "engine/call.h"

namespace quendra {
namespace {

constexpr UINT_PTR kWaitTimer = 2;
constexpr size_t kMaxHotKeys = 2000;

int32_t Handle(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

// Handles messages until `done` holds or the program is ending. Between messages the thread sleeps until
// the next one arrives, waking every tick for conditions that no message brings, so that a waiting
// program costs next to no processor time.
template <typename Condition>
void WaitUntil(Condition done) {
  constexpr DWORD kTick = 10;
  WindowState& window = TheWindow();
  while (!done() && !window.program->stopping()) {
    MsgWaitForMultipleObjectsEx(0, nullptr, kTick, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    PumpMessages(window);
  }
}

void CmdWaitKey(Call&) {
  TextConsole& console = TheWindow().console;
  console.last_char_key = console.last_scan_key = 0;
  WaitUntil([&] { return console.last_char_key != 0 || console.last_scan_key != 0; });
  console.key_value = console.last_char_key;
  console.ClearKeys();
}

void CmdWaitScan(Call&) {
  TextConsole& console = TheWindow().console;
  console.last_scan_key = 0;
  WaitUntil([&] { return console.last_scan_key != 0; });
  console.key_value = console.last_char_key;
  console.ClearKeys();
}

void CmdWaitMouse(Call&) {
  EventState& events = TheEvents();
  events.left_button = events.right_button = false;
  events.menu_item = 0;
  WaitUntil([&] { return events.left_button || events.right_button || events.menu_item != 0; });
  events.last_message = events.message;
}

void ClearEventsForWait(EventState& events, TextConsole& console) {
  events.child_message = 0;
  events.left_button = events.right_button = events.notify_left = events.notify_right = false;
  events.menu_item = 0;
  events.last_focus = nullptr;
  events.item_id = events.notify_click_id = 0;
  TheWindow().wm_paint_flag = events.wm_timer = events.wm_notify = false;
  console.help_requested = false;
  console.last_char_key = console.last_scan_key = 0;
  events.current = {};
  events.last_captured.message = 0;
  events.tray_event = false;
  events.tray_wparam = events.tray_lparam = 0;
}

bool AnyEvent(EventState& events, TextConsole& console) {
  return console.last_scan_key != 0 || events.left_button || console.last_char_key != 0 ||
         events.right_button || events.notify_left || events.notify_right || TheWindow().wm_paint_flag ||
         events.wm_timer || events.menu_item != 0 || events.item_id != 0 || events.FetchUserMessage() ||
         events.wm_notify || events.tray_event;
}

// WAITINPUT [ms]: waits for any event, at most ms milliseconds; with an argument <= 0 only resets.
void CmdWaitInput(Call& call) {
  WindowState& window = TheWindow();
  EventState& events = TheEvents();
  TextConsole& console = window.console;
  bool wait = true, timer = false, timed = false;
  DWORD deadline = 0;
  if (call.HasArguments()) {
    const int32_t milliseconds = call.LastInt();
    wait = milliseconds > 0;
    if (wait) {
      // A thread timer without a window would never be seen: without the main window the wait ends in
      // time all the same, as if the timer had fired.
      timer = window.timer_window &&
              SetTimer(window.timer_window, kWaitTimer, static_cast<UINT>(milliseconds), nullptr) != 0;
      timed = !timer;
      deadline = GetTickCount() + static_cast<DWORD>(milliseconds);
    }
  }
  ClearEventsForWait(events, console);
  console.waiting_for_event = true;
  const auto timed_out = [&] {
    if (!timed || static_cast<int32_t>(GetTickCount() - deadline) < 0) return false;
    events.wm_timer = true;
    return true;
  };
  if (wait) WaitUntil([&] { return AnyEvent(events, console) || timed_out(); });
  if (timer) KillTimer(window.timer_window, kWaitTimer);
  events.last_message = events.message;
  events.last_focus = GetFocus();
  events.last_focus_help = console.help_requested;
  console.key_value = console.last_char_key;
  console.waiting_for_event = false;
  console.ClearKeys();
}

void CmdWaitEnd(Call&) {
  TheWindow().console.waiting_for_event = true;
  WaitUntil([] { return false; });
}

void CmdGetMessage(Call&) {
  EventState& events = TheEvents();
  MSG message;
  if (GetMessageA(&message, nullptr, 0, 0) <= 0) PostQuitMessage(0);
  events.message_window = message.hwnd;
  events.message = events.last_message = static_cast<int32_t>(message.message);
  events.wparam = static_cast<int32_t>(message.wParam);
  events.lparam = static_cast<int32_t>(message.lParam);
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

void CmdUserMessages(Call& call) {
  EventState& events = TheEvents();
  while (call.HasArguments()) {
    const int32_t message = call.Read(Delimiter::Item).integer;
    if (message == 0) {
      events.user_message_count = 0;
    } else if (message > 0) {
      if (events.user_message_count >= 500) {
        call.Fail(ErrorCode::TooManyElements);
        return;
      }
      events.user_messages[static_cast<size_t>(++events.user_message_count)] = {message, message};
    } else {
      // Slots beyond the count may still hold old entries: only a live one counts down.
      auto& slots = events.user_messages;
      const auto found = std::find_if(slots.begin(), slots.end(),
                                      [&](const UserMessage& entry) { return entry.message == -message; });
      if (found != slots.end()) {
        const auto slot = found - slots.begin();
        std::move(found + 1, slots.end(), found);
        slots.back() = {};
        if (slot >= 1 && slot <= events.user_message_count) --events.user_message_count;
      }
    }
  }
}

void CmdSetCloseMsg(Call& call) {
  EventState& events = TheEvents();
  events.close_question = call.Text();
  events.close_caption = call.LastText();
}

// Each ADDHOTKEY makes the accelerator table anew.
void CmdAddHotkey(Call& call) {
  WindowState& window = TheWindow();
  auto& entries = window.hot_keys;
  const int32_t id = call.Int();
  const int32_t key = call.Int();
  const int32_t shift = call.LastInt();
  if (key > 0) {
    if (entries.size() >= kMaxHotKeys) entries.resize(kMaxHotKeys - 1);
    entries.push_back(
        {static_cast<BYTE>(FVIRTKEY + shift * 4), static_cast<WORD>(key), static_cast<WORD>(id)});
  } else {
    for (ACCEL& entry : entries) {
      if (entry.cmd == static_cast<WORD>(id)) entry.cmd = 0;
    }
  }
  if (window.accelerators) DestroyAcceleratorTable(window.accelerators);
  window.accelerators = CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
}

// --- Functions -----------------------------------------------------------------------------------

void FnInkey(Call& call) {
  TextConsole& console = TheWindow().console;
  call.Return(console.last_char_key ? std::string(1, static_cast<char>(console.last_char_key))
                                    : std::string());
  console.last_char_key = 0;
}

void FnGetKey(Call& call) {
  TextConsole& console = TheWindow().console;
  console.last_char_key = console.last_scan_key = 0;
  WaitUntil([&] { return console.last_char_key != 0 || console.last_scan_key != 0; });
  console.key_value = console.last_char_key;
  call.Return(std::string(1, static_cast<char>(console.last_char_key)));
  console.ClearKeys();
}

void FnKeyIn(Call& call) {
  const std::string keys = call.LastText();
  const uint8_t key = TheWindow().console.key_value;
  call.ReturnInt(key != 0 && keys.find(static_cast<char>(key)) != std::string::npos);
}

bool Within(int value, int low, int high) { return low <= value && value <= high; }

void FnMouse(Call& call) {
  const EventState& events = TheEvents();
  const int32_t x1 = call.Int(), y1 = call.Read(Delimiter::Minus).integer;
  const int32_t x2 = call.Int(), y2 = call.LastInt();
  const int x = static_cast<uint16_t>(events.mouse_x), y = static_cast<uint16_t>(events.mouse_y);
  call.ReturnInt(Within(x, x1, x2) && Within(y, y1, y2));
}

void FnTMouse(Call& call) {
  const EventState& events = TheEvents();
  const int32_t r1 = call.Int(), c1 = call.Read(Delimiter::Minus).integer;
  const int32_t r2 = call.Int(), c2 = call.LastInt();
  const int row = static_cast<uint16_t>(events.mouse_y) / 13 + 1;
  const int column = static_cast<uint16_t>(events.mouse_x) / 8 + 1;
  call.ReturnInt(Within(row, r1, r2) && Within(column, c1, c2));
}

void FnMenuItem(Call& call) { call.ReturnInt(call.LastInt() == TheEvents().menu_item); }

void FnScanKey(Call& call) { call.ReturnInt(call.LastInt() == TheWindow().console.last_scan_key); }

HWND WindowArgument(Call& call) { return reinterpret_cast<HWND>(static_cast<intptr_t>(call.LastInt())); }

void FnItemId(Call& call) { call.ReturnInt(GetDlgCtrlID(WindowArgument(call))); }

void FnClicked(Call& call) {
  const EventState& events = TheEvents();
  // Id 0 (static texts, dead windows) never matches the cleared ids.
  const int id = GetDlgCtrlID(WindowArgument(call));
  call.ReturnInt(id != 0 && (id == events.item_id || id == events.notify_click_id));
}

void FnSetUAnswer(Call& call) {
  EventState& events = TheEvents();
  const int32_t message = call.Int();
  const int32_t answer = call.LastInt();
  for (UserMessage& entry : events.user_messages) {
    if (message > 0 && entry.message == message) {
      entry.answer = answer;
      call.ReturnInt(1);
      return;
    }
  }
  call.Fail(ErrorCode::UserMessageMissing);
  call.ReturnInt(0);
}

void FnIsUserMessage(Call& call) {
  const int32_t message = call.LastInt();
  const auto& slots = TheEvents().user_messages;
  call.ReturnInt(message > 0 && std::any_of(slots.begin(), slots.end(), [&](const UserMessage& entry) {
                   return entry.message == message;
                 }));
}

// --- System variables ----------------------------------------------------------------------------

// A flag that its reader consumes.
int32_t Consume(bool& flag) { return std::exchange(flag, false) ? 1 : 0; }

int32_t MouseKey() {
  const EventState& events = TheEvents();
  return events.left_button ? 1 : events.right_button ? 2 : 0;
}

void VarMwnd(Call& call) { call.ReturnInt(Handle(TheEvents().message_window)); }
void VarMessage(Call& call) { call.ReturnInt(TheEvents().message); }
void VarWParam(Call& call) { call.ReturnLong(TheEvents().wparam); }
void VarLParam(Call& call) { call.ReturnLong(TheEvents().lparam); }
void VarLastMessage(Call& call) { call.ReturnInt(TheEvents().last_message); }
void VarHwnd(Call& call) { call.ReturnInt(Handle(TheWindow().window)); }
void VarHMenu(Call& call) { call.ReturnLong(Handle(TheWindow().menu)); }
void VarWindowStyle(Call& call) { call.ReturnInt(TheWindow().style_value); }
void VarKey(Call& call) { call.ReturnInt(TheWindow().console.key_value); }
void VarScanKey(Call& call) { call.ReturnInt(TheWindow().console.last_scan_key); }
void VarMouseX(Call& call) { call.ReturnInt(TheEvents().mouse_x); }
void VarMouseY(Call& call) { call.ReturnInt(TheEvents().mouse_y); }
void VarMouseKey(Call& call) {
  call.ReturnInt(MouseKey());
  TheEvents().left_button = TheEvents().right_button = false;
}
void VarMousePressed(Call& call) { call.ReturnInt(MouseKey()); }
void VarMenuItem(Call& call) { call.ReturnInt(TheEvents().menu_item); }
void VarItemId(Call& call) { call.ReturnInt(TheEvents().item_id); }
void VarChildMessage(Call& call) { call.ReturnInt(TheEvents().child_message); }
void VarPeekMessage(Call& call) {
  EventState& events = TheEvents();
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    call.ReturnInt(0);
    return;
  }
  events.message_window = message.hwnd;
  events.message = events.last_message = static_cast<int32_t>(message.message);
  events.wparam = static_cast<int32_t>(message.wParam);
  events.lparam = static_cast<int32_t>(message.lParam);
  call.ReturnInt(1);
}
void VarUMessage(Call& call) {
  EventState& events = TheEvents();
  if (events.current.message == 0) events.FetchUserMessage();
  call.ReturnInt(static_cast<int32_t>(events.current.message));
}
void VarUWParam(Call& call) {
  const EventState& events = TheEvents();
  call.ReturnLong(events.current.message ? events.current.wparam : events.last_captured.wparam);
}
void VarULParam(Call& call) {
  const EventState& events = TheEvents();
  call.ReturnLong(events.current.message ? events.current.lparam : events.last_captured.lparam);
}
void VarUWnd(Call& call) { call.ReturnLong(Handle(TheEvents().current.window)); }
void VarWmPaint(Call& call) { call.ReturnInt(Consume(TheWindow().wm_paint_flag)); }
void VarWmTimer(Call& call) { call.ReturnInt(Consume(TheEvents().wm_timer)); }
void VarWmNotify(Call& call) { call.ReturnInt(Consume(TheEvents().wm_notify)); }
void VarNotifyCode(Call& call) { call.ReturnInt(TheEvents().notify_code); }
void VarNotifyWnd(Call& call) { call.ReturnLong(Handle(TheEvents().notify_window)); }
void VarLastFocus(Call& call) {
  const EventState& events = TheEvents();
  const int32_t focus = Handle(events.last_focus);
  call.ReturnLong(events.last_focus_help ? -focus : focus);
}
void VarGetFocus(Call& call) {
  const int32_t focus = Handle(GetFocus());
  call.ReturnInt(TheWindow().console.help_requested ? -focus : focus);
}
void VarGetInputState(Call& call) { call.ReturnInt(Consume(TheWindow().input_flag)); }
void VarDdeWin(Call& call) { call.ReturnInt(Handle(TheEvents().dde_window)); }
void VarWinProc(Call& call) { call.ReturnLong(Handle(reinterpret_cast<void*>(FensterWndProc))); }
void VarWinDProc(Call& call) { call.ReturnLong(Handle(reinterpret_cast<void*>(FensterDlgWndProc))); }
void VarDlgWProc(Call& call) { call.ReturnLong(Handle(reinterpret_cast<void*>(DialogWndProc))); }
void VarDlgProc(Call& call) { call.ReturnLong(Handle(reinterpret_cast<void*>(ResDialogProc))); }

constexpr Statement kStatements[] = {
    {"WAITKEY", CmdWaitKey, Effect::Windows},        {"WAITSCAN", CmdWaitScan, Effect::Windows},
    {"WAITMOUSE", CmdWaitMouse, Effect::Windows},    {"WAITINPUT", CmdWaitInput, Effect::Windows},
    {"WAITEND", CmdWaitEnd, Effect::Windows},        {"GETMESSAGE", CmdGetMessage, Effect::Windows},
    {"USERMESSAGES", CmdUserMessages, Effect::None}, {"SETCLOSEMSG", CmdSetCloseMsg, Effect::None},
    {"ADDHOTKEY", CmdAddHotkey, Effect::Windows},
};

constexpr Function kFunctions[] = {
    {"INKEY$", FnInkey, Effect::Windows},
    {"GETKEY$", FnGetKey, Effect::Windows},
    {"KEYIN", FnKeyIn, Effect::Windows},
    {"MOUSE", FnMouse, Effect::Windows},
    {"TMOUSE", FnTMouse, Effect::Windows},
    {"MENUITEM", FnMenuItem, Effect::Windows},
    {"SCANKEY", FnScanKey, Effect::Windows},
    {"ITEMID", FnItemId, Effect::Windows},
    {"CLICKED", FnClicked, Effect::Windows},
    {"SETUANSWER", FnSetUAnswer, Effect::None},
    {"ISUSERMESSAGE", FnIsUserMessage, Effect::None},
};

constexpr SystemVariable kVariables[] = {
    {"%MWND", VarMwnd, Effect::Windows},
    {"%MESSAGE", VarMessage, Effect::Windows},
    {"&WPARAM", VarWParam, Effect::Windows},
    {"&LPARAM", VarLParam, Effect::Windows},
    {"%LASTMESSAGE", VarLastMessage, Effect::Windows},
    {"%HWND", VarHwnd, Effect::Windows},
    {"&HMENU", VarHMenu, Effect::Windows},
    {"%WINDOWSTYLE", VarWindowStyle, Effect::None},
    {"%KEY", VarKey, Effect::Windows},
    {"%SCANKEY", VarScanKey, Effect::Windows},
    {"%MOUSEX", VarMouseX, Effect::Windows},
    {"%MOUSEY", VarMouseY, Effect::Windows},
    {"%MOUSEKEY", VarMouseKey, Effect::Windows},
    {"%MOUSEPRESSED", VarMousePressed, Effect::Windows},
    {"%MENUITEM", VarMenuItem, Effect::Windows},
    {"%ITEMID", VarItemId, Effect::Windows},
    {"%CHILDMESSAGE", VarChildMessage, Effect::Windows},
    {"%PEEKMESSAGE", VarPeekMessage, Effect::Windows},
    {"%UMESSAGE", VarUMessage, Effect::Windows},
    {"&UWPARAM", VarUWParam, Effect::Windows},
    {"&ULPARAM", VarULParam, Effect::Windows},
    {"&UWND", VarUWnd, Effect::Windows},
    {"%WMPAINT", VarWmPaint, Effect::Windows},
    {"%WMTIMER", VarWmTimer, Effect::Windows},
    {"%WMNOTIFY", VarWmNotify, Effect::Windows},
    {"%NOTIFYCODE", VarNotifyCode, Effect::Windows},
    {"&NOTIFYWND", VarNotifyWnd, Effect::Windows},
    {"&LASTFOCUS", VarLastFocus, Effect::Windows},
    {"%GETFOCUS", VarGetFocus, Effect::Windows},
    {"%GETINPUTSTATE", VarGetInputState, Effect::Windows},
    {"%DDEWIN", VarDdeWin, Effect::Windows},
    {"&WINPROC", VarWinProc, Effect::None},
    {"&WINDPROC", VarWinDProc, Effect::None},
    {"&DLGWPROC", VarDlgWProc, Effect::None},
    {"&DLGPROC", VarDlgProc, Effect::None},
};

}  // namespace

const Family kEventsFamily = {"EVENTS", kStatements, kFunctions, kVariables, {}, nullptr, nullptr};

}  // namespace quendra

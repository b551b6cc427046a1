#include "editor/runtime/win32/events.h"

#include "editor/runtime/options.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/registered_messages.h"

namespace quendra::runtime {
namespace {

POINT& last_mouse_inside() {
  static POINT point{0, 0};
  return point;
}

// The cursor in client coordinates while it is inside the main window's client area.
POINT mouse_in_main_window() {
  POINT& last = last_mouse_inside();
  const HWND main = gui_state().main_window;
  POINT cursor;
  RECT client;
  if (main && GetCursorPos(&cursor) && ScreenToClient(main, &cursor) && GetClientRect(main, &client) &&
      PtInRect(&client, cursor))
    last = cursor;
  return last;
}

EventState& event_state_instance() {
  static EventState state;
  return state;
}

// A registered message that waits is the program's next event.
bool take_registered_message(EventState& state) {
  if (!registered_message_pending()) return false;
  RegisteredMessageBlock block;
  send_request(block);
  RegisteredRecord& record = registered_record();
  record = {block.record[0], block.record[1], block.record[2], block.record[3]};
  state.event = EventRecord();
  state.event.last_message = {record.window, record.message, record.wparam, record.lparam};
  return true;
}

}  // namespace

EventState& event_state() { return event_state_instance(); }

const EventState& wait_input() {
  EventState& state = event_state();
  EventChannel& channel = event_channel();
  registered_record() = {};
  if (take_registered_message(state)) return state;
  if (on_gui_thread()) {
    pump_messages();
    state.event = channel.take_queued().value_or(EventRecord());
  } else {
    if (fast_mode()) post_request(GuiRequestCode::EnterFullLoop);
    state.event = channel.wait();
    if (fast_mode()) post_request(GuiRequestCode::LeaveFullLoop);
  }
  if (take_registered_message(state)) return state;
  // A help request names its window itself.
  const bool help = state.event.event_kind == static_cast<std::int32_t>(EventKind::Help);
  state.focus_window = help ? reinterpret_cast<HWND>(state.event.focus_window) : GetFocus();
  return state;
}

bool is_menu_item(std::int32_t id) { return event_state().event.menu_item == id; }

bool is_clicked(HWND window) { return event_state().event.clicked_control == address_of(window); }

bool take_notify_flag() { return std::exchange(event_state().event.notify_flag, 0) != 0; }

bool has_focus(HWND window) { return event_state().focus_window == window || GetFocus() == window; }

void set_focus(HWND window) {
  event_state().focus_window = window;
  SetFocus(window);
}

std::int32_t mouse_x() { return mouse_in_main_window().x; }
std::int32_t mouse_y() { return mouse_in_main_window().y; }

}  // namespace quendra::runtime

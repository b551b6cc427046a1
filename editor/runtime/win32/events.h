// What the program reads of events: the record of the last one, latched by wait_input and unchanged
// until the next wait, and the queries on it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/runtime/event_channel.h"

namespace quendra::runtime {

struct EventState {
  EventRecord event;
  HWND focus_window = nullptr;     // the window that had the focus when the event arrived
  std::int32_t dialog_result = 0;  // 1 confirmed, 2 cancelled; a message box's answer
};

// The program thread's view; only it reads and writes this.
EventState& event_state();

// Waits for the next event of the program and latches it. On the GUI thread it handles what is queued
// and takes a queued event, without waiting.
const EventState& wait_input();

bool is_menu_item(std::int32_t id);
bool is_clicked(HWND window);
// The notification flag of the last event, which is cleared; the code stays readable.
bool take_notify_flag();
bool has_focus(HWND window);
void set_focus(HWND window);
// The cursor in the main window's client area; outside it, the last position inside (0 at first).
std::int32_t mouse_x();
std::int32_t mouse_y();

}  // namespace quendra::runtime

#include "editor/runtime/win32/events.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "editor/runtime/win32/gui_thread.h"

namespace quendra::runtime {
namespace {

bool seen_command = false;
bool seen_notification = false;

// The program's events are latched whole by wait_input, in the order they came.
void WaitsTwice() {
  EventRecord command;
  command.menu_item = 7;
  EventRecord notification;
  notification.notify_flag = 1;
  notification.notify_code = -2;
  event_channel().post(command);
  event_channel().post(notification);
  wait_input();
  seen_command = is_menu_item(7) && !take_notify_flag();
  wait_input();
  seen_notification =
      !is_menu_item(7) && take_notify_flag() && !take_notify_flag() && event_state().event.notify_code == -2;
  end_program(0);
}

TEST(Events, WaitInputLatchesEachEvent) {
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), WaitsTwice), 0);
  EXPECT_TRUE(seen_command);
  EXPECT_TRUE(seen_notification);
}

}  // namespace
}  // namespace quendra::runtime

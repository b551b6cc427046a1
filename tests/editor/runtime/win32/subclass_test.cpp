#include "editor/runtime/win32/subclass.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "editor/runtime/options.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"

namespace quendra::runtime {
namespace {

constexpr UINT kProbe = WM_APP + 50;
HWND probe_window = nullptr;
std::atomic<bool> callback_ran{false};
LRESULT answer = 0;

std::int32_t Callback() {
  if (!is_winproc_message(probe_window, kProbe)) return 0;
  set_option("winproc", 0);
  EventRecord wake;
  wake.menu_item = 99;
  event_channel().post(wake);
  callback_ran = true;
  return 77;
}

// Messages reach the program's callback only while it waits; a second thread sends until one does.
void SubclassesAWindow() {
  probe_window =
      create_control("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0, GetModuleHandleA(nullptr), 0);
  set_window_callback(Callback);
  subclass_window(probe_window, true);
  subclass_window(probe_window, true);  // ignored: it stays subclassed once
  std::thread sender([] {
    while (!callback_ran) answer = SendMessageA(probe_window, kProbe, 0, 0);
  });
  wait_input();
  sender.join();
  subclass_window(probe_window, false);
  end_program(is_menu_item(99) && !is_subclassed(probe_window) ? 0 : 1);
}

TEST(Subclass, TheCallbackRunsWhileTheProgramWaits) {
  callback_ran = false;
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), SubclassesAWindow), 0);
  EXPECT_TRUE(callback_ran);
  EXPECT_EQ(answer, 77);
}

}  // namespace
}  // namespace quendra::runtime

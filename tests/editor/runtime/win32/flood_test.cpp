// The run time under load: a flood of commands while the program is busy, its window is resized and
// menus are shown; and many starts and ends in a row, with windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

constexpr int kCommands = 10000;
std::vector<std::int32_t> received;
std::atomic<bool> menu_shown{false};

// Whether a pop-up menu of this process is open.
bool menu_open() {
  const HWND menu = FindWindowA("#32768", nullptr);
  DWORD process = 0;
  if (menu) GetWindowThreadProcessId(menu, &process);
  return menu && IsWindowVisible(menu) && process == GetCurrentProcessId();
}

// Ends every pop-up menu that the program shows, until the flood is over.
void close_menus(HWND main, const std::atomic<bool>& done) {
  while (!done) {
    if (menu_open()) {
      menu_shown = true;
      PostMessageA(main, WM_CANCELMODE, 0, 0);
    }
    Sleep(1);
  }
}

// Moves and sizes the window as a drag of its border does, holding the program at its wait meanwhile.
void drag_borders(HWND main, const std::atomic<bool>& done) {
  for (int step = 0; !done; ++step) {
    SendMessageA(main, WM_ENTERSIZEMOVE, 0, 0);
    SetWindowPos(main, nullptr, 0, 0, 320 + step % 40, 220, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageA(main, WM_EXITSIZEMOVE, 0, 0);
    Sleep(2);
  }
}

void busy(int milliseconds) {
  const DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
  while (GetTickCount() < until) {
  }
}

void FloodsWhileBusy() {
  place_main_window(300, 200, 0, 0);
  const HWND main = gui_state().main_window;
  std::atomic<bool> done{false};
  std::thread sender([main] {
    for (int id = 1; id <= kCommands; ++id) PostMessageA(main, WM_COMMAND, static_cast<WPARAM>(id), 0);
  });
  std::thread closer([main, &done] { close_menus(main, done); });
  std::thread dragger([main, &done] { drag_borders(main, done); });
  while (received.size() < kCommands) {
    wait_input();
    const std::int32_t item = event_state().event.menu_item;
    if (item != 0) received.push_back(item);
    const std::size_t count = received.size();
    if (count % 1000 == 0) {
      create_popup_menu();
      append_menu_item(20000, "Eins");
      show_popup_menu(50, 50);
    }
    if (count % 500 == 0) set_window_pos(main, 0, 0, 300 + static_cast<int>(count % 1500) / 10, 200, 0);
    if (count % 250 == 0) busy(20);
  }
  done = true;
  sender.join();
  closer.join();
  dragger.join();
  end_program(0);
}

TEST(Flood, TenThousandCommandsWhileBusyResizedAndShowingMenus) {
  received.clear();
  menu_shown = false;
  ASSERT_EQ(run_runtime(GetModuleHandleA(nullptr), FloodsWhileBusy), 0);
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kCommands));
  for (int i = 0; i < kCommands; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)], i + 1) << i;
  EXPECT_TRUE(menu_shown);
}

void MakesWindowsAndEnds() {
  place_main_window(200, 150, 0, 0);
  create_control("BUTTON", "OK", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, gui_state().main_window, 7,
                 GetModuleHandleA(nullptr), 0);
  // A window of class DIALOG without an owner: it is gone at the end, so that the next start can
  // register the class again.
  DialogWindowBlock loose;
  loose.title = "Lose";
  loose.width = 100;
  loose.height = 80;
  send_request(loose);
  PostMessageA(gui_state().main_window, WM_COMMAND, 3, 0);
  wait_input();
  end_program(is_menu_item(3) ? 6 : 1);
}

TEST(Flood, FiftyStartsAndEndsWithWindows) {
  for (int run = 0; run < 50; ++run)
    ASSERT_EQ(run_runtime(GetModuleHandleA(nullptr), MakesWindowsAndEnds), 6) << run;
}

}  // namespace
}  // namespace quendra::runtime

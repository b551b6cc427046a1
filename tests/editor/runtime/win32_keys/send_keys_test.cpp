// Keystrokes as real keyboard events into the run time's own window.
#include "editor/runtime/win32/send_keys.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

std::string typed;

void TypesIntoAnEdit() {
  place_main_window(300, 200, 0, 0);
  const HWND edit = create_control("EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 5, 5,
                                   200, 100, gui_state().main_window, 70, GetModuleHandleA(nullptr), 0);
  call_pointer(reinterpret_cast<const void*>(&SetFocus), edit);
  // The modifiers of a group also cover the key after it; names are known in capitals only.
  send_keys(gui_state().main_window, "+(ab)c{TAB 3}d{tab}");
  char text[64] = {};
  SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  typed = text;
  end_program(0);
}

TEST(SendKeys, GroupsRepeatCountsAndNamesInCapitals) {
  ASSERT_EQ(run_runtime(GetModuleHandleA(nullptr), TypesIntoAnEdit), 0);
  EXPECT_EQ(typed, "ABC\t\t\tdt");
  EXPECT_EQ(key_name_to_vk("TAB"), VK_TAB);
  EXPECT_EQ(key_name_to_vk("Tab"), 0);
}

}  // namespace
}  // namespace quendra::runtime

#include "editor/runtime/win32/list_controls.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "editor/runtime/errors.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"

namespace quendra::runtime {
namespace {

struct Seen {
  std::int32_t list_count = -1;
  p_string second;
  p_string edit_text;
  p_string row;
  std::int32_t after_delete = -1;
  bool error_280 = false;
};
Seen seen;

HWND make(const char* window_class) {
  return create_control(window_class, "", WS_POPUP, 0, 0, 200, 100, nullptr, 0, GetModuleHandleA(nullptr), 0);
}

void UsesLists() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  add_to_list("a");
  add_to_list("b");
  const HWND list = make("LISTBOX");
  seen.list_count = move_list_to_control(list) == 2 ? get_list_count(list) : -1;
  seen.second = get_list_string(list, 1);
  const HWND edit = make("EDIT");
  move_list_to_control(edit);
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  seen.edit_text = text;
  const HWND view = make(WC_LISTVIEWA);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = 50;
  for (int i = 0; i < 3; ++i) SendMessageA(view, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  add_list_string(view, "one|two|three");
  seen.row = get_list_string(view, 0);
  seen.after_delete = delete_list_string(nullptr, 0);
  {
    const ScopedErrorLevel go_on(-1);
    add_list_string(make("BUTTON"), "x");
    seen.error_280 = take_error_state() == ErrorState::Error;
  }
  end_program(0);
}

TEST(ListControls, TheHiddenListInControls) {
  EXPECT_EQ(run_runtime(GetModuleHandleA(nullptr), UsesLists), 0);
  EXPECT_EQ(seen.list_count, 2);
  EXPECT_EQ(seen.second, "b");
  EXPECT_EQ(seen.edit_text, "a\r\nb");
  EXPECT_EQ(seen.row, "one|two|three");
  EXPECT_EQ(seen.after_delete, 1);
  EXPECT_TRUE(seen.error_280);
}

}  // namespace
}  // namespace quendra::runtime

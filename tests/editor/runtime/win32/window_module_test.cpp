// The window module and the requests that make windows, on the real two threads. Each program notes
// what it saw; the test checks it after the run.
#include "editor/runtime/win32/window_module.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "editor/runtime/errors.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/keyword_commands.h"
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/system_environment.h"

namespace quendra::runtime {
namespace {

HINSTANCE instance() { return GetModuleHandleA(nullptr); }

struct MainWindowSeen {
  RECT place{};
  ErrorState negative_size = ErrorState::None;
  ErrorState icon_before_window = ErrorState::None;
  ErrorState cursor_17 = ErrorState::None;
  std::string cursor_message;
  bool cursor_12 = false;
  COLORREF white = 0, red = 0;
  bool printed_narrow = false;
} main_seen;

COLORREF back_buffer_pixel() { return GetPixel(window_module().memory_dc, 5, 5); }

void MainWindowOperations() {
  ScopedErrorLevel level(-1);
  set_window_icon("TORVEL");
  main_seen.icon_before_window = take_error_state();
  place_main_window(400, 300, 0, 0);
  GetWindowRect(gui_state().main_window, &main_seen.place);
  place_main_window(-1, 0, 400, 300);
  main_seen.negative_size = take_error_state();
  set_mouse_cursor(17);
  main_seen.cursor_17 = take_error_state();
  main_seen.cursor_message = last_error_message();
  set_mouse_cursor(12);
  main_seen.cursor_12 = take_error_state() == ErrorState::None &&
                        GetClassLongPtrA(gui_state().main_window, GCLP_HCURSOR) ==
                            reinterpret_cast<ULONG_PTR>(LoadCursorA(instance(), "SCHIEBEN"));
  clear_window_color(0x7FFF);
  main_seen.white = back_buffer_pixel();
  clear_window_color(31);
  main_seen.red = back_buffer_pixel();
  // Narrower than a cell: every line still takes a character.
  set_window_pos(gui_state().main_window, 0, 0, 4, 60, 0);
  window_module().client_width = 4;
  print_text("abcdef", 2, true, false);
  main_seen.printed_narrow = true;
  end_program(0);
}

TEST(WindowModule, TheMainWindowItsPlaceCursorsColoursAndErrors) {
  ASSERT_EQ(run_runtime(instance(), MainWindowOperations), 0);
  EXPECT_EQ(main_seen.icon_before_window, ErrorState::Error);
  EXPECT_EQ(main_seen.place.right - main_seen.place.left, 400);
  EXPECT_EQ(main_seen.place.bottom - main_seen.place.top, 300);
  EXPECT_EQ(main_seen.place.left, (screen_width() - 400) / 2);
  EXPECT_EQ(main_seen.negative_size, ErrorState::Warning);
  EXPECT_EQ(main_seen.cursor_17, ErrorState::Error);
  EXPECT_EQ(main_seen.cursor_message, "Cursor nicht vorhanden! (Nur 0..11)");
  EXPECT_TRUE(main_seen.cursor_12);
  EXPECT_EQ(main_seen.white, RGB(255, 255, 255));  // 31 in every component is 255
  EXPECT_EQ(main_seen.red, RGB(255, 0, 0));
  EXPECT_TRUE(main_seen.printed_narrow);
}

struct ControlsSeen {
  LRESULT toolbar_buttons = 0, after_addbutton = 0;
  std::int32_t checked = 0;
  std::int32_t unknown_result = -1;
  ErrorState unknown_state = ErrorState::None;
  std::string unknown_message;
  std::string tree_text, tab_text, second_tab, status_text;
  std::int32_t tree_count_after_delete = -1;
  int accelerators = 0;
  LRESULT registered[4] = {};
  std::string dialog_class, dialog_title;
  LRESULT up_down_range = 0;
  std::int32_t image_list_destroyed = 0;
} controls;

std::string text_of(HWND window) {
  char text[64] = {};
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

void Toolbar(HWND main) {
  ToolbarBlock toolbar;
  toolbar.parent = main;
  toolbar.style = WS_CHILD | WS_VISIBLE;
  toolbar.button_count = 150;
  toolbar.image_size = 1;
  toolbar.first_command = 10;
  send_request(toolbar);
  controls.toolbar_buttons = SendMessageA(toolbar.result, TB_BUTTONCOUNT, 0, 0);
  toolbar_command("AddButton", toolbar.result, 0, 7, "Sieben");
  controls.after_addbutton = SendMessageA(toolbar.result, TB_BUTTONCOUNT, 0, 0);
  toolbar_command("checkbutton", toolbar.result, 7, 1);
  controls.checked = toolbar_command("ischecked", toolbar.result, 7);
  ScopedErrorLevel level(-1);
  controls.unknown_result = toolbar_command("nosuch", toolbar.result);
  controls.unknown_state = take_error_state();
  controls.unknown_message = last_error_message();
}

void TreeAndTabs(HWND main) {
  const HWND tree =
      create_control("SysTreeView32", "", WS_CHILD | WS_VISIBLE, 0, 40, 100, 100, main, 50, instance(), 0);
  const std::int32_t item = treeview_command("insertitem", tree, 0, 0, "Wurzel");
  treeview_command("insertitem", tree, item, 0, "Ast");
  controls.tree_text = get_item_text(tree, item).str();
  treeview_command("deleteitem", tree, 0);  // 0 deletes every item
  controls.tree_count_after_delete = get_list_count(tree);
  TabControlBlock tabs;
  tabs.window_class = WC_TABCONTROLA;
  tabs.style = WS_CHILD | WS_VISIBLE;
  tabs.text = "Eins";
  tabs.parent = main;
  tabs.width = 200;
  tabs.height = 30;
  send_request(tabs);
  tab_insert_item(tabs.result, 1, "Zwei", -1);
  controls.tab_text = get_item_text(tabs.result, 0).str();
  controls.second_tab = get_item_text(tabs.result, 1).str();
  StatusBarBlock status;
  status.parent = main;
  status.text = "bereit";
  send_request(status);
  controls.status_text = text_of(status.result);
}

void OtherRequests(HWND main) {
  for (const WORD key : {VK_F2, VK_F3, VK_F4}) {
    AcceleratorBlock accelerator;
    accelerator.command = key;
    accelerator.key = key;
    post_request(accelerator);
  }
  controls.accelerators = CopyAcceleratorTableA(gui_state().accelerators, nullptr, 0);
  controls.registered[0] = send_request(GuiRequestCode::RegisterMessage, 0x500);
  controls.registered[1] = send_request(GuiRequestCode::RegisterMessage, 0x501);
  controls.registered[2] = send_request(GuiRequestCode::RegisterMessage, -0x500);
  controls.registered[3] = send_request(GuiRequestCode::IsRegisteredMessage, 0x501);
  DialogWindowBlock dialog;
  dialog.title = "Fenster";
  dialog.parent = main;
  dialog.width = 200;
  dialog.height = 100;
  send_request(dialog);
  char name[32] = {};
  GetClassNameA(dialog.result, name, sizeof name);
  controls.dialog_class = name;
  controls.dialog_title = text_of(dialog.result);
  const HWND edit = create_control("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main, 60, instance(), 0);
  UpDownBlock up_down;
  up_down.parent = main;
  up_down.buddy = edit;
  up_down.upper = 20;
  up_down.lower = -5;
  send_request(up_down);
  controls.up_down_range = SendMessageA(up_down.result, UDM_GETRANGE, 0, 0);
  ImageListBlock images;
  images.width = images.height = 16;
  send_request(images);
  controls.image_list_destroyed = imagelist_command("destroy", images.result);
}

void ControlsAndRequests() {
  place_main_window(500, 400, 0, 0);
  const HWND main = gui_state().main_window;
  Toolbar(main);
  TreeAndTabs(main);
  OtherRequests(main);
  end_program(0);
}

TEST(WindowModule, ControlsFamiliesAndRequests) {
  ASSERT_EQ(run_runtime(instance(), ControlsAndRequests), 0);
  EXPECT_EQ(controls.toolbar_buttons, 99);  // 150 asked for
  EXPECT_EQ(controls.after_addbutton, 100);
  EXPECT_NE(controls.checked, 0);
  EXPECT_EQ(controls.unknown_result, 0);
  EXPECT_EQ(controls.unknown_state, ErrorState::Error);
  EXPECT_EQ(controls.unknown_message, "Unbekannte Subfunktion: NOSUCH");
  EXPECT_EQ(controls.tree_text, "Wurzel");
  EXPECT_EQ(controls.tree_count_after_delete, 0);
  EXPECT_EQ(controls.tab_text, "Eins");
  EXPECT_EQ(controls.second_tab, "Zwei");
  EXPECT_EQ(controls.status_text, "bereit");
  EXPECT_EQ(controls.accelerators, 3);
  EXPECT_EQ(controls.registered[0], 1);
  EXPECT_EQ(controls.registered[1], 2);
  EXPECT_EQ(controls.registered[2], 1);
  EXPECT_EQ(controls.registered[3], 1);
  EXPECT_EQ(controls.dialog_class, "DIALOG");
  EXPECT_EQ(controls.dialog_title, "Fenster");
  EXPECT_EQ(controls.up_down_range, MAKELONG(20, -5));
  EXPECT_EQ(controls.image_list_destroyed, 1);
}

// A dialog box of this process with this title, once it is shown.
HWND find_dialog(const char* title) {
  for (;;) {
    const HWND found = FindWindowA("#32770", title);
    DWORD process = 0;
    if (found) GetWindowThreadProcessId(found, &process);
    if (found && process == GetCurrentProcessId() && IsWindowVisible(found)) return found;
    Sleep(5);
  }
}

struct DialogsSeen {
  p_variant entered;
  std::int32_t input_result = 0;
  p_string chosen_file = "not empty";
  std::int32_t file_result = 0;
  std::int32_t color = 0;
  std::string edited_first, edited_second;
  std::string chosen;
} dialogs;

void StandardDialogs() {
  place_main_window(300, 200, 0, 0);
  std::thread user([] {
    const HWND input = find_dialog("Frage");
    SetDlgItemTextA(input, 101, "42");
    PostMessageA(input, WM_COMMAND, IDOK, 0);
    PostMessageA(find_dialog("Datei"), WM_COMMAND, IDCANCEL, 0);
    PostMessageA(find_dialog("Farbe"), WM_COMMAND, IDCANCEL, 0);
  });
  dialogs.entered = input_box("Wie viele?", "Frage", "7");
  dialogs.input_result = event_state().dialog_result;
  dialogs.chosen_file = open_file_dialog("Datei", "Texte|*.txt");
  dialogs.file_result = event_state().dialog_result;
  ColorDialogBlock color;
  color.owner = gui_state().main_window;
  color.color = 0x123456;
  std::thread title_setter([] {
    for (;;) {
      const HWND found = FindWindowA("#32770", nullptr);
      DWORD process = 0;
      if (found) GetWindowThreadProcessId(found, &process);
      if (found && process == GetCurrentProcessId()) {
        SetWindowTextA(found, "Farbe");
        return;
      }
      Sleep(5);
    }
  });
  dialogs.color = choose_color(gui_state().main_window, 0x123456);
  title_setter.join();
  user.join();
  // The hidden list edited line by line, then chosen from.
  clear_list();
  add_to_list("a");
  std::thread editor([] {
    const HWND box = find_dialog("Liste");
    SetDlgItemTextA(box, 101, "x\r\ny");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    const HWND choice = find_dialog("Wahl");
    SendDlgItemMessageA(choice, 101, LB_SETCURSEL, 1, 0);
    PostMessageA(choice, WM_COMMAND, IDOK, 0);
  });
  EditBoxBlock edit;
  edit.title = "Liste";
  post_request(edit);
  const auto& list = hidden_list();
  dialogs.edited_first = list.count() > 0 ? list.begin()->str() : "";
  dialogs.edited_second = list.count() > 1 ? std::next(list.begin())->str() : "";
  ListBoxBlock choose;
  choose.title = "Wahl";
  post_request(choose);
  dialogs.chosen = choose.text.str();
  editor.join();
  end_program(0);
}

TEST(WindowModule, StandardDialogsConfirmedAndCancelled) {
  ASSERT_EQ(run_runtime(instance(), StandardDialogs), 0);
  EXPECT_EQ(dialogs.entered.type(), VariantType::Empty);
  EXPECT_EQ(dialogs.entered.text().str(), "42");
  EXPECT_EQ(dialogs.entered.as_int(), 42);
  EXPECT_EQ(dialogs.input_result, 1);
  EXPECT_EQ(dialogs.chosen_file.str(), "");
  EXPECT_EQ(dialogs.file_result, 2);
  EXPECT_EQ(dialogs.color, -1);
  EXPECT_EQ(dialogs.edited_first, "x");
  EXPECT_EQ(dialogs.edited_second, "y");
  EXPECT_EQ(dialogs.chosen, "y");
}

}  // namespace
}  // namespace quendra::runtime

// The GUI thread's side of the Create kinds that need more than a window of a class: dialogs from
// templates, tab controls, up-down controls, status bars, the tooltip, toolbars, image lists and the
// ActiveX host. Each block names its request; the program thread sends it and reads the result.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

#include "editor/runtime/win32/gui_requests.h"

namespace quendra::runtime {

// The empty "LDIALOG" pop-up with this title, place and size; request 40972 takes the same block
// for a window of class "DIALOG".
struct DialogCreateBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateLDialog;
  const char* title = nullptr;
  HWND parent = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  HWND result = nullptr;
};

// A template by name, or by number when the name is null.
struct ResourceDialogBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateTemplateDialog;
  const char* name = nullptr;
  WORD number = 0;
  HWND parent = nullptr;
  HINSTANCE instance = nullptr;
  HWND result = nullptr;
};

struct UpDownBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateUpDown;
  HWND parent = nullptr;
  HWND buddy = nullptr;
  int upper = 32767, lower = -32767, position = 0;
  HWND result = nullptr;
};

struct StatusBarBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateStatusBar;
  HWND parent = nullptr;
  const char* text = nullptr;
  HWND result = nullptr;
};

struct TooltipBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::AddTooltip;
  HWND owner = nullptr;
  HWND tool = nullptr;
  const char* text = nullptr;
  HWND result = nullptr;
};

// Image list or bitmap; neither: the standard images of the size.
struct ToolbarBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateToolbar;
  HWND parent = nullptr;
  DWORD style = 0x50000100;
  std::intptr_t images = 0;
  int button_count = 0;
  int image_size = 0;
  int first_command = 0;
  HWND result = nullptr;
};

struct ImageListBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateImageList;
  int width = 0, height = 0;
  HBITMAP bitmap = nullptr;
  std::int32_t mask_colour = -1;  // -1: the bitmap is added unmasked
  HIMAGELIST result = nullptr;
};

// The control font of the window module, when it has one, for a new control.
void apply_control_font(HWND window);

LRESULT create_ldialog(LPARAM block);
LRESULT create_template_dialog(LPARAM block);
LRESULT create_tab_control(LPARAM block);
LRESULT create_up_down(LPARAM block);
LRESULT create_status_bar(LPARAM block);
LRESULT add_tooltip(LPARAM block);
LRESULT create_toolbar(LPARAM block);
LRESULT create_image_list(LPARAM block);
LRESULT create_html_window(LPARAM block);

// The procedure of "LDIALOG" and of dialogs from other templates: its close box and Escape are a
// close request, a click on a button is that button clicked. Enter reaches the program once, as the
// dialog manager makes it: a click on the default button, or command IDOK without one.
INT_PTR CALLBACK ldialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace quendra::runtime

// The block of every request, each naming its code. A requester fills one on its stack, issues it with
// send_request or post_request and reads the fields marked "out" afterwards.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "editor/runtime/file_dialog_text.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/win32/request_codes.h"

namespace quendra::runtime {

// 40961: the main window at this place and size. Posted, the GUI thread owns the block.
struct MainWindowBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateMainWindow;
  int x = 0, y = 0, width = 0, height = 0;
};

// 40962; 40969 a tab control, 40995 an ActiveX host window.
struct ControlCreateBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateControl;
  BOOL use_given_id = FALSE;  // else the next control id and the run time's instance
  DWORD style = 0;
  DWORD extended_style = 0;
  const char* window_class = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;
  UINT_PTR id = 0;  // 40969 with a null text: the tab control's image list
  HINSTANCE instance = nullptr;
  BOOL no_font = FALSE;
  HWND result = nullptr;  // out
};

struct TabControlBlock : ControlCreateBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateTabControl;
};

struct HtmlWindowBlock : ControlCreateBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateHtmlWindow;
};

struct PeekMessageBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::PeekQueue;
  BOOL waiting = FALSE;  // out
};

// 40964 a dialog from "LDIALOG"; 40972 a window of class DIALOG.
struct DialogCreateBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateLDialog;
  const char* title = nullptr;
  HWND parent = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  HWND result = nullptr;  // out
};

struct DialogWindowBlock : DialogCreateBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateDialogWindow;
};

// 40965: a modeless dialog from a named template, or from its number when the name is one.
struct ResourceDialogBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateTemplateDialog;
  const char* template_name = nullptr;
  HWND parent = nullptr;
  HINSTANCE instance = nullptr;
  HWND result = nullptr;  // out
};

// 40966: the pop-up menu at a screen point; the chosen command, 0 for none.
struct PopupMenuBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::TrackPopupMenu;
  int x = 0, y = 0;
  HMENU menu = nullptr;
  std::int32_t chosen = 0;  // out
};

struct DestroyWindowBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::DestroyWindow;
  HWND window = nullptr;
  BOOL result = FALSE;  // out
};

struct FileChoice;

struct FileDialogBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::FileDialog;
  enum Kind : std::int32_t { Open = 0, Save = 1 };
  std::int32_t kind = Open;
  const char* title = nullptr;
  const p_string* filter = nullptr;    // of a save dialog: the start name, which also gives the pattern
  const FileChoice* choice = nullptr;  // instead of the title and filter, for the editor's own dialogs
  char file[kFileNameRoom + 4] = {};   // out: the chosen path, empty after Cancel
};

struct PumpBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::PumpMessages;
};

// 40971 and 41227: the convention decides only the code.
struct DllCallBlock {
  const void* function = nullptr;
  std::int32_t count = 0;
  const std::uint32_t* arguments = nullptr;
  std::uint32_t result = 0;  // out
};

struct BrowseFolderBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::BrowseFolder;
  const char* title = nullptr;
  char folder[MAX_PATH + 4] = {};  // out
};

// 40974: the hidden list edited in "EDITBOX1", or "EDITBOX2" for kind 2.
struct EditBoxBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::EditBox;
  const char* title = nullptr;
  std::int32_t kind = 1;
  INT_PTR result = 0;  // out
};

// 40975: a choice from the hidden list in "LISTBOX1" to "LISTBOX8".
struct ListBoxBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::ListBox;
  const char* title = nullptr;
  std::int32_t number = 1;
  p_string text;  // out: the chosen string, empty after Cancel
};

struct InputBoxBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::InputBox;
  const char* prompt = nullptr;
  const char* title = nullptr;
  p_string text;  // in: the default; out: what was entered, empty after Cancel
};

struct InputWaitingBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::InputWaiting;
  BOOL waiting = FALSE;  // out
};

struct FillListBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::FillList;
  HWND control = nullptr;
  UINT add_message = 0;
  const CStringList* strings = nullptr;
  UINT init_storage_message = 0;
};

// 40980: a modeless "LDIALOG" with the program's own dialog procedure. Posted, the GUI thread owns it.
struct OwnDialogBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateOwnDialog;
  std::uintptr_t words[3] = {};  // the program's, passed on to its procedure
  DLGPROC procedure = nullptr;
};

struct UpDownBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateUpDown;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;
  HWND buddy = nullptr;
  int upper = 0, lower = 0, position = 0;
  HWND result = nullptr;  // out
};

struct StatusBarBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateStatusBar;
  HWND parent = nullptr;
  const char* text = nullptr;
  HWND result = nullptr;  // out
};

struct TooltipBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::AddTooltip;
  HWND owner = nullptr;
  HWND tool = nullptr;
  const char* text = nullptr;
  HWND result = nullptr;  // out: the one tooltip window
};

struct ToolbarBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateToolbar;
  HWND parent = nullptr;
  DWORD style = 0;
  std::uintptr_t images = 0;  // an image list, a bitmap, or 0 for a standard strip
  std::int32_t button_count = 0;
  std::int32_t image_size = 0;
  std::int32_t first_command = 0;
  HWND result = nullptr;  // out
};

struct AcceleratorBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::AddAccelerator;
  WORD command = 0;
  WORD key = 0;
  BYTE modifiers = 0;  // 1 Shift, 2 Ctrl, 4 Alt
};

// 40992: the oldest registered message, taken from its queue.
struct RegisteredMessageBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::TakeRegisteredMessage;
  std::uint32_t record[4] = {};  // out: window, message, wParam, lParam
};

struct PresetResultBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::PresetResult;
  UINT message = 0;
  LRESULT result = 0;  // out
  BOOL done = FALSE;   // out: whether the message is registered
};

struct ImageListBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CreateImageList;
  int width = 0, height = 0;
  HBITMAP bitmap = nullptr;
  COLORREF mask = CLR_INVALID;  // -1: added without a mask
  HIMAGELIST result = nullptr;  // out
};

struct ColorDialogBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::ColorDialog;
  HWND owner = nullptr;
  std::int32_t color = 0;  // in: the start colour; out: the chosen one, -1 after Cancel
};

// 40997: the check marks of menu items, by command.
struct MenuCheck {
  UINT command = 0;
  BOOL checked = FALSE;
};

struct MenuCheckBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::CheckMenuItems;
  HMENU menu = nullptr;
  std::span<const MenuCheck> items;
};

// 40998: the items of a run of commands, taken out of the menu; a given window's menu bar is drawn again.
struct MenuRemoveBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::RemoveMenuItems;
  HMENU menu = nullptr;
  UINT first = 0;
  UINT count = 0;
  HWND redraw = nullptr;
};

// 40999: items put in front of the item of a command, in their order; a given window's menu bar is
// drawn again.
struct MenuInsertBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::InsertMenuItems;
  HMENU menu = nullptr;
  UINT before = 0;
  std::span<const MENUITEMINFOA> items;
  HWND redraw = nullptr;
};

// 41000: menu items enabled or greyed by command, and a given toolbar's buttons of the same commands.
struct MenuEnable {
  UINT command = 0;
  BOOL enabled = FALSE;
};

struct MenuEnableBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::EnableMenuCommands;
  HMENU menu = nullptr;
  HWND toolbar = nullptr;
  std::span<const MenuEnable> items;
};

// 41001: the texts of a status bar's parts.
struct StatusText {
  std::int32_t part = 0;
  const char* text = "";
};

struct StatusTextBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::SetStatusTexts;
  HWND status_bar = nullptr;
  std::span<const StatusText> parts;
};

// 41002: windows moved and sized, each painted again; 41003 one window placed, shown and brought to
// the front.
struct WindowPlace {
  HWND window = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
};

struct WindowPlaceBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::PlaceWindows;
  std::span<const WindowPlace> places;
};

struct WindowShowBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::ShowWindowAt;
  WindowPlace place;
  int show_command = SW_SHOWNORMAL;
};

// 41004: a window procedure put in front of a window's own. The former one is stored before the new
// one can see a message.
struct WindowProcedureBlock {
  static constexpr GuiRequestCode kCode = GuiRequestCode::PutWindowProcedure;
  HWND window = nullptr;
  WNDPROC procedure = nullptr;
  WNDPROC* former = nullptr;
};

}  // namespace quendra::runtime

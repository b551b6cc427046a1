// The families IMAGELIST, TREEVIEW, TRAYICON and TOOLBAR, and the CREATE kinds that make image lists,
// tree views and toolbars. Toolbar buttons carry their id negated, so that a click reaches the program
// as a positive %MENUITEM.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/windows/create.h"
#include "commands/windows/main_window.h"
#include "commands/windows/subcommands.h"
#include "commands/windows/window_procedures.h"
#include "commands/windows/windows_family.h"
#include "common/win32/toolbar.h"
#include "engine/call.h"
#include "engine/core/subclass.h"
#include "engine/program.h"

namespace quendra {
namespace {

constexpr UINT kTrayMessage = 0xFFFF;

HWND AsWindow(int32_t value) { return reinterpret_cast<HWND>(static_cast<intptr_t>(value)); }
HIMAGELIST AsImageList(int32_t value) { return reinterpret_cast<HIMAGELIST>(static_cast<intptr_t>(value)); }
int32_t AsInt(const void* handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }
int32_t Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return static_cast<int32_t>(SendMessageA(window, message, wparam, lparam));
}

// --- IMAGELIST ------------------------------------------------------------------------------------

int32_t AddBitmap(HIMAGELIST list, int32_t bitmap, bool masked, int32_t mask) {
  const auto picture = reinterpret_cast<HBITMAP>(static_cast<intptr_t>(bitmap));
  if (!masked) return ImageList_Add(list, picture, nullptr);
  const int32_t index = ImageList_AddMasked(list, picture, static_cast<COLORREF>(mask));
  ImageList_SetBkColor(list, CLR_NONE);
  return index;
}

void ImageListAdd(Call& call) {
  HIMAGELIST list = AsImageList(call.Int());
  const bool masked = call.More();
  const int32_t bitmap = masked ? call.Int() : call.LastInt();
  const int32_t mask = masked ? call.LastInt() : 0;
  call.ReturnInt(AddBitmap(list, bitmap, masked, mask));
}

void ImageListAddIcon(Call& call) {
  HIMAGELIST list = AsImageList(call.Int());
  const auto icon = reinterpret_cast<HICON>(static_cast<intptr_t>(call.LastInt()));
  call.ReturnInt(ImageList_ReplaceIcon(list, -1, icon));
}

void ImageListGetIcon(Call& call) {
  HIMAGELIST list = AsImageList(call.Int());
  call.ReturnInt(AsInt(ImageList_GetIcon(list, call.LastInt(), ILD_NORMAL)));
}

constexpr Subcommand kImageList[] = {
    {"ADD", ImageListAdd},
    {"ADDICON", ImageListAddIcon},
    {"GETICON", ImageListGetIcon},
};

void FnImageList(Call& call) { DispatchSubcommand(call, "IMAGELIST.", kImageList); }

// --- TREEVIEW -------------------------------------------------------------------------------------

HTREEITEM AsItem(int32_t value) { return reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(value)); }

void TreeInsertItem(Call& call) {
  HWND tree = AsWindow(call.Int());
  const int32_t parent = call.Int();
  const int32_t image = call.Int();
  std::string text = call.LastText();
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent ? AsItem(parent) : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
  insert.item.pszText = text.data();
  insert.item.iImage = insert.item.iSelectedImage = image;
  const int32_t item = Send(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
  const ControlState& controls = Controls();
  if (controls.dialog_font_on) Send(tree, WM_SETFONT, reinterpret_cast<WPARAM>(controls.dialog_font), TRUE);
  call.ReturnInt(item);
}

void TreeDeleteItem(Call& call) {
  HWND tree = AsWindow(call.Int());
  call.ReturnInt(Send(tree, TVM_DELETEITEM, 0, call.LastInt()) ? 1 : 0);
}

void TreeSetChildren(Call& call) {
  HWND tree = AsWindow(call.Int());
  const int32_t item = call.Int();
  TVITEMA entry = {};
  entry.mask = TVIF_CHILDREN;
  entry.hItem = AsItem(item);
  entry.cChildren = call.LastInt();
  call.ReturnInt(Send(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&entry)));
}

void TreeGetParent(Call& call) {
  HWND tree = AsWindow(call.Int());
  call.ReturnInt(Send(tree, TVM_GETNEXTITEM, TVGN_PARENT, call.LastInt()));
}

void TreeExpand(Call& call) {
  HWND tree = AsWindow(call.Int());
  const int32_t item = call.Int();
  call.ReturnInt(Send(tree, TVM_EXPAND, static_cast<WPARAM>(call.LastInt()), item));
}

void TreeSelect(Call& call) {
  HWND tree = AsWindow(call.Int());
  call.ReturnInt(Send(tree, TVM_SELECTITEM, TVGN_CARET, call.LastInt()));
}

void TreeGetSelected(Call& call) {
  call.ReturnInt(Send(AsWindow(call.LastInt()), TVM_GETNEXTITEM, TVGN_CARET, 0));
}

void TreeSetItemImage(Call& call) {
  HWND tree = AsWindow(call.Int());
  const int32_t item = call.Int();
  TVITEMA entry = {};
  entry.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  entry.hItem = AsItem(item);
  entry.iImage = entry.iSelectedImage = call.LastInt();
  call.ReturnInt(Send(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&entry)));
}

constexpr Subcommand kTreeView[] = {
    {"INSERTITEM", TreeInsertItem},   {"DELETEITEM", TreeDeleteItem},
    {"SETCHILDREN", TreeSetChildren}, {"GETPARENT", TreeGetParent},
    {"EXPAND", TreeExpand},           {"SELECT", TreeSelect},
    {"GETSELECTED", TreeGetSelected}, {"SETITEMIMAGE", TreeSetItemImage},
};

void FnTreeView(Call& call) { DispatchSubcommand(call, "TREEVIEW.", kTreeView); }

// --- TRAYICON -------------------------------------------------------------------------------------

NOTIFYICONDATAA TrayData(HWND window, int32_t id) {
  NOTIFYICONDATAA data = {};
  data.cbSize = 488;  // the record of the shell version whose tip holds 127 characters
  data.hWnd = window;
  data.uID = static_cast<UINT>(id);
  return data;
}

void SetTip(NOTIFYICONDATAA& data, const std::string& tip) {
  const size_t length = std::min<size_t>(tip.size(), 63);
  std::copy_n(tip.begin(), length, data.szTip);
  data.szTip[length] = '\0';
  data.uFlags |= NIF_TIP;
}

void TrayAdd(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t id = call.Int();
  const int32_t icon = call.Int();
  const std::string tip = call.LastText();
  NOTIFYICONDATAA data = TrayData(window, id);
  data.uFlags = NIF_MESSAGE | NIF_ICON;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = reinterpret_cast<HICON>(static_cast<intptr_t>(icon));
  SetTip(data, tip);
  call.ReturnInt(Shell_NotifyIconA(NIM_ADD, &data) ? 1 : 0);
}

void TraySetIcon(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t id = call.Int();
  NOTIFYICONDATAA data = TrayData(window, id);
  data.uFlags = NIF_ICON;
  data.hIcon = reinterpret_cast<HICON>(static_cast<intptr_t>(call.LastInt()));
  call.ReturnInt(Shell_NotifyIconA(NIM_MODIFY, &data) ? 1 : 0);
}

void TraySetTip(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t id = call.Int();
  NOTIFYICONDATAA data = TrayData(window, id);
  SetTip(data, call.LastText());
  call.ReturnInt(Shell_NotifyIconA(NIM_MODIFY, &data) ? 1 : 0);
}

void TrayDelete(Call& call) {
  HWND window = AsWindow(call.Int());
  NOTIFYICONDATAA data = TrayData(window, call.LastInt());
  call.ReturnInt(Shell_NotifyIconA(NIM_DELETE, &data) ? 1 : 0);
}

void TrayMsg(Call& call) {
  const EventState& events = TheEvents();
  call.ReturnInt(call.LastInt() == events.tray_wparam ? events.tray_lparam : 0);
}

constexpr Subcommand kTrayIcon[] = {
    {"ADD", TrayAdd},       {"SETICON", TraySetIcon}, {"SETTIP", TraySetTip},
    {"DELETE", TrayDelete}, {"MSG", TrayMsg},
};

void FnTrayIcon(Call& call) { DispatchSubcommand(call, "TTRAYICON.", kTrayIcon); }

// --- TOOLBAR --------------------------------------------------------------------------------------

void AddToolTip(HWND toolbar, int32_t id, std::string tip) {
  HWND tips = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
  if (!tips || tip.empty()) return;
  TOOLINFOA info = {};
  info.cbSize = 40;
  info.hwnd = toolbar;
  info.uId = static_cast<UINT_PTR>(-id);
  info.lpszText = tip.data();
  SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void ResizeToolbar(HWND toolbar) { SetWindowPos(toolbar, nullptr, 0, 0, 0, 0, SWP_NOZORDER); }

void AddButton(Call& call, bool with_text) {
  HWND toolbar = AsWindow(call.Int());
  const int32_t image = call.Int();
  const int32_t id = call.Int();
  const std::string text = with_text ? call.Text() : std::string();
  const std::string tip = call.LastText();
  TBBUTTON button = {};
  button.iBitmap = image;
  button.idCommand = -id;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = BTNS_BUTTON;
  std::string label = text + '\0';  // a string list of one
  if (with_text)
    button.iString = Send(toolbar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(label.c_str()));
  else
    button.iString = -1;
  const int32_t added = Send(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  AddToolTip(toolbar, id, tip);
  ResizeToolbar(toolbar);
  call.ReturnInt(added ? 1 : 0);
}

void ToolbarAddButton(Call& call) { AddButton(call, false); }
void ToolbarAddTextButton(Call& call) { AddButton(call, true); }

void ToolbarSeparator(Call& call) {
  HWND toolbar = AsWindow(call.LastInt());
  TBBUTTON separator = {};
  separator.iBitmap = -1;
  separator.idCommand = -1;
  separator.fsStyle = BTNS_SEP | BTNS_GROUP;
  call.ReturnInt(Send(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&separator)));
}

struct ButtonFlag {
  HWND toolbar;
  int32_t id;
  int32_t flag;
};

ButtonFlag ReadButtonFlag(Call& call) {
  ButtonFlag button;
  button.toolbar = AsWindow(call.Int());
  button.id = call.Int();
  button.flag = call.LastInt();
  return button;
}

void ToolbarShowButton(Call& call) {
  const ButtonFlag b = ReadButtonFlag(call);
  call.ReturnInt(Send(b.toolbar, TB_HIDEBUTTON, static_cast<WPARAM>(-b.id), b.flag <= 0));
}

void ToolbarEnableButton(Call& call) {
  const ButtonFlag b = ReadButtonFlag(call);
  call.ReturnInt(Send(b.toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(-b.id), b.flag));
}

void ToolbarCheckButton(Call& call) {
  const ButtonFlag b = ReadButtonFlag(call);
  call.ReturnInt(Send(b.toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(-b.id), b.flag));
}

void ToolbarIsChecked(Call& call) {
  HWND toolbar = AsWindow(call.Int());
  call.ReturnInt(Send(toolbar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(-call.LastInt())));
}

constexpr Subcommand kToolbar[] = {
    {"ADDBUTTON", ToolbarAddButton},       {"ADDTEXTBUTTON", ToolbarAddTextButton},
    {"SEPARATOR", ToolbarSeparator},       {"SHOWBUTTON", ToolbarShowButton},
    {"ENABLEBUTTON", ToolbarEnableButton}, {"CHECKBUTTON", ToolbarCheckButton},
    {"ISCHECKED", ToolbarIsChecked},
};

void FnToolbar(Call& call) { DispatchSubcommand(call, "TOOLBAR.", kToolbar); }

constexpr Function kFunctions[] = {
    {"IMAGELIST", FnImageList, Effect::Windows},
    {"TREEVIEW", FnTreeView, Effect::Windows},
    {"TRAYICON", FnTrayIcon, Effect::Windows},
    {"TOOLBAR", FnToolbar, Effect::Windows},
};

}  // namespace

// --- CREATE kinds ---------------------------------------------------------------------------------

void KindImageList(Call& call) {
  const int32_t width = call.Int();
  const bool bitmap_given = call.More();
  const int32_t height = bitmap_given ? call.Int() : call.LastInt();
  HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 1, 1);
  if (bitmap_given) {
    const bool masked = call.More();
    const int32_t bitmap = masked ? call.Int() : call.LastInt();
    const int32_t mask = masked ? call.LastInt() : 0;
    AddBitmap(list, bitmap, masked, mask);
  }
  PumpUnlessSuspended(call.program());
  ImageList_SetBkColor(list, CLR_NONE);
  call.ReturnInt(AsInt(list));
}

void KindTreeView(Call& call) {
  HWND parent = AsWindow(call.Int());
  const int32_t images = call.Int();
  const int32_t x = call.Int(), y = call.Int(), width = call.Int(), height = call.LastInt();
  ControlState& controls = Controls();
  const int32_t id = controls.next_id++;
  HWND tree =
      CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", 0x50000027, x, y, width, height, parent,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), TheWindow().instance, nullptr);
  if (images > 0) Send(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, images);
  if (controls.dialog_font_on) Send(tree, WM_SETFONT, reinterpret_cast<WPARAM>(controls.dialog_font), TRUE);
  ShowWindow(tree, SW_SHOW);
  call.ReturnInt(AsInt(tree));
}

void KindToolbar(Call& call) {
  HWND parent = AsWindow(call.Int());
  const int32_t bitmap = call.Int();
  const int32_t count = call.Int();
  const int32_t size = call.Int();
  const int32_t first_id = call.Int();
  const int32_t style = call.LastInt();
  ControlState& controls = Controls();
  const UINT id = static_cast<UINT>(controls.next_id++);
  HWND toolbar = CreateNumberedToolbar({parent, 0x50000100, id, bitmap, count, size, first_id});
  constexpr DWORD kStyles[] = {0x50000141, 0x50000B41, 0x50000140, 0x50000B40};
  if (style >= 0 && style <= 3) SetWindowLongA(toolbar, GWL_STYLE, static_cast<LONG>(kStyles[style]));
  if (controls.dialog_font_on)
    Send(toolbar, WM_SETFONT, reinterpret_cast<WPARAM>(controls.dialog_font), TRUE);
  SetWindowPos(toolbar, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOZORDER);
  call.ReturnInt(AsInt(toolbar));
}

const Family kControlFamilies = {"CONTROLFAMILIES", {}, kFunctions, {}, {}, nullptr, nullptr};

}  // namespace quendra

// The menu bar of the main window, its drop-down menus and submenus, popup menus at a point, and menu
// items drawn with an icon. A chosen item reaches the program as %MENUITEM.
#include "commands/windows/menus.h"

#include <windows.h>

#include <string>
#include <vector>

#include "commands/windows/main_window.h"
#include "commands/windows/window_procedures.h"
#include "commands/windows/windows_family.h"
#include "common/text/numbers.h"
#include "common/win32/menu_drawing.h"
#include "engine/call.h"
#include "engine/core/subclass.h"
#include "engine/program.h"

namespace quendra {
namespace {

constexpr size_t kMaxMenuDepth = 10;

MenuState& Menus() {
  static MenuState menus;
  return menus;
}

void RedrawMenuBar() { DrawMenuBar(TheWindow().window); }

// Makes sure the main window has a menu bar.
HMENU MenuBar() {
  WindowState& window = TheWindow();
  EnsureMainWindow(window);
  if (!window.menu) {
    window.menu = CreateMenu();
    SetMenu(window.window, window.menu);
  }
  return window.menu;
}

// An item drawn by the interpreter: its data is its index in the list of owner-drawn items.
ULONG_PTR OwnerDrawnItem(const std::string& text, int32_t icon) {
  auto& items = Menus().items;
  items.push_back({text, reinterpret_cast<HICON>(static_cast<intptr_t>(icon))});
  return items.size() - 1;
}

// Appends or inserts an item as APPENDMENU, INSERTMENU and SUBPOPUP give it.
bool AddItem(HMENU menu, UINT before, UINT_PTR id, const std::string& text, bool has_icon, int32_t icon,
             UINT extra = 0) {
  UINT flags = extra;
  const char* content = text.c_str();
  if (has_icon && icon != -1) {
    flags |= MF_OWNERDRAW | (text == "-" ? MF_SEPARATOR : 0);
    content = reinterpret_cast<const char*>(OwnerDrawnItem(text, icon));
  } else if (text == "-" && !(extra & MF_POPUP)) {
    flags |= MF_SEPARATOR;
  } else {
    flags |= MF_STRING;
  }
  if (before == 0) return AppendMenuA(menu, flags, id, content);
  return InsertMenuA(menu, before, flags | MF_BYCOMMAND, id, content);
}

void CmdAppendMenuBar(Call& call) {
  const int32_t id = call.Int();
  const std::string text = call.LastText();
  if (!AppendMenuA(MenuBar(), MF_STRING, static_cast<UINT_PTR>(id), text.c_str())) {
    call.Fail(ErrorCode::MenuFailed);
  }
  RedrawMenuBar();
}

void CmdPopup(Call& call) {
  const std::string text = call.LastText();
  HMENU bar = MenuBar();
  MenuState& menus = Menus();
  menus.current = CreatePopupMenu();
  if (!AppendMenuA(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menus.current), text.c_str())) {
    call.Fail(ErrorCode::MenuFailed);
  }
  RedrawMenuBar();
}

void CmdAppendMenu(Call& call) {
  const int32_t id = call.Int();
  const std::string text = call.More() ? call.Text() : call.LastText();
  const bool has_icon = call.HasArguments();
  const int32_t icon = has_icon ? call.LastInt() : -1;
  if (!AddItem(Menus().current, 0, static_cast<UINT_PTR>(id), text, has_icon, icon)) {
    call.Fail(ErrorCode::MenuFailed);
  }
}

void CmdSeparator(Call& call) {
  if (!AppendMenuA(Menus().current, MF_SEPARATOR, 0, nullptr)) call.Fail(ErrorCode::MenuFailed);
}

void CmdSubPopup(Call& call) {
  MenuState& menus = Menus();
  const std::string text = call.More() ? call.Text() : call.LastText();
  const bool has_icon = call.HasArguments();
  const int32_t icon = has_icon ? call.LastInt() : -1;
  if (menus.stack.size() >= kMaxMenuDepth) {
    call.Fail(ErrorCode::MenuTooDeep);
    return;
  }
  HMENU parent = menus.current;
  menus.stack.push_back(parent);
  menus.current = CreatePopupMenu();
  if (!AddItem(parent, 0, reinterpret_cast<UINT_PTR>(menus.current), text, has_icon, icon, MF_POPUP)) {
    call.Fail(ErrorCode::MenuFailed);
  }
}

void CmdEndSub(Call& call) {
  MenuState& menus = Menus();
  if (menus.stack.empty()) {
    call.Fail(ErrorCode::SubPopupMissing);
    return;
  }
  menus.current = menus.stack.back();
  menus.stack.pop_back();
}

// A second CREATEMENU before TRACKMENU keeps the bar saved by the first.
void CmdCreateMenu(Call&) {
  WindowState& window = TheWindow();
  MenuState& menus = Menus();
  if (!menus.popup_open) menus.saved_menu_bar = window.menu;
  menus.popup_open = true;
  menus.current = window.menu = CreatePopupMenu();
}

// Shows the popup at a screen point; gives the chosen id when `return_choice`, else 0 (the choice then
// arrives as WM_COMMAND).
int Track(POINT screen, bool return_choice) {
  WindowState& window = TheWindow();
  MenuState& menus = Menus();
  const bool was_waiting = window.console.waiting_for_event;
  window.console.waiting_for_event = true;
  const UINT flags = TPM_RIGHTBUTTON | (return_choice ? TPM_RETURNCMD : 0);
  const int choice = TrackPopupMenu(menus.current, flags, screen.x, screen.y, 0, window.window, nullptr);
  window.console.waiting_for_event = was_waiting;
  // Only a CREATEMENU popup is thrown away; without one the menu shown is a drop-down of the bar.
  if (menus.popup_open) {
    DestroyMenu(menus.current);
    menus.current = nullptr;
    window.menu = menus.saved_menu_bar;
    menus.popup_open = false;
  }
  InvalidateRect(window.window, nullptr, FALSE);
  UpdateWindow(window.window);
  PumpUnlessSuspended(*window.program);
  return return_choice ? choice : 0;
}

POINT ClientToScreenPoint(int x, int y) {
  POINT point = {x, y};
  ClientToScreen(TheWindow().window, &point);
  return point;
}

void CmdTrackMenu(Call& call) {
  const int32_t x = call.Int();
  const int32_t y = call.LastInt();
  Track(ClientToScreenPoint(x, y), false);
}

void FnTrackMenu(Call& call) {
  POINT point;
  if (call.HasArguments()) {
    const int32_t x = call.Int();
    const int32_t y = call.LastInt();
    point = ClientToScreenPoint(x, y);
  } else {
    GetCursorPos(&point);
  }
  const int choice = Track(point, true);
  TheEvents().menu_item = static_cast<int16_t>(choice);
  call.ReturnInt(choice);
}

void CmdInsertMenu(Call& call) {
  const int32_t before = call.Int();
  const int32_t id = call.Int();
  const std::string text = call.More() ? call.Text() : call.LastText();
  const bool has_icon = call.HasArguments();
  const int32_t icon = has_icon ? call.LastInt() : -1;
  HMENU bar = TheWindow().menu;
  if (!bar) return;
  if (!AddItem(bar, static_cast<UINT>(before), static_cast<UINT_PTR>(id), text, has_icon, icon)) {
    call.Fail(ErrorCode::MenuFailed);
  }
  RedrawMenuBar();
}

void CmdCheckMenu(Call& call) {
  const int32_t id = call.Int();
  const int32_t flag = call.LastInt();
  if (HMENU bar = TheWindow().menu) {
    CheckMenuItem(bar, static_cast<UINT>(id), MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
    RedrawMenuBar();
  }
}

void CmdEnableMenu(Call& call) {
  const int32_t id = call.Int();
  const int32_t flags = call.LastInt();
  if (HMENU bar = TheWindow().menu) {
    EnableMenuItem(bar, static_cast<UINT>(id), MF_BYCOMMAND | static_cast<UINT>(flags));
    RedrawMenuBar();
  }
}

void CmdRemoveMenu(Call& call) {
  const int32_t id = call.LastInt();
  if (HMENU bar = TheWindow().menu) {
    RemoveMenu(bar, static_cast<UINT>(id), MF_BYCOMMAND);
    RedrawMenuBar();
  }
}

void CmdUseExtMenu(Call& call) {
  WindowState& window = TheWindow();
  const auto module = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(call.Int()));
  const std::string name = call.LastText();
  if (!window.created) {
    call.Fail(ErrorCode::WindowRequired);
    return;
  }
  const IntegerParse number = ParseInteger(name);
  HMENU menu = LoadMenuA(module, number.whole ? MAKEINTRESOURCEA(number.value) : name.c_str());
  if (!menu) {
    call.Fail(ErrorCode::MenuNotLoadable, name);
    return;
  }
  window.menu = menu;
  SetMenu(window.window, menu);
}

void CmdSetMenuItem(Call& call) {
  EventState& events = TheEvents();
  events.menu_item = static_cast<int16_t>(call.LastInt());
  if (events.menu_item == kInformationItem) call.program().Attend();
}

MenuItemLook Look(const Options& options) {
  const auto colour = [](int32_t value) { return value == -1 ? CLR_INVALID : static_cast<COLORREF>(value); };
  return {colour(options.menu_back_color), colour(options.menu_border_color), options.menu_icon_size};
}

constexpr Statement kStatements[] = {
    {"APPENDMENUBAR", CmdAppendMenuBar, Effect::Windows}, {"POPUP", CmdPopup, Effect::Windows},
    {"APPENDMENU", CmdAppendMenu, Effect::Windows},       {"SEPARATOR", CmdSeparator, Effect::Windows},
    {"SUBPOPUP", CmdSubPopup, Effect::Windows},           {"ENDSUB", CmdEndSub, Effect::None},
    {"CREATEMENU", CmdCreateMenu, Effect::Windows},       {"TRACKMENU", CmdTrackMenu, Effect::Windows},
    {"INSERTMENU", CmdInsertMenu, Effect::Windows},       {"CHECKMENU", CmdCheckMenu, Effect::Windows},
    {"ENABLEMENU", CmdEnableMenu, Effect::Windows},       {"REMOVEMENU", CmdRemoveMenu, Effect::Windows},
    {"USEEXTMENU", CmdUseExtMenu, Effect::Windows},       {"SETMENUITEM", CmdSetMenuItem, Effect::None},
};

constexpr Function kFunctions[] = {
    {"TRACKMENU", FnTrackMenu, Effect::Windows},
};

}  // namespace

bool MeasureOwnerDrawnItem(MEASUREITEMSTRUCT& item) {
  const auto& items = Menus().items;
  if (item.CtlType != ODT_MENU || item.itemData >= items.size()) return false;
  const Options& options = TheWindow().program->options();
  const SIZE size = MeasureMenuItem(items[item.itemData].text, Look(options));
  item.itemWidth = static_cast<UINT>(size.cx);
  item.itemHeight = static_cast<UINT>(size.cy);
  return true;
}

bool DrawOwnerDrawnItem(WPARAM wparam, const DRAWITEMSTRUCT& item) {
  const auto& items = Menus().items;
  if (wparam != 0 || item.CtlType != ODT_MENU || item.itemData >= items.size()) return false;
  const MenuState::Item& entry = items[item.itemData];
  DrawMenuItem(item, entry.text, entry.icon, Look(TheWindow().program->options()));
  return true;
}

const Family kMenusFamily = {"MENUS", kStatements, kFunctions, {}, {}, nullptr, nullptr};

}  // namespace quendra

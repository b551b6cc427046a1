#include "editor/runtime/win32/menus.h"

#include <commctrl.h>

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "common/win32/menu_drawing.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/options.h"
#include "editor/runtime/strings.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/request_handlers.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

// One per owner-drawn item or submenu; the item's data is its index. Kept while the program runs,
// since menus may still show items whose entries were made long ago.
struct MenuData {
  p_string text;
  HICON icon;
};

struct MenuState {
  HMENU menu_bar = nullptr;
  HMENU saved_menu_bar = nullptr;
  bool popup_open = false;
  HMENU current_menu = nullptr;
  std::vector<HMENU> submenu_stack;
  // Appended by the program thread, read by the GUI thread's drawing.
  std::mutex data_lock;
  std::deque<MenuData> data;
};

MenuState& state() {
  static MenuState instance;
  return instance;
}

UINT_PTR add_menu_data(const p_string& text, std::intptr_t icon) {
  MenuState& menus = state();
  const std::lock_guard lock(menus.data_lock);
  menus.data.push_back({text, reinterpret_cast<HICON>(icon)});
  return menus.data.size() - 1;
}

std::optional<MenuData> menu_data(ULONG_PTR index) {
  MenuState& menus = state();
  const std::lock_guard lock(menus.data_lock);
  if (index >= menus.data.size()) return std::nullopt;
  return menus.data[index];
}

// The flags and the item pointer of an item; an owner-drawn one gets its entry here.
struct ItemForm {
  UINT flags;
  const char* item;
};

ItemForm item_form(const p_string& text, std::intptr_t icon, bool separator_when_dash) {
  const bool dash = text.view() == "-";
  if (icon == kNoIcon) return dash ? ItemForm{MF_SEPARATOR, nullptr} : ItemForm{MF_STRING, text.c_str()};
  const UINT flags = MF_OWNERDRAW | (separator_when_dash && dash ? MF_SEPARATOR : 0);
  return {flags, reinterpret_cast<const char*>(add_menu_data(text, icon))};
}

void redraw_menu_bar() {
  if (gui_state().main_window) DrawMenuBar(gui_state().main_window);
}

MenuItemLook menu_look() {
  const auto colour = [](std::int32_t value) {
    return value == -1 ? CLR_INVALID : static_cast<COLORREF>(value);
  };
  const WindowSwitches& switches = window_switches();
  return {colour(switches.menu_background), colour(switches.menu_border), switches.menu_icon_size};
}

POINT popup_position(std::int32_t x, std::int32_t y) {
  POINT point{x, y};
  if (x >= 0 && y >= 0)
    ClientToScreen(gui_state().main_window, &point);
  else
    GetCursorPos(&point);
  return point;
}

void close_popup() {
  MenuState& menus = state();
  DestroyMenu(menus.menu_bar);
  menus.menu_bar = menus.current_menu = menus.saved_menu_bar;
  menus.popup_open = false;
}

}  // namespace

void menu_init() {
  MenuState& menus = state();
  menus.menu_bar = menus.saved_menu_bar = menus.current_menu = nullptr;
  menus.popup_open = false;
  menus.submenu_stack.clear();
  const std::lock_guard lock(menus.data_lock);
  menus.data.clear();
}

void menu_exit() {
  if (state().popup_open) close_popup();
  menu_init();
}

HMENU menu_bar() { return state().menu_bar; }

void add_menu_title(const p_string& text) {
  MenuState& menus = state();
  if (!menus.menu_bar) {
    menus.menu_bar = CreateMenu();
    if (gui_state().main_window) SetMenu(gui_state().main_window, menus.menu_bar);
  }
  const HMENU pull_down = CreatePopupMenu();
  if (!AppendMenuA(menus.menu_bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(pull_down), text.c_str()))
    report_error(ErrorCode::MenuFailed);
  menus.current_menu = pull_down;
  redraw_menu_bar();
}

void append_menu_item(std::int32_t command, const p_string& text, std::intptr_t icon) {
  const ItemForm form = item_form(text, icon, true);
  if (!AppendMenuA(state().current_menu, form.flags, static_cast<UINT_PTR>(command), form.item))
    report_error(ErrorCode::MenuFailed);
}

void insert_menu_item(std::int32_t reference, std::int32_t command, const p_string& text,
                      std::intptr_t icon) {
  const ItemForm form = item_form(text, icon, false);
  // By command, the system finds the reference in the submenus too.
  if (!InsertMenuA(state().menu_bar, static_cast<UINT>(reference), MF_BYCOMMAND | form.flags,
                   static_cast<UINT_PTR>(command), form.item))
    report_error(ErrorCode::MenuFailed);
  redraw_menu_bar();
}

void begin_submenu(const p_string& text, std::intptr_t icon) {
  MenuState& menus = state();
  const HMENU parent = menus.current_menu;
  menus.submenu_stack.push_back(parent);
  menus.current_menu = CreatePopupMenu();
  const auto submenu = reinterpret_cast<UINT_PTR>(menus.current_menu);
  if (icon == kNoIcon)
    AppendMenuA(parent, MF_POPUP | MF_STRING, submenu, text.c_str());
  else
    AppendMenuA(parent, MF_POPUP | MF_OWNERDRAW, submenu,
                reinterpret_cast<const char*>(add_menu_data(text, icon)));
}

void end_submenu() {
  MenuState& menus = state();
  if (menus.submenu_stack.empty()) return;
  menus.current_menu = menus.submenu_stack.back();
  menus.submenu_stack.pop_back();
}

std::int32_t enable_menu_item(std::int32_t command, std::int32_t item_state) {
  constexpr UINT kStates[] = {MF_ENABLED, MF_GRAYED, MF_DISABLED};
  const UINT flags = item_state >= 0 && item_state <= 2 ? kStates[item_state] : MF_ENABLED;
  return EnableMenuItem(state().menu_bar, static_cast<UINT>(command), MF_BYCOMMAND | flags);
}

void check_menu_items(HMENU menu, std::span<const MenuCheck> items) {
  MenuCheckBlock block;
  block.menu = menu;
  block.items = items;
  send_request(block);
}

LRESULT serve_check_menu_items(LPARAM argument) {
  const auto& block = *reinterpret_cast<const MenuCheckBlock*>(argument);
  for (const MenuCheck& item : block.items)
    CheckMenuItem(block.menu, item.command, MF_BYCOMMAND | (item.checked ? MF_CHECKED : MF_UNCHECKED));
  return 0;
}

void remove_menu_items(HMENU menu, UINT first, UINT count, HWND redraw) {
  MenuRemoveBlock block;
  block.menu = menu;
  block.first = first;
  block.count = count;
  block.redraw = redraw;
  send_request(block);
}

LRESULT serve_remove_menu_items(LPARAM argument) {
  const auto& block = *reinterpret_cast<const MenuRemoveBlock*>(argument);
  for (UINT i = 0; i < block.count; ++i) RemoveMenu(block.menu, block.first + i, MF_BYCOMMAND);
  if (block.redraw) DrawMenuBar(block.redraw);
  return 0;
}

void insert_menu_items(HMENU menu, UINT before, std::span<const MENUITEMINFOA> items, HWND redraw) {
  MenuInsertBlock block;
  block.menu = menu;
  block.before = before;
  block.items = items;
  block.redraw = redraw;
  send_request(block);
}

LRESULT serve_insert_menu_items(LPARAM argument) {
  const auto& block = *reinterpret_cast<const MenuInsertBlock*>(argument);
  for (const MENUITEMINFOA& item : block.items) InsertMenuItemA(block.menu, block.before, FALSE, &item);
  if (block.redraw) DrawMenuBar(block.redraw);
  return 0;
}

void enable_menu_commands(HMENU menu, HWND toolbar, std::span<const MenuEnable> items) {
  MenuEnableBlock block;
  block.menu = menu;
  block.toolbar = toolbar;
  block.items = items;
  send_request(block);
}

LRESULT serve_enable_menu_commands(LPARAM argument) {
  const auto& block = *reinterpret_cast<const MenuEnableBlock*>(argument);
  for (const MenuEnable& item : block.items) {
    EnableMenuItem(block.menu, item.command, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
    if (block.toolbar) SendMessageA(block.toolbar, TB_ENABLEBUTTON, item.command, item.enabled);
  }
  return 0;
}

HMENU create_popup_menu() {
  MenuState& menus = state();
  if (menus.popup_open) close_popup();  // a second start replaces the first pop-up, not the bar
  menus.saved_menu_bar = menus.menu_bar;
  menus.menu_bar = menus.current_menu = CreatePopupMenu();
  menus.popup_open = true;
  return menus.menu_bar;
}

std::int32_t show_popup_menu(std::int32_t x, std::int32_t y) {
  if (!state().popup_open) return 0;
  const std::int32_t chosen = track_popup_menu(state().menu_bar, popup_position(x, y));
  close_popup();
  return chosen;
}

void add_accelerator(std::int32_t command, std::int32_t key, std::int32_t modifiers) {
  AcceleratorBlock block;
  block.command = static_cast<WORD>(command);
  block.key = static_cast<WORD>(key);
  block.modifiers = static_cast<BYTE>(modifiers);
  post_request(block);
}

bool measure_menu_item(MEASUREITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU) return false;
  const auto entry = menu_data(item.itemData);
  if (!entry) return false;
  const SIZE size = MeasureMenuItem(string_trim(entry->text).str(), menu_look());
  item.itemWidth = static_cast<UINT>(size.cx);
  item.itemHeight = static_cast<UINT>(size.cy);
  return true;
}

bool draw_menu_item(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU) return false;
  const auto entry = menu_data(item.itemData);
  if (!entry) return false;
  DrawMenuItem(item, entry->text.str(), entry->icon, menu_look());
  return true;
}

}  // namespace quendra::runtime

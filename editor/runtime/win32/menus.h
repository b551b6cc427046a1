// The main window's menu bar, its pull-down menus and submenus, pop-up menus and keyboard
// accelerators. An item with an icon is owner-drawn: the run time measures and paints it in the
// colours of the options "menubackcol", "menubordercol" and "menuiconsize".
//
// While a pop-up menu is being built it stands in menu_bar(), so that the item operations reach it;
// its end puts the menu bar back. Only an explicit open pop-up does that, so a pop-up shown without
// being made leaves the menu bar alone.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "editor/runtime/p_string.h"
#include "editor/runtime/win32/request_blocks.h"

namespace quendra::runtime {

constexpr std::intptr_t kNoIcon = -1;

void menu_init();
void menu_exit();

// The menu bar, or the pop-up being built; null until the first title. The main window takes it as
// its menu when it is created.
HMENU menu_bar();

void add_menu_title(const p_string& text);
// The text "-" without an icon is a separator.
void append_menu_item(std::int32_t command, const p_string& text, std::intptr_t icon = kNoIcon);
// Before the item with the reference command, in the menu bar or any of its submenus.
void insert_menu_item(std::int32_t reference, std::int32_t command, const p_string& text,
                      std::intptr_t icon = kNoIcon);
void begin_submenu(const p_string& text, std::intptr_t icon = kNoIcon);
void end_submenu();
// State 0 enables, 1 greys, 2 disables; the previous state as the system reports it.
std::int32_t enable_menu_item(std::int32_t command, std::int32_t state);
// Checks or clears the marks of these commands in the menu, on the GUI thread.
void check_menu_items(HMENU menu, std::span<const MenuCheck> items);
// Takes the items of commands first to first + count - 1 out of the menu, on the GUI thread, and draws
// the menu bar of redraw again unless it is null.
void remove_menu_items(HMENU menu, UINT first, UINT count, HWND redraw);
// Puts the items in front of the item of command `before`, looked for in the menu and its submenus, on
// the GUI thread, and draws the menu bar of redraw again unless it is null.
void insert_menu_items(HMENU menu, UINT before, std::span<const MENUITEMINFOA> items, HWND redraw);
// Enables or greys the items of these commands in the menu, and the toolbar's buttons of the same
// commands unless the toolbar is null, on the GUI thread.
void enable_menu_commands(HMENU menu, HWND toolbar, std::span<const MenuEnable> items);

HMENU create_popup_menu();
// At x, y of the main window's client area, or at the mouse with a negative x or y; the chosen
// command, also left in the event's menu_item, or 0.
std::int32_t show_popup_menu(std::int32_t x, std::int32_t y);

// Modifier bits: 1 Shift, 2 Ctrl, 4 Alt.
void add_accelerator(std::int32_t command, std::int32_t key, std::int32_t modifiers);

// WM_MEASUREITEM and WM_DRAWITEM of owner-drawn menu items; false for anything else.
bool measure_menu_item(MEASUREITEMSTRUCT& item);
bool draw_menu_item(const DRAWITEMSTRUCT& item);

}  // namespace quendra::runtime

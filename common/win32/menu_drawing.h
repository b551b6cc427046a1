// Measuring and drawing owner-drawn menu items with an icon strip, the same to the pixel in the
// interpreter and the editor. Stateless: the caller passes the item and its colours.
#pragma once

#include <windows.h>

#include <string>

namespace quendra {

struct MenuItemLook {
  COLORREF back = CLR_INVALID;   // the text area; CLR_INVALID: the system's menu colour
  COLORREF strip = CLR_INVALID;  // the icon strip; CLR_INVALID: the system's menu colour
  int icon_size = -1;            // the least icon size; -1: none
};

// The size of an item with this text ("-" is a separator of half the height).
SIZE MeasureMenuItem(const std::string& text, const MenuItemLook& look);

// Draws the item of a WM_DRAWITEM message: strip, text (a TAB right-aligns what follows it), icon and tick.
void DrawMenuItem(const DRAWITEMSTRUCT& item, const std::string& text, HICON icon, const MenuItemLook& look);

}  // namespace quendra

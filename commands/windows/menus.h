// The menu state of the main window, and the owner drawing that the window procedures ask for.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace quendra {

struct MenuState {
  struct Item {
    std::string text;
    HICON icon = nullptr;
  };
  HMENU current = nullptr;         // where APPENDMENU, SEPARATOR and SUBPOPUP add
  HMENU saved_menu_bar = nullptr;  // the bar while a CREATEMENU popup stands in for it
  bool popup_open = false;         // between CREATEMENU and TRACKMENU
  std::vector<HMENU> stack;        // the menus under the open SUBPOPUP levels
  std::vector<Item> items;         // owner-drawn items, by their data value; never removed
};

// WM_MEASUREITEM and WM_DRAWITEM of an owner-drawn menu item; false for anything else.
bool MeasureOwnerDrawnItem(MEASUREITEMSTRUCT& item);
bool DrawOwnerDrawnItem(WPARAM wparam, const DRAWITEMSTRUCT& item);

}  // namespace quendra

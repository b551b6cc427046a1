// The editor's menus are owner-drawn: every item, separator and submenu shows its text (the part after a
// tab right-aligned) in the editor's menu colours, and some a picture of the toolbar strip beside it.
// An item's text and picture stay recorded for the whole run, as the menus may show it at any time.
// Entries are recorded on either thread and drawn on the GUI thread; items for a menu that is already in
// use go in by the run time's request.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace quendra::editor {

inline constexpr int kNoPicture = -1;

// The strip that the toolbar shows; the menus draw its pictures as icons.
void UseMenuPictures(HIMAGELIST strip);

// A text "-" makes a separator.
void AppendMenuEntry(HMENU menu, int id, const std::string& text, int picture = kNoPicture);
void AppendSubmenuEntry(HMENU menu, HMENU submenu, const std::string& text);
// The item of a new entry without a picture, for a menu request of the run time.
MENUITEMINFOA MenuEntryItem(int id, const std::string& text);

// The answers to WM_MEASUREITEM and WM_DRAWITEM; false for what is not one of these menu items.
bool MeasureMenuEntry(MEASUREITEMSTRUCT& item);
bool DrawMenuEntry(const DRAWITEMSTRUCT& item);

}  // namespace quendra::editor

// Items of list boxes, combo boxes, list views and edit fields, and the hidden list moved into them.
// A list-view item is one text whose columns the list separator ("listdel") divides.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

// Has the GUI thread create a window of any class, with the caller's id and instance and the control
// font; 0 when it cannot be made.
HWND create_control(const p_string& window_class, const p_string& text, DWORD style, int x, int y, int width,
                    int height, HWND parent, UINT_PTR id, HINSTANCE instance, DWORD extended_style);

std::int32_t add_list_string(HWND window, const p_string& text);
std::int32_t insert_list_string(HWND window, std::int32_t index, const p_string& text);
// Window 0 is the hidden list.
std::int32_t delete_list_string(HWND window, std::int32_t index);
void clear_control_list(HWND window);
// Window 0 is the hidden list; an image list gives its number of images.
std::int32_t get_list_count(HWND window);
std::int32_t get_list_selection(HWND window);
p_string get_list_string(HWND window, std::int32_t index);
// The text of a list view's item in a column; at most 32767 characters.
p_string get_listview_text(HWND list_view, std::int32_t item, std::int32_t column);
// Index -1 appends; returns the new item's index.
std::int32_t list_view_add_item(HWND window, std::int32_t index, const p_string& text);
// The hidden list into a list box, combo box, edit field or list view; its number of strings.
std::int32_t move_list_to_control(HWND window);
void add_fonts_to_list();

}  // namespace quendra::runtime

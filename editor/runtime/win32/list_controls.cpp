#include "editor/runtime/win32/list_controls.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "common/win32/handles.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/settings.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/win32/gui_requests.h"

namespace quendra::runtime {
namespace {

ListControlKind kind_of(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof name);
  return list_control_kind(name);
}

const std::string& separator() { return value_settings().list_separator; }

std::int32_t send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return static_cast<std::int32_t>(SendMessageA(window, message, wparam, lparam));
}

LPARAM text_argument(const p_string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

std::int32_t not_for_this_window(std::int32_t result) {
  report_error(ErrorCode::NotForThisWindow);
  return result;
}

// The text of a list-box or combo-box item; "" for an item that does not exist.
p_string item_text(HWND window, UINT length_message, UINT text_message, std::int32_t index) {
  const std::int32_t length = send(window, length_message, index);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const std::int32_t got = send(window, text_message, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return p_string(std::move(text));
}

p_string list_view_text(HWND window, std::int32_t item, std::int32_t column) {
  std::string text(32768, '\0');
  LVITEMA request{};
  request.iSubItem = column;
  request.pszText = text.data();
  request.cchTextMax = static_cast<int>(text.size());
  const std::int32_t length = send(window, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&request));
  text.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
  return p_string(std::move(text));
}

std::int32_t list_view_columns(HWND window) {
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  std::int32_t count = 0;
  while (send(window, LVM_GETCOLUMNA, count, reinterpret_cast<LPARAM>(&column))) ++count;
  return count;
}

std::int32_t highest_selected(HWND window) {
  for (std::int32_t item = send(window, LVM_GETITEMCOUNT) - 1; item >= 0; --item)
    if (send(window, LVM_GETITEMSTATE, item, LVIS_SELECTED) & LVIS_SELECTED) return item;
  return -1;
}

void fill_on_gui_thread(HWND window, UINT add_message, UINT init_storage_message) {
  FillListBlock block;
  block.control = window;
  block.add_message = add_message;
  block.strings = &hidden_list();
  block.init_storage_message = init_storage_message;
  post_request(block);
}

int CALLBACK add_font_family(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM) {
  add_to_list(font->lfFaceName);
  return 1;
}

}  // namespace

HWND create_control(const p_string& window_class, const p_string& text, DWORD style, int x, int y, int width,
                    int height, HWND parent, UINT_PTR id, HINSTANCE instance, DWORD extended_style) {
  ControlCreateBlock block;
  block.use_given_id = TRUE;
  block.style = style;
  block.extended_style = extended_style;
  block.window_class = window_class.c_str();
  block.text = text.c_str();
  block.x = x;
  block.y = y;
  block.width = width;
  block.height = height;
  block.parent = parent;
  block.id = id;
  block.instance = instance;
  send_request(block);
  return block.result;
}

p_string get_listview_text(HWND list_view, std::int32_t item, std::int32_t column) {
  return list_view_text(list_view, item, column);
}

std::int32_t list_view_add_item(HWND window, std::int32_t index, const p_string& text) {
  const std::vector<p_string> columns = split_list_columns(text, separator());
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = index == -1 ? send(window, LVM_GETITEMCOUNT) : index;
  item.pszText = const_cast<char*>(columns.front().c_str());
  const std::int32_t added = send(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  for (std::size_t column = 1; column < columns.size(); ++column) {
    LVITEMA sub{};
    sub.iSubItem = static_cast<int>(column);
    sub.pszText = const_cast<char*>(columns[column].c_str());
    send(window, LVM_SETITEMTEXTA, added, reinterpret_cast<LPARAM>(&sub));
  }
  return added;
}

std::int32_t add_list_string(HWND window, const p_string& text) {
  switch (kind_of(window)) {
    case ListControlKind::ListBox: return send(window, LB_ADDSTRING, 0, text_argument(text));
    case ListControlKind::ComboBox: return send(window, CB_ADDSTRING, 0, text_argument(text));
    case ListControlKind::ListView: return list_view_add_item(window, -1, text);
    default: return not_for_this_window(0);
  }
}

std::int32_t insert_list_string(HWND window, std::int32_t index, const p_string& text) {
  switch (kind_of(window)) {
    case ListControlKind::ListBox: return send(window, LB_INSERTSTRING, index, text_argument(text));
    case ListControlKind::ComboBox: return send(window, CB_INSERTSTRING, index, text_argument(text));
    case ListControlKind::ListView: return list_view_add_item(window, index, text);
    default: return not_for_this_window(0);
  }
}

std::int32_t delete_list_string(HWND window, std::int32_t index) {
  if (!window) return delete_hidden_string(index);
  switch (kind_of(window)) {
    case ListControlKind::ListBox: return send(window, LB_DELETESTRING, index);
    case ListControlKind::ComboBox: return send(window, CB_DELETESTRING, index);
    case ListControlKind::ListView: return send(window, LVM_DELETEITEM, index);
    default: return not_for_this_window(1);
  }
}

void clear_control_list(HWND window) {
  switch (kind_of(window)) {
    case ListControlKind::ListBox: send(window, LB_RESETCONTENT); break;
    case ListControlKind::ComboBox: send(window, CB_RESETCONTENT); break;
    case ListControlKind::ListView: send(window, LVM_DELETEALLITEMS); break;
    default: break;
  }
}

std::int32_t get_list_count(HWND window) {
  if (!window) return hidden_list_count();
  int width = 0, height = 0;
  if (!IsWindow(window) && ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(window), &width, &height))
    return ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(window));
  switch (kind_of(window)) {
    case ListControlKind::ListBox: return send(window, LB_GETCOUNT);
    case ListControlKind::ComboBox: return send(window, CB_GETCOUNT);
    case ListControlKind::ListView: return send(window, LVM_GETITEMCOUNT);
    case ListControlKind::TreeView: return send(window, TVM_GETCOUNT);
    default: return not_for_this_window(0);
  }
}

std::int32_t get_list_selection(HWND window) {
  switch (kind_of(window)) {
    case ListControlKind::ListBox: return send(window, LB_GETCURSEL);
    case ListControlKind::ComboBox: return send(window, CB_GETCURSEL);
    case ListControlKind::ListView: return highest_selected(window);
    default: return not_for_this_window(0);
  }
}

p_string get_list_string(HWND window, std::int32_t index) {
  switch (kind_of(window)) {
    case ListControlKind::ListBox: return item_text(window, LB_GETTEXTLEN, LB_GETTEXT, index);
    case ListControlKind::ComboBox: return item_text(window, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
    case ListControlKind::ListView: {
      std::vector<p_string> columns;
      for (std::int32_t column = 0, count = std::max(list_view_columns(window), 1); column < count; ++column)
        columns.push_back(list_view_text(window, index, column));
      return join_list_columns(columns, separator());
    }
    default:
      report_error(ErrorCode::NotForThisWindow);
      return p_string::from_int(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)));
  }
}

std::int32_t move_list_to_control(HWND window) {
  if (hidden_list_last_index() == -1) return 0;
  switch (kind_of(window)) {
    case ListControlKind::ListBox: fill_on_gui_thread(window, LB_ADDSTRING, LB_INITSTORAGE); break;
    case ListControlKind::ComboBox: fill_on_gui_thread(window, CB_ADDSTRING, CB_INITSTORAGE); break;
    case ListControlKind::Edit: SetWindowTextA(window, hidden_list_as_lines().c_str()); break;
    case ListControlKind::ListView:
      for (const p_string& text : hidden_list()) list_view_add_item(window, -1, text);
      break;
    default: report_error(ErrorCode::NotForThisWindow);
  }
  return hidden_list_count();
}

void add_fonts_to_list() {
  const ScopedDC screen(nullptr);
  EnumFontFamiliesA(screen.get(), nullptr, add_font_family, 0);
}

}  // namespace quendra::runtime

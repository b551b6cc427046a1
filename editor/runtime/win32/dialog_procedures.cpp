#include "editor/runtime/win32/dialog_procedures.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/resources/resource_ids.h"
#include "common/win32/handles.h"
#include "editor/runtime/string_list.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/request_blocks.h"

namespace quendra::runtime {
namespace {

template <typename Block>
Block& block_of(HWND dialog) {
  return *reinterpret_cast<Block*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void keep_block(HWND dialog, LPARAM block) { SetWindowLongPtrA(dialog, DWLP_USER, block); }

p_string item_text(HWND dialog, int id) {
  const HWND item = GetDlgItem(dialog, id);
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(item)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
  return p_string(std::move(text));
}

void end(HWND dialog, bool confirmed, INT_PTR result) {
  event_state().dialog_result = confirmed ? 1 : 2;
  EndDialog(dialog, result);
}

// The edit's lines, CR LF or a lone LF ending each, into the hidden list.
void lines_into_hidden_list(const std::string& text) {
  clear_list();
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    add_to_list(p_string(std::string(line)));
    if (end == rest.npos) break;
    rest.remove_prefix(end + 1);
  }
}

// The list scrolls sideways as far as its longest string, and an eighth more.
void fill_list_box(HWND list) {
  const ScopedDC dc(list);
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0));
  const ScopedSelect selected(dc.get(), font ? font : GetStockObject(SYSTEM_FONT));
  LONG widest = 0;
  for (const p_string& text : hidden_list()) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SIZE size{};
    GetTextExtentPoint32A(dc.get(), text.c_str(), static_cast<int>(std::strlen(text.c_str())), &size);
    widest = std::max(widest, size.cx);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest * 1.125), 0);
  }
}

p_string selected_string(HWND list) {
  const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return {};
  std::string text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, index, 0)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
  return p_string(std::move(text));
}

}  // namespace

INT_PTR CALLBACK input_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    keep_block(dialog, lparam);
    const auto& block = *reinterpret_cast<const InputBoxBlock*>(lparam);
    SetWindowTextA(dialog, block.title);
    SetDlgItemTextA(dialog, resources::kPrompt, block.prompt);
    SetDlgItemTextA(dialog, resources::kField, block.text.c_str());
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto& block = block_of<InputBoxBlock>(dialog);
  if (LOWORD(wparam) == IDOK) {
    block.text = item_text(dialog, resources::kField);
    end(dialog, true, IDOK);
  } else if (LOWORD(wparam) == IDCANCEL) {
    block.text = p_string();
    end(dialog, false, 0);
  }
  return TRUE;
}

INT_PTR CALLBACK editbox_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowTextA(dialog, reinterpret_cast<const char*>(lparam));
    SetDlgItemTextA(dialog, resources::kField, hidden_list_as_lines().c_str());
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const HWND field = GetDlgItem(dialog, resources::kField);
  switch (LOWORD(wparam)) {
    case IDOK:
      lines_into_hidden_list(item_text(dialog, resources::kField).str());
      EndDialog(dialog, IDOK);
      break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case resources::kCopy: SendMessageA(field, WM_COPY, 0, 0); break;
    case resources::kCut: SendMessageA(field, WM_CUT, 0, 0); break;
    case resources::kPaste: SendMessageA(field, WM_PASTE, 0, 0); break;
    default: return FALSE;
  }
  return TRUE;
}

INT_PTR CALLBACK listbox_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    keep_block(dialog, lparam);
    SetWindowTextA(dialog, reinterpret_cast<const ListBoxBlock*>(lparam)->title);
    const HWND list = GetDlgItem(dialog, resources::kField);
    SetWindowLongPtrA(list, GWL_STYLE, GetWindowLongPtrA(list, GWL_STYLE) | WS_HSCROLL);
    fill_list_box(list);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto& block = block_of<ListBoxBlock>(dialog);
  const bool double_click = LOWORD(wparam) == resources::kField && HIWORD(wparam) == LBN_DBLCLK;
  if (LOWORD(wparam) == IDOK || double_click) {
    block.text = selected_string(GetDlgItem(dialog, resources::kField));
    end(dialog, true, IDOK);
  } else if (LOWORD(wparam) == IDCANCEL) {
    block.text = p_string();
    end(dialog, false, 0);
  } else {
    return FALSE;
  }
  return TRUE;
}

}  // namespace quendra::runtime

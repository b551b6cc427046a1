// The operations on any window: place, state, style, and the texts of windows and of their items.
// They send to the window directly; Windows hands the message to the thread that owns it.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/runtime/win32/dll_calls.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

constexpr std::size_t kMaxItemText = 32767;

// Whether the window's class name begins with the prefix, compared without regard to case.
bool class_begins_with(HWND window, std::string_view prefix) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof name);
  const std::string_view text = name;
  return text.size() >= prefix.size() &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data(), static_cast<int>(prefix.size()),
                        prefix.data(), static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

bool is_tree_view(HWND window) { return class_begins_with(window, "SYSTREEVIEW"); }
bool is_tab_control(HWND window) { return class_begins_with(window, "SYSTABCONTROL"); }
bool is_status_bar(HWND window) { return class_begins_with(window, "MSCTLS_STATUSBAR"); }
bool is_date_picker(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, "SYSDATETIMEPICK32") == 0;
}

std::string text_buffer(std::size_t size) { return std::string(size, '\0'); }

p_string until_nul(std::string text) {
  text.resize(std::strlen(text.c_str()));
  return p_string(std::move(text));
}

// The numbers of a text that the separator's characters divide.
std::vector<int> numbers_in(const std::string& text, const std::string& separators) {
  std::vector<int> numbers;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = text.find_first_of(separators, at);
    numbers.push_back(std::atoi(text.substr(at, end == text.npos ? text.npos : end - at).c_str()));
    if (end == text.npos) break;
    at = end + 1;
  }
  return numbers;
}

}  // namespace

void set_window_pos(HWND window, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    std::int32_t z) {
  HWND after = nullptr;
  UINT flags = 0;
  if (width < 0) {
    flags = SWP_NOSIZE | SWP_NOZORDER;
  } else {
    switch (z) {
      case 0: flags = SWP_NOZORDER; break;
      case 1: after = HWND_BOTTOM; break;
      case -1: after = HWND_TOPMOST; break;
      case -2: after = HWND_NOTOPMOST; break;
      default: after = HWND_TOP;
    }
  }
  call_pointer(reinterpret_cast<const void*>(&SetWindowPos), window, after, x, y, width, height, flags);
}

std::int32_t show_window_state(HWND window, std::int32_t state) {
  return call_pointer(reinterpret_cast<const void*>(&ShowWindow), window, state);
}

std::int32_t destroy_window(HWND window) {
  DestroyWindowBlock block;
  block.window = window;
  send_request(block);
  return block.result;
}

void enable_window(HWND window, bool on) {
  EnableWindow(window, on);
  if (!on && event_state().focus_window == window) event_state().focus_window = nullptr;
}

void set_window_style_bits(HWND window, std::int32_t a, std::int32_t b) {
  if (b != 0)
    SetWindowLongPtrA(window, a == 1 ? GWL_EXSTYLE : GWL_STYLE, b);
  else
    SetWindowLongPtrA(window, GWL_STYLE, a);
  InvalidateRect(window, nullptr, TRUE);
}

// Another process's window answers WM_GETTEXT; GetWindowTextA would not ask it.
p_string get_window_text(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text = text_buffer(static_cast<std::size_t>(length == 0 ? 256 : length) + 2);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId())
    GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  else
    SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return until_nul(std::move(text));
}

void set_window_text(HWND window, const p_string& text) {
  if (!is_date_picker(window)) {
    SetWindowTextA(window, text.c_str());
    return;
  }
  if (GetWindowLongPtrA(window, GWL_STYLE) & 0xF)
    set_date_picker_time(window, text);
  else
    set_date_picker_date(window, text);
  show_window_state(window, SW_SHOWNORMAL);
}

p_string get_item_text(HWND window, std::intptr_t item) {
  std::string text = text_buffer(kMaxItemText + 1);
  if (is_tree_view(window)) {
    TVITEMA tree{};
    tree.mask = TVIF_TEXT;
    tree.hItem = reinterpret_cast<HTREEITEM>(item);
    tree.pszText = text.data();
    tree.cchTextMax = static_cast<int>(kMaxItemText);
    SendMessageA(window, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tree));
  } else if (is_tab_control(window)) {
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = text.data();
    tab.cchTextMax = static_cast<int>(kMaxItemText);
    SendMessageA(window, TCM_GETITEMA, item, reinterpret_cast<LPARAM>(&tab));
  }
  return until_nul(std::move(text));
}

std::intptr_t set_item_text(HWND window, std::intptr_t item, const p_string& text) {
  char* const bytes = const_cast<char*>(text.c_str());
  if (is_tree_view(window)) {
    TVITEMA tree{};
    tree.mask = TVIF_TEXT;
    tree.hItem = reinterpret_cast<HTREEITEM>(item);
    tree.pszText = bytes;
    return SendMessageA(window, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tree));
  }
  if (is_tab_control(window)) {
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = bytes;
    return SendMessageA(window, TCM_SETITEMA, item, reinterpret_cast<LPARAM>(&tab));
  }
  if (is_status_bar(window)) return SendMessageA(window, SB_SETTEXTA, item, reinterpret_cast<LPARAM>(bytes));
  return 0;
}

std::int32_t tab_insert_item(HWND tabs, std::int32_t index, const p_string& text, std::int32_t image) {
  TCITEMA tab{};
  tab.mask = TCIF_TEXT | (image >= 0 ? TCIF_IMAGE : 0);
  tab.pszText = const_cast<char*>(text.c_str());
  tab.iImage = image;
  return static_cast<std::int32_t>(
      SendMessageA(tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&tab)));
}

// The date in the locale's order and with its separator; an order the run time does not know sets none.
void set_date_picker_date(HWND control, const p_string& text) {
  char separator[17] = {}, order_text[17] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator, 16);
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDATE, order_text, 16);
  std::vector<int> parts = numbers_in(text.str(), separator);
  parts.resize(3, 0);
  SYSTEMTIME date{};
  switch (std::atoi(order_text)) {
    case 0:
      date = {static_cast<WORD>(parts[2]), static_cast<WORD>(parts[0]), 0, static_cast<WORD>(parts[1])};
      break;
    case 1:
      date = {static_cast<WORD>(parts[2]), static_cast<WORD>(parts[1]), 0, static_cast<WORD>(parts[0])};
      break;
    case 2:
      date = {static_cast<WORD>(parts[0]), static_cast<WORD>(parts[1]), 0, static_cast<WORD>(parts[2])};
      break;
    default: return;
  }
  SendMessageA(control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
}

void set_date_picker_time(HWND control, const p_string& text) {
  SYSTEMTIME time{};
  GetSystemTime(&time);
  std::vector<int> parts = numbers_in(text.str(), ":");
  parts.resize(3, 0);
  time.wHour = static_cast<WORD>(parts[0]);
  time.wMinute = static_cast<WORD>(parts[1]);
  time.wSecond = static_cast<WORD>(parts[2]);
  SendMessageA(control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

}  // namespace quendra::runtime

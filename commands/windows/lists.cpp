// One set of functions for list boxes, combo boxes, list views and edit controls, and for the item list
// (handle 0): adding, inserting, deleting, reading and selecting entries, and copying whole lists. A
// list-view row is one text whose columns are separated by SET "LISTDEL".
#include <windows.h>

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "commands/shared/item_list.h"
#include "commands/windows/fields.h"
#include "commands/windows/main_window.h"
#include "commands/windows/windows_family.h"
#include "common/text/strings.h"
#include "engine/call.h"
#include "engine/core/subclass.h"
#include "engine/program.h"

namespace quendra {
namespace {

constexpr size_t kMaxEntry = 32767;

enum class Kind { ListBox, ComboBox, ListView, Edit, TreeView, Other };

Kind KindOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (StartsWithUpper(name, "LISTBOX")) return Kind::ListBox;
  if (StartsWithUpper(name, "COMBOBOX")) return Kind::ComboBox;
  if (StartsWithUpper(name, "SYSLISTVIEW32")) return Kind::ListView;
  if (StartsWithUpper(name, "EDIT")) return Kind::Edit;
  if (StartsWithUpper(name, "SYSTREEVIEW32")) return Kind::TreeView;
  return Kind::Other;
}

HWND AsWindow(int32_t value) { return reinterpret_cast<HWND>(static_cast<intptr_t>(value)); }

void NotForThisWindow(Call& call) {
  call.Fail(ErrorCode::NotForThisWindow);
  call.ReturnInt(0);
}

int32_t Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return static_cast<int32_t>(SendMessageA(window, message, wparam, lparam));
}

int32_t SendText(HWND window, UINT message, WPARAM wparam, const std::string& text) {
  return Send(window, message, wparam, reinterpret_cast<LPARAM>(text.c_str()));
}

// A row from a text: the first field as the item, every field as a sub-item.
int32_t InsertRow(HWND view, int32_t index, std::string_view text, std::string_view delimiter) {
  const char separator = delimiter.empty() ? '|' : delimiter.front();
  const auto fields = SplitFields(text, separator);
  std::string first(fields.front());
  LVITEMA item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = first.data();
  const int32_t row = Send(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  for (size_t column = 0; column < fields.size(); ++column) {
    std::string cell(fields[column]);
    LVITEMA sub = {};
    sub.iSubItem = static_cast<int>(column);
    sub.pszText = cell.data();
    Send(view, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
  return row;
}

std::string RowText(HWND view, int32_t row, std::string_view delimiter) {
  std::string text;
  std::vector<char> buffer(kMaxEntry + 1);
  LVCOLUMNA column = {};
  column.mask = LVCF_WIDTH;
  for (int index = 0;
       Send(view, LVM_GETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)); ++index) {
    LVITEMA item = {};
    item.iSubItem = index;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(kMaxEntry);
    const int32_t length =
        Send(view, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    if (index > 0) text += delimiter;
    text.append(buffer.data(), static_cast<size_t>(std::max(length, 0)));
  }
  return text;
}

// An entry of a list or combo box, sized by its own length; a missing entry is empty.
std::string BoxEntry(HWND box, Kind kind, int32_t index, size_t limit = std::string::npos) {
  const UINT length_message = kind == Kind::ListBox ? LB_GETTEXTLEN : CB_GETLBTEXTLEN;
  const UINT text_message = kind == Kind::ListBox ? LB_GETTEXT : CB_GETLBTEXT;
  const int32_t length = Send(box, length_message, static_cast<WPARAM>(index));
  if (length < 0 || static_cast<size_t>(length) > limit) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int32_t copied =
      Send(box, text_message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::clamp(copied, 0, length)));
  return text;
}

// A line of an edit control. A handle that is no window gets nothing: the broadcast handles (-1 and
// 0xFFFF) would hand the buffer to every window of the desktop.
std::string EditLine(HWND edit, int32_t line) {
  if (!IsWindow(edit)) return {};
  std::vector<char> buffer(kMaxEntry + 1, '\0');
  *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(kMaxEntry);
  const int32_t length =
      Send(edit, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data(), static_cast<size_t>(std::max(length, 0)));
}

const std::string& Delimiter(Call& call) { return call.program().options().list_delimiter; }

void FnAddString(Call& call) {
  HWND window = AsWindow(call.Int());
  const std::string text = call.LastText();
  switch (KindOf(window)) {
    case Kind::ListBox: return call.ReturnInt(SendText(window, LB_ADDSTRING, 0, text));
    case Kind::ComboBox: return call.ReturnInt(SendText(window, CB_ADDSTRING, 0, text));
    case Kind::ListView:
      return call.ReturnInt(InsertRow(window, Send(window, LVM_GETITEMCOUNT), text, Delimiter(call)));
    default: return NotForThisWindow(call);
  }
}

void FnInsertString(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t position = call.Int();
  const std::string text = call.LastText();
  switch (KindOf(window)) {
    case Kind::ListBox:
      return call.ReturnInt(SendText(window, LB_INSERTSTRING, static_cast<WPARAM>(position), text));
    case Kind::ComboBox:
      return call.ReturnInt(SendText(window, CB_INSERTSTRING, static_cast<WPARAM>(position), text));
    case Kind::ListView: {
      const int32_t row = position == -1 ? Send(window, LVM_GETITEMCOUNT) : position;
      return call.ReturnInt(InsertRow(window, row, text, Delimiter(call)));
    }
    default: return NotForThisWindow(call);
  }
}

void FnDeleteString(Call& call) {
  const int32_t handle = call.Int();
  const int32_t index = call.LastInt();
  HWND window = AsWindow(handle);
  if (handle == 0) {
    ItemList& list = call.State<ItemList>();
    return call.ReturnInt(list.Delete(index) ? static_cast<int32_t>(list.size()) : -1);
  }
  switch (KindOf(window)) {
    case Kind::ListBox: return call.ReturnInt(Send(window, LB_DELETESTRING, static_cast<WPARAM>(index)));
    case Kind::ComboBox: return call.ReturnInt(Send(window, CB_DELETESTRING, static_cast<WPARAM>(index)));
    case Kind::ListView:
      return call.ReturnInt(
          Send(window, LVM_DELETEITEM, static_cast<WPARAM>(index)) ? Send(window, LVM_GETITEMCOUNT) : -1);
    default: return NotForThisWindow(call);
  }
}

void FnGetCount(Call& call) {
  const int32_t handle = call.LastInt();
  HWND window = AsWindow(handle);
  if (handle == 0) return call.ReturnInt(static_cast<int32_t>(call.State<ItemList>().size()));
  switch (KindOf(window)) {
    case Kind::ListBox: return call.ReturnInt(Send(window, LB_GETCOUNT));
    case Kind::ComboBox: return call.ReturnInt(Send(window, CB_GETCOUNT));
    case Kind::ListView: return call.ReturnInt(Send(window, LVM_GETITEMCOUNT));
    case Kind::TreeView: return call.ReturnInt(Send(window, TVM_GETCOUNT));
    default: break;
  }
  // An image list is no window: its count, when the handle is one.
  if (!IsWindow(window)) {
    const int count = ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(window));
    if (count >= 0) return call.ReturnInt(count);
  }
  NotForThisWindow(call);
}

void FnGetCurSel(Call& call) {
  HWND window = AsWindow(call.LastInt());
  switch (KindOf(window)) {
    case Kind::ListBox: return call.ReturnInt(Send(window, LB_GETCURSEL));
    case Kind::ComboBox: return call.ReturnInt(Send(window, CB_GETCURSEL));
    case Kind::ListView: {
      const int32_t focused = Send(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
      const bool selected =
          focused >= 0 &&
          (Send(window, LVM_GETITEMSTATE, static_cast<WPARAM>(focused), LVIS_SELECTED) & LVIS_SELECTED);
      return call.ReturnInt(selected ? focused : -1);
    }
    default: return NotForThisWindow(call);
  }
}

void FnGetSelCount(Call& call) {
  HWND window = AsWindow(call.LastInt());
  switch (KindOf(window)) {
    case Kind::ListBox: return call.ReturnInt(Send(window, LB_GETSELCOUNT));
    case Kind::ListView: return call.ReturnInt(Send(window, LVM_GETSELECTEDCOUNT));
    default: return NotForThisWindow(call);
  }
}

void FnGetState(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t index = call.LastInt();
  switch (KindOf(window)) {
    case Kind::ListBox: return call.ReturnInt(Send(window, LB_GETSEL, static_cast<WPARAM>(index)));
    case Kind::ListView:
      return call.ReturnInt(Send(window, LVM_GETITEMSTATE, static_cast<WPARAM>(index),
                                 LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT | LVIS_DROPHILITED));
    default: return NotForThisWindow(call);
  }
}

void FnGetString(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t index = call.LastInt();
  const Kind kind = KindOf(window);
  switch (kind) {
    case Kind::ListBox:
    case Kind::ComboBox: return call.Return(BoxEntry(window, kind, index));
    case Kind::ListView:
      if (index < 0) {
        call.Fail(ErrorCode::BadFunctionValue);
        return call.Return(std::string());
      }
      return call.Return(RowText(window, index, Delimiter(call)));
    default: call.Fail(ErrorCode::NotForThisWindow); return call.Return(std::string());
  }
}

void FnSelectString(Call& call) {
  HWND window = AsWindow(call.Int());
  const int32_t start = call.Int();
  const std::string text = call.LastText();
  switch (KindOf(window)) {
    case Kind::ListBox: {
      if (!(GetWindowLongA(window, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) {
        return call.ReturnInt(SendText(window, LB_SELECTSTRING, static_cast<WPARAM>(start), text));
      }
      // Without a match nothing changes: LB_SETSEL on -1 would select every entry.
      const int32_t found = SendText(window, LB_FINDSTRING, static_cast<WPARAM>(start), text);
      if (found >= 0) Send(window, LB_SETSEL, TRUE, found);
      return call.ReturnInt(found >= 0 ? found : -1);
    }
    case Kind::ComboBox:
      return call.ReturnInt(SendText(window, CB_SELECTSTRING, static_cast<WPARAM>(start), text));
    case Kind::ListView: {
      LVFINDINFOA find = {};
      find.flags = LVFI_PARTIAL | LVFI_STRING;
      find.psz = text.c_str();
      const int32_t found =
          Send(window, LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&find));
      if (found >= 0) {
        LVITEMA state = {};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        Send(window, LVM_SETITEMSTATE, static_cast<WPARAM>(found), reinterpret_cast<LPARAM>(&state));
        if (GetWindowLongA(window, GWL_STYLE) & LVS_SINGLESEL) Send(window, LVM_ENSUREVISIBLE, found, FALSE);
        if (IsWindowVisible(window)) SetFocus(window);
      }
      return call.ReturnInt(found);
    }
    default: return NotForThisWindow(call);
  }
}

void FnGetLineCount(Call& call) { call.ReturnInt(Send(AsWindow(call.LastInt()), EM_GETLINECOUNT)); }

void FnGetLine(Call& call) {
  HWND window = AsWindow(call.Int());
  call.Return(EditLine(window, call.LastInt()));
}

// Copies the item list into a control (MOVELISTTOHANDLE and its other names).
void FnMoveListToHandle(Call& call) {
  HWND window = AsWindow(call.LastInt());
  const ItemList& list = call.State<ItemList>();
  const Kind kind = KindOf(window);
  if (kind == Kind::Other || kind == Kind::TreeView) {
    for (size_t i = 0; i < std::max<size_t>(list.size(), 1); ++i) call.Fail(ErrorCode::NotForThisWindow);
    return call.ReturnInt(0);
  }
  if (list.size() == 0) return call.ReturnInt(0);
  int32_t result = 0;
  switch (kind) {
    case Kind::Edit: {
      std::string text;
      for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += list.entries()[i];
      }
      result = SetWindowTextA(window, text.c_str()) ? static_cast<int32_t>(list.size()) : 0;
      break;
    }
    case Kind::ListBox:
    case Kind::ComboBox: {
      const UINT add = kind == Kind::ListBox ? LB_ADDSTRING : CB_ADDSTRING;
      int32_t last = -1;
      for (const std::string& entry : list.entries()) last = SendText(window, add, 0, entry);
      result = last + 1;  // also for a combo box: the count, not the count times itself
      break;
    }
    case Kind::ListView: {
      int32_t row = -1;
      for (const std::string& entry : list.entries()) {
        row = InsertRow(window, Send(window, LVM_GETITEMCOUNT), entry, Delimiter(call));
      }
      result = row + 1;
      break;
    }
    default: break;
  }
  PumpUnlessSuspended(call.program());
  call.ReturnInt(result);
}

// Copies a control's entries to the end of the item list.
void FnMoveHandleToList(Call& call) {
  HWND window = AsWindow(call.LastInt());
  ItemList& list = call.State<ItemList>();
  const Kind kind = KindOf(window);
  int32_t count = 0;
  switch (kind) {
    case Kind::Edit: count = Send(window, EM_GETLINECOUNT); break;
    case Kind::ListBox: count = Send(window, LB_GETCOUNT); break;
    case Kind::ComboBox: count = Send(window, CB_GETCOUNT); break;
    case Kind::ListView: count = Send(window, LVM_GETITEMCOUNT); break;
    default: return NotForThisWindow(call);
  }
  for (int32_t i = 0; i < count; ++i) {
    const std::string text = kind == Kind::Edit       ? EditLine(window, i)
                             : kind == Kind::ListView ? RowText(window, i, Delimiter(call))
                                                      : BoxEntry(window, kind, i, kMaxEntry);
    if (!list.Add(text)) call.Fail(ErrorCode::TooManyElements);
  }
  call.ReturnInt(count);
}

// --- Statements on the item list -------------------------------------------------------------------

void AddOrFail(Call& call, ItemList& list, std::string_view text) {
  if (!list.Add(text)) call.Fail(ErrorCode::TooManyElements);
}

void CmdClearList(Call& call) {
  if (!call.HasArguments()) return call.State<ItemList>().Clear();
  HWND window = AsWindow(call.LastInt());
  switch (KindOf(window)) {
    case Kind::ListBox: Send(window, LB_RESETCONTENT); break;
    case Kind::ComboBox: Send(window, CB_RESETCONTENT); break;
    case Kind::ListView: Send(window, LVM_DELETEALLITEMS); break;
    default: break;
  }
}

void CmdAddString(Call& call) { AddOrFail(call, call.State<ItemList>(), call.LastText()); }

void AddMatchingFiles(Call& call, ItemList& list, const std::string& folder, const std::string& pattern,
                      bool recursive) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + (recursive ? "*" : pattern)).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    const bool directory = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    if (recursive) {
      if (directory) {
        if (name != "." && name != "..") AddMatchingFiles(call, list, folder + name + "\\", pattern, true);
      } else if (PathMatchSpecA(name.c_str(), pattern.c_str())) {
        list.Add(folder + name);  // the recursive form is silent on a full list
      }
    } else if (PathMatchSpecA(name.c_str(), pattern.c_str())) {
      AddOrFail(call, list, directory ? "[" + name + "]" : name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// ADDFILES mask: a star before the text, or first in a text whose rest has a folder part or begins
// with another star, makes the search recursive ("*work\*.txt", "**.txt"); "*.txt" is a flat search.
void CmdAddFiles(Call& call) {
  const bool star_before =
      !call.Rest().empty() && Trim(call.Rest()).front() == '*' && Trim(call.Rest()).substr(1).find('"') == 0;
  if (star_before) call.Advance(call.Rest().find('*') + 1);
  std::string mask = call.LastText();
  bool recursive = star_before;
  if (!recursive && mask.size() > 1 && mask.front() == '*') {
    const std::string rest = mask.substr(1);
    if (rest.find_first_of("\\/") != std::string::npos || rest.front() == '*') {
      recursive = true;
      mask = rest;
    }
  }
  const size_t slash = mask.find_last_of("\\/:");
  const std::string folder = slash == std::string::npos ? std::string() : mask.substr(0, slash + 1);
  const std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
  AddMatchingFiles(call, call.State<ItemList>(), folder, pattern, recursive);
}

void CmdAddWindows(Call& call) {
  const std::string title = UpperAnsi(call.LastText());
  ItemList& list = call.State<ItemList>();
  std::vector<char> buffer(kMaxEntry + 1);
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window;
       window = GetWindow(window, GW_HWNDNEXT)) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, kMaxEntry, reinterpret_cast<LPARAM>(buffer.data()),
                             SMTO_NORMAL, 50, &length) ||
        length == 0) {
      continue;
    }
    const std::string text(buffer.data(), std::min<size_t>(length, kMaxEntry));
    if (UpperAnsi(text).compare(0, title.size(), title) == 0) AddOrFail(call, list, text);
  }
}

struct FontCollection {
  Call* call;
  ItemList* list;
};

int CALLBACK CollectFontName(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto* collection = reinterpret_cast<FontCollection*>(data);
  try {
    AddOrFail(*collection->call, *collection->list, font->lfFaceName);
  } catch (...) {
    return 0;  // the program is ending
  }
  return 1;
}

void CmdAddFonts(Call& call) {
  FontCollection collection{&call, &call.State<ItemList>()};
  HDC dc = TheWindow().draw_dc ? TheWindow().draw_dc : GetDC(nullptr);
  EnumFontFamiliesA(dc, nullptr, CollectFontName, reinterpret_cast<LPARAM>(&collection));
  if (dc != TheWindow().draw_dc) ReleaseDC(nullptr, dc);
}

// LISTBOXITEM$ n = text
void CmdListBoxItem(Call& call) {
  const int32_t index = call.Read(Delimiter::Equals).integer;
  const std::string text = call.LastText();
  if (!call.State<ItemList>().Set(index, text)) call.Fail(ErrorCode::NoSuchElement);
}

constexpr Statement kStatements[] = {
    {"CLEARLIST", CmdClearList, Effect::Windows}, {"ADDSTRING", CmdAddString, Effect::None},
    {"ADDFILES", CmdAddFiles, Effect::None},      {"ADDWINDOWS", CmdAddWindows, Effect::Windows},
    {"ADDFONTS", CmdAddFonts, Effect::Windows},   {"LISTBOXITEM$", CmdListBoxItem, Effect::None},
};

constexpr Function kFunctions[] = {
    {"ADDSTRING", FnAddString, Effect::Windows},
    {"ADDCHOICE", FnAddString, Effect::Windows},
    {"INSERTSTRING", FnInsertString, Effect::Windows},
    {"DELETESTRING", FnDeleteString, Effect::Windows},
    {"DELETECHOICE", FnDeleteString, Effect::Windows},
    {"GETCOUNT", FnGetCount, Effect::Windows},
    {"GETCURSEL", FnGetCurSel, Effect::Windows},
    {"GETSELCOUNT", FnGetSelCount, Effect::Windows},
    {"GETSTATE", FnGetState, Effect::Windows},
    {"GETSTRING$", FnGetString, Effect::Windows},
    {"SELECTSTRING", FnSelectString, Effect::Windows},
    {"GETLINECOUNT", FnGetLineCount, Effect::Windows},
    {"GETLINE$", FnGetLine, Effect::Windows},
    {"MOVELISTTOHANDLE", FnMoveListToHandle, Effect::Windows},
    {"MOVELISTTOEDIT", FnMoveListToHandle, Effect::Windows},
    {"MOVELISTTOCHOICE", FnMoveListToHandle, Effect::Windows},
    {"MOVELISTTOLIST", FnMoveListToHandle, Effect::Windows},
    {"MOVEHANDLETOLIST", FnMoveHandleToList, Effect::Windows},
};

}  // namespace

const Family kListsFamily = {"LISTS", kStatements, kFunctions, {}, {}, nullptr, nullptr};

}  // namespace quendra

// The standard dialogs that programs open through functions: the input box, the list editor, the list
// chooser, the file dialogs, the folder picker and the message box. All are modal and owned by the main
// window; while one runs, the main window repaints from its back buffer.
#include "commands/windows/dialogs.h"

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/shared/item_list.h"
#include "commands/windows/main_window.h"
#include "commands/windows/windows_family.h"
#include "common/resources/resource_ids.h"
#include "common/scoped.h"
#include "common/text/strings.h"
#include "common/win32/late_bound.h"
#include "engine/call.h"
#include "engine/program.h"

namespace quendra {
namespace {

using resources::kCopy;
using resources::kCut;
using resources::kField;
using resources::kPaste;
using resources::kPrompt;

constexpr int kInputLimit = 254;
constexpr size_t kMaxEntry = 32767;
constexpr size_t kFileBuffer = 256;  // a start name is cut to the dialog's buffer

// What the standard dialogs leave for the system variables.
struct DialogResults {
  int32_t button = 0;          // %BUTTON
  std::string get_text;        // $GETTEXT
  std::string get_input;       // $GETINPUT
  int32_t list_selection = 0;  // %GETCURSEL
};

DialogResults& Results() {
  static DialogResults results;
  return results;
}

HWND Owner() {
  const WindowState& window = TheWindow();
  return window.created ? window.window : nullptr;
}

void RepaintMainWindow() {
  const WindowState& window = TheWindow();
  if (!window.created) return;
  InvalidateRect(window.window, nullptr, FALSE);
  UpdateWindow(window.window);
}

std::string ItemText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A dialog procedure must not let an exception out; one that fails cancels its dialog.
template <typename Work>
INT_PTR Guarded(HWND dialog, Work work) {
  try {
    return work();
  } catch (...) {
    EndDialog(dialog, 0);
    return TRUE;
  }
}

struct InputRequest {
  std::string label, caption, text;
};

INT_PTR CALLBACK InputDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return Guarded(dialog, [&]() -> INT_PTR {
    auto* request = reinterpret_cast<InputRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
      request = reinterpret_cast<InputRequest*>(lparam);
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      SendDlgItemMessageA(dialog, kField, EM_LIMITTEXT, kInputLimit, 0);
      SetWindowTextA(dialog, request->caption.c_str());
      SetDlgItemTextA(dialog, kPrompt, request->label.c_str());
      SetDlgItemTextA(dialog, kField, request->text.c_str());
      SendDlgItemMessageA(dialog, kField, EM_SETSEL, 0, -1);
      return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wparam)) {
      case kField:
        if (HIWORD(wparam) == EN_CHANGE) {
          EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, kField)) > 0);
        }
        return TRUE;
      case IDOK:
        request->text = ItemText(dialog, kField);  // all of the 254 characters the field accepts
        EndDialog(dialog, 1);
        return TRUE;
      case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      default: return FALSE;
    }
  });
}

struct ListRequest {
  ItemList* list;
  std::string caption;
  std::string selection;
};

std::string JoinedEntries(const ItemList& list) {
  std::string text;
  for (const std::string& entry : list.entries()) {
    if (!text.empty() || &entry != &list.entries().front()) text += "\r\n";
    text += entry;
  }
  return text;
}

void ReadEditLines(HWND edit, ItemList& list) {
  list.Clear();
  const auto lines = std::min<LRESULT>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), ItemList::kCapacity - 1);
  std::vector<char> buffer(kMaxEntry + 1);
  for (LRESULT line = 0; line < lines; ++line) {
    *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(kMaxEntry);
    const auto length =
        SendMessageA(edit, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data()));
    list.Add(std::string_view(buffer.data(), static_cast<size_t>(length)));
  }
}

INT_PTR CALLBACK EditBoxDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return Guarded(dialog, [&]() -> INT_PTR {
    auto* request = reinterpret_cast<ListRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    HWND edit = GetDlgItem(dialog, kField);
    if (message == WM_INITDIALOG) {
      request = reinterpret_cast<ListRequest*>(lparam);
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      // Every entry is loaded, so that OK cannot drop the ones a length limit would leave out.
      SendMessageA(edit, EM_LIMITTEXT, 0, 0);
      SetWindowTextA(dialog, request->caption.c_str());
      SetWindowTextA(edit, JoinedEntries(*request->list).c_str());
      SendMessageA(edit, EM_SETSEL, 0, -1);
      return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wparam)) {
      case kField: {
        const bool selection = SendMessageA(edit, EM_GETSEL, 0, 0) != 0;
        EnableWindow(GetDlgItem(dialog, kCopy), selection);
        EnableWindow(GetDlgItem(dialog, kCut), selection);
        if (HIWORD(wparam) == EN_CHANGE)
          EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(edit) > 0);
        return TRUE;
      }
      case kCopy: SendMessageA(edit, WM_COPY, 0, 0); return TRUE;
      case kCut: SendMessageA(edit, WM_CUT, 0, 0); return TRUE;
      case kPaste: SendMessageA(edit, WM_PASTE, 0, 0); return TRUE;
      case IDOK:
        ReadEditLines(edit, *request->list);
        EndDialog(dialog, 1);
        return TRUE;
      case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      default: return FALSE;
    }
  });
}

std::string ListEntry(HWND list, LRESULT index) {
  const auto length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const auto copied =
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(copied, 0)));
  return text;
}

INT_PTR CALLBACK ListBoxDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return Guarded(dialog, [&]() -> INT_PTR {
    auto* request = reinterpret_cast<ListRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    HWND list = GetDlgItem(dialog, kField);
    if (message == WM_INITDIALOG) {
      request = reinterpret_cast<ListRequest*>(lparam);
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      SetWindowTextA(dialog, request->caption.c_str());
      size_t longest = 0;
      for (const std::string& entry : request->list->entries()) longest = std::max(longest, entry.size());
      SendMessageA(list, LB_SETHORIZONTALEXTENT, 9 * longest, 0);
      for (const std::string& entry : request->list->entries()) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
      }
      return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    const WORD code = HIWORD(wparam);
    switch (LOWORD(wparam)) {
      case kField:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
          const auto selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
          Results().list_selection = static_cast<int32_t>(selected);
          request->selection = ListEntry(list, selected);
          if (code == LBN_DBLCLK) EndDialog(dialog, 1);
        }
        return TRUE;
      case IDOK: EndDialog(dialog, 1); return TRUE;
      case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      default: return FALSE;
    }
  });
}

// Runs a dialog with AUTOPAINT 2, so that the main window keeps repainting from its back buffer.
template <typename Show>
auto WithDialogPainting(Call& call, Show show) {
  const ScopedValue painting(call.program().options().auto_paint, 2);
  const auto result = show();
  RepaintMainWindow();
  return result;
}

void Confirmed(bool ok) { Results().button = ok ? IDOK : IDCANCEL; }

void FnInput(Call& call) {
  InputRequest request;
  request.label = call.Text();
  request.caption = call.Text();
  request.text = call.LastText();
  const bool ok = WithDialogPainting(call, [&] {
    return DialogBoxParamA(TheWindow().instance, resources::kInputDialog, Owner(), InputDialogProc,
                           reinterpret_cast<LPARAM>(&request)) == 1;
  });
  Confirmed(ok);
  std::string result = ok ? std::string(Trim(request.text)) : std::string();
  if (ok) Results().get_input = result;
  call.Return(std::move(result));
}

void FnEditBox(Call& call) {
  ListRequest request{&call.State<ItemList>(), call.Text(), {}};
  const int32_t mode = call.LastInt();
  const bool ok = WithDialogPainting(call, [&] {
    return DialogBoxParamA(TheWindow().instance,
                           mode == 2 ? resources::kEditBoxFixedDialog : resources::kEditBoxDialog, Owner(),
                           EditBoxDialogProc, reinterpret_cast<LPARAM>(&request)) == 1;
  });
  Confirmed(ok);
  call.ReturnInt(ok ? 1 : 0);
}

void FnListBox(Call& call) {
  ListRequest request{&call.State<ItemList>(), call.Text(), {}};
  const int32_t style = call.LastInt();
  const char* resource = resources::kListBoxDialogs[(style >= 1 && style <= 8 ? style : 7) - 1];
  const bool ok = WithDialogPainting(call, [&] {
    return DialogBoxParamA(TheWindow().instance, resource, Owner(), ListBoxDialogProc,
                           reinterpret_cast<LPARAM>(&request)) == 1;
  });
  Confirmed(ok);
  std::string result = ok ? std::string(Trim(request.selection)) : std::string();
  if (ok) Results().get_text = result;
  call.Return(std::move(result));
}

// "description|pattern|..." becomes the system's list of NUL-separated pairs ending in two NULs.
std::string FilterList(const std::string& text) {
  std::string filter = text + "|";
  std::replace(filter.begin(), filter.end(), '|', '\0');
  return filter + '\0';
}

bool RunFileDialog(HWND owner, std::string& text, const std::string& title, bool save) {
  std::string filter, name, default_extension;
  if (text.find('|') != std::string::npos) {
    filter = FilterList(text);
  } else {
    name = text.substr(0, kFileBuffer - 1);
    if (save) {
      const size_t point = name.rfind('.');
      const size_t folder = name.find_last_of("\\/:");
      const std::string extension =
          point != std::string::npos && (folder == std::string::npos || point > folder) ? name.substr(point)
                                                                                        : ".";
      filter = FilterList("*" + extension + "|*" + extension);
      default_extension = extension.size() > 1 ? extension.substr(1) : std::string();
    }
  }
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  std::vector<char> file(kFileBuffer, '\0');
  std::copy(name.begin(), name.end(), file.begin());
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder;
  dialog.lpstrTitle = title.c_str();
  if (save) {
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    dialog.lpstrDefExt = default_extension.empty() ? nullptr : default_extension.c_str();
  } else {
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    dialog.lpstrDefExt = "*.*";
  }
  const bool chosen = save ? SaveFileNameDialog(&dialog) : OpenFileNameDialog(&dialog);
  text = file.data();
  return chosen;
}

void FnLoadFile(Call& call) {
  const std::string title = call.Text();
  std::string text = call.Read(Delimiter::Close, Expect::RawText).text();
  const bool ok = WithDialogPainting(call, [&] { return ShowOpenDialog(Owner(), text, title); });
  Confirmed(ok);
  std::string result = ok ? std::string(Trim(text)) : std::string();
  if (ok) Results().get_text = result;
  call.Return(std::move(result));
}

void FnSaveFile(Call& call) {
  const std::string title = call.Text();
  std::string text = call.Read(Delimiter::Close, Expect::RawText).text();
  const bool ok = WithDialogPainting(call, [&] { return ShowSaveDialog(Owner(), text, title); });
  Confirmed(ok);
  call.Return(ok ? std::string(Trim(text)) : std::string());
}

int CALLBACK SelectCurrentFolder(HWND window, UINT message, LPARAM parameter, LPARAM data) {
  if (message == BFFM_INITIALIZED) {
    SendMessageA(window, BFFM_SETSELECTIONA, TRUE, data);
  } else if (message == BFFM_SELCHANGED) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(parameter), path)) {
      SendMessageA(window, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    }
  }
  return 0;
}

// The folder picker, rooted at the computer's own folder, for file-system folders only.
bool BrowseForFolder(std::string& result, HWND owner, const std::string& title) {
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  LPITEMIDLIST root = nullptr;
  SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &root);
  char display[MAX_PATH] = {};
  BROWSEINFOA browse = {};
  browse.hwndOwner = owner;
  browse.pidlRoot = root;
  browse.pszDisplayName = display;
  browse.lpszTitle = title.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  browse.lpfn = SelectCurrentFolder;
  browse.lParam = reinterpret_cast<LPARAM>(current);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
  char path[MAX_PATH] = {};
  const bool ok = chosen && SHGetPathFromIDListA(chosen, path);
  if (chosen) CoTaskMemFree(chosen);
  if (root) CoTaskMemFree(root);
  if (ok) result = path;
  return ok;
}

void FnChooseDir(Call& call) {
  const std::string title = call.LastText();
  std::string folder;
  const bool ok = WithDialogPainting(call, [&] { return BrowseForFolder(folder, Owner(), title); });
  Confirmed(ok);
  if (!ok) return call.Return(std::string());
  SetCurrentDirectoryA(folder.c_str());
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  call.Return(std::move(folder));
}

void FnMessageBox(Call& call) {
  const std::string text = call.Text();
  const std::string caption = call.Text();
  const auto flags = static_cast<UINT>(call.LastInt());
  const int button = MessageBoxA(Owner(), text.c_str(), caption.c_str(), flags);
  RepaintMainWindow();
  Results().button = button;
  call.ReturnInt(button);
}

// LISTBOXITEM$(n) opens no dialog: it neither changes AUTOPAINT nor repaints.
void FnListBoxItem(Call& call) {
  const ItemList& list = call.State<ItemList>();
  const int32_t index = call.LastInt();
  if (index > list.last_index()) {
    call.Fail(ErrorCode::NotSoManyElements);
    return call.Return(std::string());
  }
  call.Return(std::string(list.Get(index)));
}

void VarButton(Call& call) { call.ReturnInt(Results().button); }
void VarGetText(Call& call) { call.Return(Results().get_text); }
void VarGetInput(Call& call) { call.Return(Results().get_input); }
void VarGetCount(Call& call) { call.ReturnInt(call.State<ItemList>().last_index()); }
void VarGetCurSel(Call& call) { call.ReturnInt(Results().list_selection); }

constexpr Function kFunctions[] = {
    {"INPUT$", FnInput, Effect::Windows},          {"EDITBOX", FnEditBox, Effect::Windows},
    {"LISTBOX$", FnListBox, Effect::Windows},      {"LOADFILE$", FnLoadFile, Effect::Windows},
    {"SAVEFILE$", FnSaveFile, Effect::Windows},    {"CHOOSEDIR$", FnChooseDir, Effect::Windows},
    {"MESSAGEBOX", FnMessageBox, Effect::Windows}, {"LISTBOXITEM$", FnListBoxItem, Effect::None},
};

constexpr SystemVariable kVariables[] = {
    {"%BUTTON", VarButton, Effect::None},       {"$GETTEXT", VarGetText, Effect::None},
    {"$GETINPUT", VarGetInput, Effect::None},   {"%GETCOUNT", VarGetCount, Effect::None},
    {"%GETCURSEL", VarGetCurSel, Effect::None},
};

}  // namespace

bool ShowOpenDialog(HWND owner, std::string& text, const std::string& title) {
  return RunFileDialog(owner, text, title, false);
}

bool ShowSaveDialog(HWND owner, std::string& text, const std::string& title) {
  return RunFileDialog(owner, text, title, true);
}

const Family kDialogsFamily = {"DIALOGS", {}, kFunctions, kVariables, {}, nullptr, nullptr};

}  // namespace quendra

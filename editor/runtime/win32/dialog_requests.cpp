// The requests that show the standard dialogs and the pop-up menu. Each releases the keys held after
// an accelerator first: the program has taken its command when it asks for a dialog.
#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "common/resources/resource_ids.h"
#include "common/win32/late_bound.h"
#include "editor/runtime/event_channel.h"
#include "editor/runtime/win32/dialog_procedures.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_requests.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/request_blocks.h"
#include "editor/runtime/win32/request_handlers.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::runtime {
namespace {

void set_dialog_result(bool confirmed) { event_state().dialog_result = confirmed ? 1 : 2; }

int CALLBACK browse_folder_callback(HWND window, UINT message, LPARAM, LPARAM) {
  if (message == BFFM_INITIALIZED) {
    char folder[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(284, folder);
    SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(folder));
  }
  return 0;
}

// The hidden list's dialogs by their number; any other number shows "LISTBOX7".
const char* list_box_template(std::int32_t number) {
  return number >= 1 && number <= 8 ? resources::kListBoxDialogs[number - 1] : resources::kListBoxDialogs[6];
}

// The open or save dialog with the choice's values, the name field starting with its start name; the
// chosen path is left in `file`, which Cancel leaves empty.
bool run_file_dialog(const FileChoice& choice, bool save, char (&file)[kFileNameRoom + 4]) {
  std::memset(file, 0, sizeof file);
  std::strncpy(file, choice.start_name, kFileNameRoom - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = choice.owner ? choice.owner : gui_state().main_window;
  dialog.lpstrFilter = choice.filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = kFileNameRoom;
  dialog.lpstrInitialDir = choice.initial_folder;
  dialog.lpstrTitle = choice.title;
  dialog.lpstrDefExt = choice.default_extension;
  dialog.Flags = choice.flags;
  const bool chosen = save ? SaveFileNameDialog(&dialog) : OpenFileNameDialog(&dialog);
  if (!chosen) file[0] = '\0';
  return chosen;
}

}  // namespace

// Tracked with the choice returned, not as a later WM_COMMAND, which would come after the menu is
// gone; the callback may run meanwhile.
LRESULT serve_track_popup_menu(LPARAM argument) {
  auto& block = *reinterpret_cast<PopupMenuBlock*>(argument);
  release_held_keys();
  block.chosen = TrackPopupMenu(block.menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, block.x, block.y, 0,
                                gui_state().main_window, nullptr);
  return 0;
}

// The program's dialog starts in the current folder, with the pattern and name that its filter text
// gives; the editor's own dialogs give every value themselves.
LRESULT serve_file_dialog(LPARAM argument) {
  auto& block = *reinterpret_cast<FileDialogBlock*>(argument);
  release_held_keys();
  const bool save = block.kind == FileDialogBlock::Save;
  if (block.choice) {
    set_dialog_result(run_file_dialog(*block.choice, save, block.file));
    return 0;
  }
  const FileDialogText text = file_dialog_text(save, block.filter ? *block.filter : p_string());
  char folder[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  FileChoice choice;
  choice.title = block.title;
  choice.filter = text.filter.empty() ? nullptr : text.filter.c_str();
  choice.start_name = text.file_name.c_str();
  choice.initial_folder = folder;
  choice.default_extension =
      save && !text.default_extension.empty() ? text.default_extension.c_str() : nullptr;
  choice.flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  set_dialog_result(run_file_dialog(choice, save, block.file));
  return 0;
}

LRESULT serve_browse_folder(LPARAM argument) {
  auto& block = *reinterpret_cast<BrowseFolderBlock*>(argument);
  release_held_keys();
  BROWSEINFOA browse{};
  browse.hwndOwner = gui_state().main_window;
  browse.lpszTitle = block.title;
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  browse.lpfn = browse_folder_callback;
  block.folder[0] = '\0';
  const LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
  if (chosen) {
    SHGetPathFromIDListA(chosen, block.folder);
    CoTaskMemFree(chosen);
  }
  set_dialog_result(chosen != nullptr);
  return 0;
}

LRESULT serve_edit_box(LPARAM argument) {
  auto& block = *reinterpret_cast<EditBoxBlock*>(argument);
  release_held_keys();
  const char* name = block.kind == 2 ? resources::kEditBoxFixedDialog : resources::kEditBoxDialog;
  block.result = DialogBoxParamA(gui_state().instance, name, gui_state().main_window, editbox_dialog_proc,
                                 reinterpret_cast<LPARAM>(block.title));
  return 0;
}

LRESULT serve_list_box(LPARAM argument) {
  auto& block = *reinterpret_cast<ListBoxBlock*>(argument);
  release_held_keys();
  DialogBoxParamA(gui_state().instance, list_box_template(block.number), gui_state().main_window,
                  listbox_dialog_proc, argument);
  return 0;
}

LRESULT serve_input_box(LPARAM argument) {
  release_held_keys();
  DialogBoxParamA(gui_state().instance, resources::kInputDialog, gui_state().main_window, input_dialog_proc,
                  argument);
  return 0;
}

LRESULT serve_color_dialog(LPARAM argument) {
  auto& block = *reinterpret_cast<ColorDialogBlock*>(argument);
  release_held_keys();
  COLORREF custom[16] = {};
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = block.owner;
  dialog.rgbResult = static_cast<COLORREF>(block.color);
  dialog.lpCustColors = custom;
  dialog.Flags = CC_ANYCOLOR | CC_FULLOPEN | CC_RGBINIT;
  block.color = ChooseColorA(&dialog) ? static_cast<std::int32_t>(dialog.rgbResult) : -1;
  return 0;
}

}  // namespace quendra::runtime

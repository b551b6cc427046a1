// The editor's main program on the run time's program thread: the start-up, one command per pass of
// the event loop, and the end with the questions about modified documents and the stored session.
#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "common/text/ansi_literal.h"
#include "editor/app/app.h"
#include "editor/app/command_ids.h"
#include "editor/app/commands.h"
#include "editor/app/documents.h"
#include "editor/app/main_window.h"
#include "editor/app/recent_files.h"
#include "editor/app/settings.h"
#include "editor/app/user_menu.h"
#include "editor/control/core/classes.h"
#include "editor/control/globals.h"
#include "editor/runtime/environment.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/event_channel.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/win32/window_module.h"
#include "editor/runtime/win32/window_places.h"

namespace quendra::editor {

App& TheApp() {
  static App app;
  return app;
}

namespace {

// Both threads share one input state, so that focus and activation set here reach the GUI's windows.
void JoinGuiThread() {
  const DWORD gui_thread = runtime::gui_thread_id();
  while (!PostThreadMessageA(gui_thread, WM_NULL, 0, 0)) Sleep(0);
  AttachThreadInput(GetCurrentThreadId(), gui_thread, TRUE);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

// The one file of the command line; none for several arguments or a ".PRC" argument.
std::string CommandLineFile(bool& use_open_list) {
  use_open_list = runtime::command_arg_count() != 1;
  if (use_open_list) return {};
  std::string file = runtime::command_arg(1).str();
  std::string upper = file;
  CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
  return upper.find(".PRC") == std::string::npos ? file : std::string();
}

void UpdateCommandState(App& app) {
  xscitorv& editor = app.CurrentEditor();
  const BOOL selection = editor.Send(SCI_GETSELECTIONEND) - editor.Send(SCI_GETSELECTIONSTART) >= 1;
  const auto enable = [](Command command, BOOL on) {
    return runtime::MenuEnable{static_cast<UINT>(Id(command)), on};
  };
  const runtime::MenuEnable commands[] = {
      enable(Command::Cut, selection),
      enable(Command::Copy, selection),
      enable(Command::Delete, selection),
      enable(Command::Undo, editor.CanUndo() != 0),
      enable(Command::Redo, editor.CanRedo() != 0),
      enable(Command::Paste, editor.CanPaste() != 0),
      enable(Command::RefreshNavigation, app.options.navigation != NavigationMode::None),
  };
  runtime::enable_menu_commands(app.ui.menu_bar, app.ui.toolbar, commands);
  const std::string position =
      "Z:" + std::to_string(editor.GetCaretLine()) + ", Sp:" + std::to_string(editor.GetColumn());
  const runtime::StatusText texts[] = {{0, position.c_str()}, {1, editor.GetModify() ? "geändert"_ansi : ""}};
  runtime::set_status_texts(app.ui.status_bar, texts);
}

void RefreshNavigationOf(App& app) {
  if (app.options.navigation != NavigationMode::None)
    UpdateNavigation(app.CurrentEditor(), app.ui.navigation, static_cast<int>(app.options.navigation));
}

void ShowMainWindow(App& app) {
  const WindowGeometry& place = app.geometry;
  runtime::show_window_at({app.ui.window, place.x, place.y, place.width, place.height},
                          place.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  LayoutMainWindow(app);
}

void StartUp(App& app) {
  RegisterEditorClasses();
  JoinGuiThread();
  app.settings_file = PrepareSettingsFile();
  // The option dialogs of the editing control store their choices there too.
  SettingsFile = app.settings_file;
  // No error ends the editor before the user was asked about each modified document.
  runtime::set_before_error_end([] { OfferModifiedDocumentsBeforeEnd(TheApp()); });
  ReadStartSettings(app);
  BuildMainWindow(app);
  CheckNavigationMode(app);
  const runtime::MenuCheck backup{static_cast<UINT>(Id(Command::BackupOnLoad)),
                                  app.options.backup_on_load ? TRUE : FALSE};
  runtime::check_menu_items(app.ui.menu_bar, {&backup, 1});
  const std::string project = "Projekt: " + app.project_name;
  const runtime::StatusText text{2, project.c_str()};
  runtime::set_status_texts(app.ui.status_bar, {&text, 1});
  BuildUserMenu(app);
  LoadRecentFiles(app);
  bool use_open_list = false;
  const std::string file = CommandLineFile(use_open_list);
  OpenStartDocuments(app, file, use_open_list);
  ShowMainWindow(app);
  ShowEditor(app);
  UpdateCommandState(app);
  RefreshNavigationOf(app);
}

// The choice in the navigation panel: the first line from the top with the entry's text.
void Navigate(App& app, HWND view) {
  std::string text;
  if (view == app.ui.navigation.list) {
    const int row = runtime::get_list_selection(view);
    if (row >= 0) text = runtime::get_list_string(view, row).str();
  } else {
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageA(view, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // A group node has no parent and stands for no line.
    if (item && SendMessageA(view, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item))) {
      char buffer[1024] = {};
      TVITEMA entry{};
      entry.mask = TVIF_TEXT;
      entry.hItem = item;
      entry.pszText = buffer;
      entry.cchTextMax = sizeof(buffer);
      SendMessageA(view, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
      text = buffer;
    }
  }
  if (text.empty()) return;
  xscitorv& editor = app.CurrentEditor();
  editor.Send(SCI_SETCURRENTPOS, 0);
  editor.Send(SCI_SETANCHOR, 0);
  editor.Find(text.substr(0, 256), true, true, false);
}

void StoreGeometry(App& app) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(app.ui.window, &placement);
  const bool maximized = IsZoomed(app.ui.window) != 0;
  runtime::show_window_state(app.ui.window, SW_HIDE);
  const RECT& normal = placement.rcNormalPosition;
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  int x = normal.left, y = normal.top;
  int width = normal.right - normal.left, height = normal.bottom - normal.top;
  if (x < 0 || x > screen_width) x = screen_width / 20;
  if (y < 0 || y > screen_height) y = screen_height / 20;
  if (width < 540 || x + width > screen_width) width = screen_width * 9 / 10;
  if (height < 380 || y + height > screen_height) height = screen_height * 9 / 10;
  WriteSetting(app, kSettingsSection, "MAX", maximized ? "1" : "0");
  WriteSetting(app, kSettingsSection, "X", std::to_string(x));
  WriteSetting(app, kSettingsSection, "Y", std::to_string(y));
  WriteSetting(app, kSettingsSection, "DX", std::to_string(width));
  WriteSetting(app, kSettingsSection, "DY", std::to_string(height));
}

// False when a save the user asked for failed: the editor then goes on.
bool SaveSession(App& app) {
  if (!SaveModifiedDocuments(app, true, -1)) return false;
  StoreGeometry(app);
  std::string files;
  for (const Document& document : app.documents)
    if (!document.file_name.empty()) files += document.file_name + ";";
  WriteSetting(app, kSettingsSection, "Dateien", files);
  SaveRecentFiles(app);
  return true;
}

void OnePass(App& app) {
  ShowEditor(app);
  const runtime::EventState& state = runtime::wait_input();
  const int id = state.event.menu_item;
  const HWND clicked = reinterpret_cast<HWND>(state.event.clicked_control);
  UpdateCommandState(app);
  int tab = static_cast<int>(SendMessageA(app.ui.tabs, TCM_GETCURSEL, 0, 0));
  if (id == Id(Command::NextTab)) {
    tab = tab + 1 >= static_cast<int>(app.documents.size()) ? 0 : tab + 1;
    SendMessageA(app.ui.tabs, TCM_SETCURSEL, tab, 0);
  }
  if (tab >= 0 && tab != app.current) {
    SelectDocument(app, tab);
    UpdateCommandState(app);
    RefreshNavigationOf(app);
  } else if (id == Id(Command::CloseWindow)) {
    app.end_requested = true;
  } else if (clicked && (clicked == app.ui.navigation.list || clicked == app.ui.navigation.tree)) {
    Navigate(app, clicked);
  } else if (id != 0) {
    RunCommand(app, id);
  }
}

void RunEditor() {
  App& app = TheApp();
  StartUp(app);
  for (;;) {
    if (app.end_requested) {
      app.end_requested = false;
      if (SaveSession(app)) break;
    }
    OnePass(app);
  }
  for (Document& document : app.documents) document.editor->Free();
  runtime::end_program(0);
}

}  // namespace
}  // namespace quendra::editor

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return quendra::runtime::run_runtime(instance, quendra::editor::RunEditor);
}

// The editor's state: the open documents with their tabs, the main window's furniture, the options
// read at start-up and the settings file they came from. One object, made by the start-up and used by
// every command on the program thread; the GUI thread reads only the window handles.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "editor/control/navigation_views.h"
#include "editor/control/xscitorv.h"

namespace quendra::editor {

class letztedateien;

// At most this many documents are open at once.
inline constexpr int kMaxDocuments = 100;

struct Document {
  std::unique_ptr<xscitorv> editor;
  std::string file_name;  // full path; empty for an unnamed document
};

enum class NavigationMode : int { None = 0, List = 1, Tree = 2 };

struct EditorOptions {
  std::string interpreter;    // the interpreter's command, in double quotes
  std::string script_runner;  // the script runner's command, in double quotes
  std::string script_folder;  // its folder, with a trailing backslash
  std::string include_path;   // handed to programs as QND_PATH
  bool backup_on_load = false;
  NavigationMode navigation = NavigationMode::Tree;
};

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool maximized = false;
};

struct MainWindow {
  HWND window = nullptr;
  HWND toolbar = nullptr;
  HWND status_bar = nullptr;
  HWND tabs = nullptr;
  NavigationViews navigation;
  HMENU menu_bar = nullptr;
};

struct App {
  MainWindow ui;
  EditorOptions options;
  WindowGeometry geometry;
  std::string settings_file;
  std::string open_file_list;  // the key Dateien as read
  std::string project_name;
  std::unique_ptr<letztedateien> recent_files;
  // Tab i shows documents[i]; there is always at least one document.
  std::vector<Document> documents;
  int current = 0;
  bool end_requested = false;
  // The control that the layout on the GUI thread places; the program thread sets it.
  std::atomic<HWND> shown_control{nullptr};
  std::atomic<int> navigation_mode{static_cast<int>(NavigationMode::Tree)};

  Document& Current() { return documents[current]; }
  xscitorv& CurrentEditor() { return *documents[current].editor; }
};

App& TheApp();

}  // namespace quendra::editor

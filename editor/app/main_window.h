// The main window and its furniture, made and placed on the GUI thread, which owns every window. Its
// procedure turns menu items, accelerators, toolbar buttons, the close box and tab changes into events
// of the run time's channel; the program thread's event loop takes them one at a time.
#pragma once

#include <windows.h>

#include <functional>

#include "editor/app/app.h"

namespace quendra::editor {

// Runs the task on the GUI thread and returns when it is done.
void OnGuiThread(const std::function<void()>& task);

// Makes the main window outside the screen, with its menus, accelerators, toolbar, status bar, tab
// control and navigation views. GUI thread.
void BuildMainWindow(App& app);

// Places every piece for the window's size and the navigation mode, the shown control included.
// Either thread.
void LayoutMainWindow(App& app);

// The place of a document's control inside the tab control's client area.
RECT EditorPlace(HWND tabs);

// Ticks the menu item of the navigation mode and clears the other two.
void CheckNavigationMode(App& app);

}  // namespace quendra::editor

// The main window and its furniture, made and placed by the run time's requests on the GUI thread, which
// owns every window. Its procedure turns menu items, accelerators, toolbar buttons, the close box and tab
// changes into events of the run time's channel; the program thread's event loop takes them one at a time.
#pragma once

#include <windows.h>

#include "editor/app/app.h"

namespace quendra::editor {

// Makes the main window outside the screen, with its menus, accelerators, toolbar, status bar, tab
// control and navigation views, each window by the run time's requests. Program thread.
void BuildMainWindow(App& app);

// Places every piece for the window's size and the navigation mode, the shown control included.
// Either thread.
void LayoutMainWindow(App& app);

// The place of a document's control inside the tab control's client area.
RECT EditorPlace(HWND tabs);

// Ticks the menu item of the navigation mode and clears the other two.
void CheckNavigationMode(App& app);

}  // namespace quendra::editor

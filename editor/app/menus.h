// The menu bar, the accelerators and the toolbar: tables of ids, texts and keys. Built on the program
// thread, the toolbar by the run time's request; the tooltips are asked for on the GUI thread.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace quendra::editor {

HMENU BuildMenuBar();
void InstallAccelerators();
// The strip "TOOLBAR" of 72 pictures of 16 x 16, for the toolbar and the menus.
HIMAGELIST LoadToolbarPictures(HINSTANCE instance);
HWND BuildToolbar(HWND parent, HINSTANCE instance, HIMAGELIST images);
// The tooltip of a toolbar button, by its command id; "" for none.
const char* ToolbarTooltip(int id);

}  // namespace quendra::editor

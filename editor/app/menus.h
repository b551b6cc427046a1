// The menu bar, the accelerators and the toolbar: tables of ids, texts and keys. GUI thread.
#pragma once

#include <windows.h>

#include "editor/app/app.h"

namespace quendra::editor {

HMENU BuildMenuBar(App& app);
void InstallAccelerators();
HWND BuildToolbar(HWND parent, HINSTANCE instance);
// The tooltip of a toolbar button, by its command id; "" for none.
const char* ToolbarTooltip(int id);

}  // namespace quendra::editor

// The Enter key: a line break with the indentation of the line above. It is carried out on the GUI
// thread as the key's accelerator arrives, so that it keeps its place among the typed characters.
#pragma once

#include <windows.h>

namespace quendra::editor {

void BreakLine(HWND control);

}  // namespace quendra::editor

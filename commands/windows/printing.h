// Print jobs: STARTPRINT points both drawing DCs at the printer, on a logical page of 640 by 960 units
// times PRINTRES; NEXTPAGE and ENDPRINT go on and end. The two hard copies print the window's picture or
// any window as jobs of their own and leave the drawing state alone.
#pragma once

#include <windows.h>

#include <string>

#include "commands/windows/drawing.h"

namespace quendra {

// `dialog`: the printer from the print dialog, else the default printer. A cancelled dialog is no error
// and opens no job (`cancelled` is set then).
ErrorCode StartPrintJob(const std::string& name, bool dialog, void (*pump)(), bool* cancelled = nullptr);
ErrorCode NextPrintPage(void (*pump)());
ErrorCode EndPrintJob();
// SCREENCOPY and WINCOPY: 235 without a printer, 242 without the window's DC, 236 for a failed copy.
ErrorCode PrintScreenRegion(int x1, int y1, int x2, int y2, void (*pump)());
ErrorCode PrintWindowCopy(HWND window, void (*pump)());

}  // namespace quendra

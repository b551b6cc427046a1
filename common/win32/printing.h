// The printer as both programs use it: the default printer's DC, the print dialog's, and the mapping of
// a fixed logical page onto the printable area. Nothing here keeps state.
#pragma once

#include <windows.h>

namespace quendra {

// A printer DC and its resolution relative to 300 dpi.
struct PrinterDC {
  HDC dc = nullptr;
  double scale_x = 1.0, scale_y = 1.0;
};

// The default printer: WIN.INI's "device" entry (printer, driver, port), else the printer the system
// names as its default. No DC when there is none.
PrinterDC DefaultPrinterDC();
// The printer chosen in the print dialog; no DC when the dialog was cancelled.
PrinterDC ChoosePrinterDC(HWND owner);
// Maps the logical page (`window_x` by `window_y` units) onto 7.33 by 11 inches of the page. Between
// the two extents `between` runs (the interpreter pumps its messages there).
void MapPrinterPage(const PrinterDC& printer, int window_x, int window_y, void (*between)() = nullptr);

}  // namespace quendra

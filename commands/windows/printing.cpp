#include "commands/windows/printing.h"

#include <windows.h>

#include "common/resources/resource_ids.h"
#include "common/win32/handles.h"
#include "common/win32/printing.h"

namespace quendra {
namespace {

constexpr int kPageWidth = 640, kPageHeight = 960;
constexpr char kDefaultName[] = "DruckSeite";

PrinterDC CurrentPrinter() {
  const DrawingState& drawing = Drawing();
  return {drawing.printer_dc, drawing.printer_scale_x, drawing.printer_scale_y};
}

void MapPage(void (*pump)()) {
  const int scale = Drawing().print_scale;
  MapPrinterPage(CurrentPrinter(), kPageWidth * scale, kPageHeight * scale, pump);
}

bool StartDocument(HDC dc, const char* name) {
  DOCINFOA info = {};
  info.cbSize = sizeof info;
  info.lpszDocName = name;
  return StartDocA(dc, &info) > 0;
}

// The cursor of the hard copies, set back when they are done.
class PrinterCursor {
 public:
  PrinterCursor() : previous_(SetCursor(LoadCursorA(TheWindow().instance, resources::kPrinterCursor))) {}
  ~PrinterCursor() { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

}  // namespace

ErrorCode StartPrintJob(const std::string& name, bool dialog, void (*pump)(), bool* cancelled) {
  DrawingState& drawing = Drawing();
  if (cancelled) *cancelled = false;
  // A second job would lose the first.
  if (drawing.printing) return ErrorCode::ForbiddenWhilePrinting;
  const PrinterDC printer = dialog ? ChoosePrinterDC(nullptr) : DefaultPrinterDC();
  if (!printer.dc) {
    if (!dialog) return ErrorCode::PrintingImpossible;
    if (cancelled) *cancelled = true;
    return ErrorCode::None;
  }
  const std::string document = name.empty() ? kDefaultName : name.substr(0, 32);
  if (!StartDocument(printer.dc, document.c_str())) {
    DeleteDC(printer.dc);
    return ErrorCode::PrintingImpossible;
  }
  drawing.printer_dc = printer.dc;
  drawing.printer_scale_x = printer.scale_x;
  drawing.printer_scale_y = printer.scale_y;
  StartPage(printer.dc);
  MapPage(pump);
  PointDrawingAt(printer.dc);
  drawing.printing = true;
  return ErrorCode::None;
}

ErrorCode NextPrintPage(void (*pump)()) {
  DrawingState& drawing = Drawing();
  if (!drawing.printer_dc) return ErrorCode::StartPrintMissing;
  EndPage(drawing.printer_dc);
  StartPage(drawing.printer_dc);
  MapPage(pump);
  // A new page has the DC's own objects again: only the font is the program's once more.
  if (HFONT font = TheWindow().current_font) {
    if (HGDIOBJ displaced = SelectObject(drawing.printer_dc, font)) drawing.saved_font = displaced;
  }
  return ErrorCode::None;
}

ErrorCode EndPrintJob() {
  DrawingState& drawing = Drawing();
  if (!drawing.printer_dc) return ErrorCode::StartPrintMissing;
  // The program's objects go back to the window's DCs before the printer DC is deleted.
  WindowState& window = TheWindow();
  const HGDIOBJ saved[] = {drawing.saved_pen, drawing.saved_brush, drawing.saved_font};
  for (HGDIOBJ object : saved) {
    if (object) SelectObject(drawing.printer_dc, object);
  }
  EndPage(drawing.printer_dc);
  EndDoc(drawing.printer_dc);
  DeleteDC(drawing.printer_dc);
  drawing.printer_dc = nullptr;
  RestoreDrawingDCs();
  drawing.printing = false;
  const HGDIOBJ current[] = {drawing.pen, drawing.brush, window.current_font};
  for (HGDIOBJ object : current) {
    if (object) OnBothDCs([&](HDC dc) { SelectObject(dc, object); });
  }
  return ErrorCode::None;
}

ErrorCode PrintScreenRegion(int x1, int y1, int x2, int y2, void (*pump)()) {
  WindowState& window = TheWindow();
  const int width = window.last_size[0], height = window.last_size[1], page_height = width * 3 / 2;
  PrinterDC printer = DefaultPrinterDC();
  if (!printer.dc) return ErrorCode::PrintingImpossible;
  OwnedDC printer_dc(printer.dc);
  if (x2 - x1 > width - 1) x2 = x1 + width - 1;
  if (y2 - y1 > height - 1) y2 = y1 + height - 1;
  if (y2 - y1 > page_height - 1) y2 = y1 + page_height - 1;
  PrinterCursor cursor;
  if (!StartDocument(printer.dc, "ScreenCopy")) return ErrorCode::PrintingImpossible;
  StartPage(printer.dc);
  MapPrinterPage(printer, width, page_height, pump);
  ErrorCode message = ErrorCode::None;
  OwnedDC copy(CreateCompatibleDC(window.draw_dc));
  OwnedBitmap bitmap(CreateCompatibleBitmap(window.draw_dc, width, height));
  {
    ScopedSelect select(copy.get(), bitmap.get());
    BitBlt(copy.get(), 0, 0, width, height, window.draw_dc, 0, 0, SRCCOPY);
    if (!BitBlt(printer.dc, x1, y1, x2 - x1, y2 - y1, copy.get(), x1, y1, SRCCOPY)) {
      message = ErrorCode::HardCopyFailed;
    }
  }
  EndPage(printer.dc);
  EndDoc(printer.dc);
  return message;
}

ErrorCode PrintWindowCopy(HWND window, void (*pump)()) {
  HDC window_dc = GetWindowDC(window);
  if (!window_dc) return ErrorCode::BadWindowHandle;
  struct Release {
    HWND window;
    HDC dc;
    ~Release() { ReleaseDC(window, dc); }
  } release{window, window_dc};
  PrinterDC printer = DefaultPrinterDC();
  if (!printer.dc) return ErrorCode::PrintingImpossible;
  OwnedDC printer_dc(printer.dc);
  RECT rect = {};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top, across = width * 3 / 2;
  const SIZE extent = across < height ? SIZE{height * 2 / 3, height} : SIZE{width, across};
  PrinterCursor cursor;
  if (!StartDocument(printer.dc, "WindowCopy")) return ErrorCode::PrintingImpossible;
  StartPage(printer.dc);
  MapPrinterPage(printer, extent.cx, extent.cy, pump);
  ErrorCode message = ErrorCode::None;
  HDC desktop = GetDC(GetDesktopWindow());
  OwnedDC copy(CreateCompatibleDC(desktop));
  OwnedBitmap bitmap(CreateCompatibleBitmap(desktop, width, height));
  ReleaseDC(GetDesktopWindow(), desktop);
  {
    ScopedSelect select(copy.get(), bitmap.get());
    if (!BitBlt(copy.get(), 0, 0, width, height, window_dc, 0, 0, SRCCOPY))
      message = ErrorCode::HardCopyFailed;
    if (!BitBlt(printer.dc, 0, 0, width, height, copy.get(), 0, 0, SRCCOPY))
      message = ErrorCode::HardCopyFailed;
  }
  EndPage(printer.dc);
  EndDoc(printer.dc);
  return message;
}

}  // namespace quendra

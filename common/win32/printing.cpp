#include "common/win32/printing.h"

#include <windows.h>

#include <cmath>
#include <string>

#include "common/win32/late_bound.h"

namespace quendra {
namespace {

PrinterDC WithScale(HDC dc) {
  PrinterDC printer;
  printer.dc = dc;
  if (dc) {
    printer.scale_x = GetDeviceCaps(dc, LOGPIXELSX) / 300.0;
    printer.scale_y = GetDeviceCaps(dc, LOGPIXELSY) / 300.0;
  }
  return printer;
}

}  // namespace

PrinterDC DefaultPrinterDC() {
  char device[128] = {};
  GetProfileStringA("windows", "device", "", device, sizeof device);
  const std::string entry = device;
  const size_t first = entry.find(','),
               second = first == std::string::npos ? first : entry.find(',', first + 1);
  if (second != std::string::npos) {
    const std::string name = entry.substr(0, first), driver = entry.substr(first + 1, second - first - 1);
    const std::string port = entry.substr(second + 1);
    return WithScale(CreateDCA(driver.c_str(), name.c_str(), port.c_str(), nullptr));
  }
  // Without such an entry the system's default printer serves.
  char name[256] = {};
  DWORD size = sizeof name;
  if (!DefaultPrinterName(name, &size)) return {};
  return WithScale(CreateDCA("WINSPOOL", name, nullptr, nullptr));
}

PrinterDC ChoosePrinterDC(HWND owner) {
  PRINTDLGA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_PRINTSETUP | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nFromPage = 1;
  dialog.nToPage = 100;
  dialog.nMinPage = 1;
  dialog.nMaxPage = 100;
  dialog.nCopies = 1;
  if (!PrintDialog(&dialog)) return {};
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  return WithScale(dialog.hDC);
}

void MapPrinterPage(const PrinterDC& printer, int window_x, int window_y, void (*between)()) {
  SetMapMode(printer.dc, MM_ANISOTROPIC);
  SetWindowExtEx(printer.dc, window_x, window_y, nullptr);
  if (between) between();
  SetViewportExtEx(printer.dc, static_cast<int>(std::lround(2200 * printer.scale_x)),
                   static_cast<int>(std::lround(3300 * printer.scale_y)), nullptr);
}

}  // namespace quendra

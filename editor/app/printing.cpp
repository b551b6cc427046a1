#include "editor/app/printing.h"

#include <windows.h>

#include <commdlg.h>

#include <cstdio>
#include <string>

#include "common/text/ansi_literal.h"
#include "editor/control/globals.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 960;
constexpr int kTop = 20;

// The printer's device context from the print dialog; null when cancelled or when none can be had.
HDC AskForPrinter(App& app, bool& failed) {
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = app.ui.window;
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
  failed = false;
  if (PrintDlgA(&dialog)) return dialog.hDC;
  failed = CommDlgExtendedError() != 0;
  return nullptr;
}

void ReportPrintFailure() {
  runtime::message_box("Drucken ist nicht möglich!"_ansi, "Fehler", MB_OK | MB_ICONEXCLAMATION);
}

std::string NumberedLine(int number, std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  char prefix[32] = {};
  std::snprintf(prefix, sizeof(prefix), "%6d: ", number);
  return prefix + text;
}

}  // namespace

void PrintDocument(App& app, int index) {
  bool failed = false;
  const HDC printer = AskForPrinter(app, failed);
  if (!printer) {
    if (failed) ReportPrintFailure();
    return;
  }
  const std::string& file = app.documents[index].file_name;
  const std::string job = file.empty() ? std::string("DruckSeite") : file.substr(0, 31);
  DOCINFOA info{};
  info.cbSize = sizeof(info);
  info.lpszDocName = job.c_str();
  if (StartDocA(printer, &info) <= 0) {
    DeleteDC(printer);
    ReportPrintFailure();
    return;
  }
  // A size outside 1 to 950 would put every line on one spot: it prints as 10.
  const int size = EditorFontSize >= 1 && EditorFontSize <= 950 ? EditorFontSize : 10;
  const HFONT font = CreateFontA(size, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH,
                                 EditorFontName.empty() ? "Courier New" : EditorFontName.c_str());
  auto begin_page = [&] {
    StartPage(printer);
    SetMapMode(printer, MM_ANISOTROPIC);
    SetWindowExtEx(printer, kPageWidth, kPageHeight, nullptr);
    SetViewportExtEx(printer, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES), nullptr);
    SelectObject(printer, font);
  };
  xscitorv& editor = *app.documents[index].editor;
  const int count = editor.GetLineCount();
  begin_page();
  int y = kTop;
  for (int line = 0; line < count; ++line) {
    const std::string text = NumberedLine(line + 1, editor.GetLine(line).str());
    TextOutA(printer, 0, y, text.c_str(), static_cast<int>(text.size()));
    y += size;
    // No empty page after the last line.
    if (y > 970 - size && line + 1 < count) {
      EndPage(printer);
      begin_page();
      y = kTop;
    }
  }
  EndPage(printer);
  EndDoc(printer);
  DeleteDC(printer);
  DeleteObject(font);
}

}  // namespace quendra::editor

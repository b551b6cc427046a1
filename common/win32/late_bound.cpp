#include "common/win32/late_bound.h"

#include <winspool.h>

#include <cstring>
#include <string>

namespace quendra {
namespace {

// The function `name` of the system DLL `dll`, which stays loaded for the rest of the process as an
// imported one would; null when either is missing. The DLL is loaded from the system folder by its full
// path, so that no file of the program's folder can stand in for it.
template <typename Function>
Function Bound(const char* dll, const char* name) {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::string path = std::string(folder) + "\\" + dll;
  const HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) return nullptr;
  // Through void (*)(), which any function pointer may be cast to and from.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A start name that does not fit a path together with the folder the dialog starts in.
void CutStartName(OPENFILENAMEA* dialog) {
  if (dialog->lpstrFile == nullptr || dialog->nMaxFile == 0) return;
  const char* name = dialog->lpstrFile;
  const bool relative = !(name[0] == '\\' || name[0] == '/' || (name[0] != '\0' && name[1] == ':'));
  size_t folder = 0;
  if (relative) {
    char current[MAX_PATH] = {};
    const char* start = dialog->lpstrInitialDir;
    if (start == nullptr || start[0] == '\0') {
      GetCurrentDirectoryA(MAX_PATH, current);
      start = current;
    }
    folder = std::strlen(start) + 1;
  }
  const size_t longest = folder + 1 < MAX_PATH ? MAX_PATH - 1 - folder : 0;
  if (longest < dialog->nMaxFile && std::strlen(name) > longest) dialog->lpstrFile[longest] = '\0';
}

}  // namespace

BOOL OpenFileNameDialog(OPENFILENAMEA* dialog) {
  static const auto function = Bound<decltype(&GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
  CutStartName(dialog);
  return function ? function(dialog) : FALSE;
}

BOOL SaveFileNameDialog(OPENFILENAMEA* dialog) {
  static const auto function = Bound<decltype(&GetSaveFileNameA)>("comdlg32.dll", "GetSaveFileNameA");
  CutStartName(dialog);
  return function ? function(dialog) : FALSE;
}

BOOL ColorDialog(CHOOSECOLORA* dialog) {
  static const auto function = Bound<decltype(&ChooseColorA)>("comdlg32.dll", "ChooseColorA");
  return function ? function(dialog) : FALSE;
}

BOOL PrintDialog(PRINTDLGA* dialog) {
  static const auto function = Bound<decltype(&PrintDlgA)>("comdlg32.dll", "PrintDlgA");
  return function ? function(dialog) : FALSE;
}

BOOL DefaultPrinterName(char* name, DWORD* size) {
  static const auto function = Bound<decltype(&GetDefaultPrinterA)>("winspool.drv", "GetDefaultPrinterA");
  return function ? function(name, size) : FALSE;
}

}  // namespace quendra

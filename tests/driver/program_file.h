// A Quendra program in a scratch file, in code page 1252 as users' editors write it, started in the
// real interpreter.
#pragma once

#include <windows.h>

#include <fstream>
#include <string>

#include "tests/driver/driver.h"

namespace quendra::driver {

class ProgramFile {
 public:
  explicit ProgramFile(const std::string& text) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    static int count = 0;
    path_ = std::string(folder) + "quendra_program_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++count) + ".tvl";
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~ProgramFile() { DeleteFileA(path_.c_str()); }
  ProgramFile(const ProgramFile&) = delete;
  ProgramFile& operator=(const ProgramFile&) = delete;

  // `more` goes on the command line after the program file, as it stands.
  Process Start(std::wstring_view more = {}) const {
    std::wstring arguments = L"\"" + std::wstring(path_.begin(), path_.end()) + L"\"";
    if (!more.empty()) arguments += L" " + std::wstring(more);
    return Process(ProgramBeside(L"QuendraFree.exe"), arguments);
  }
  // The exit code of a program that needs no input.
  DWORD Run() const { return Start().WaitForExit(); }

 private:
  std::string path_;
};

// A visible dialog of the process with this caption, or any caption when it is null. The driver's own
// waits take every dialog for a message box, and one that appears while they look would fail them.
inline HWND WaitForDialog(const Process& process, const wchar_t* caption = nullptr) {
  const DWORD start = GetTickCount();
  for (;;) {
    for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", caption); window;
         window = FindWindowExW(nullptr, window, L"#32770", caption)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == process.id() && IsWindowVisible(window)) return window;
    }
    if (GetTickCount() - start > static_cast<DWORD>(kPatience.count())) {
      throw DriverError("no dialog \"" + Utf8(caption ? caption : L"") + "\" appeared");
    }
    Sleep(20);
  }
}

// Waits until a dialog has closed; the next one may already be open.
inline void AwaitClosed(HWND dialog) {
  const DWORD start = GetTickCount();
  while (IsWindow(dialog)) {
    if (GetTickCount() - start > static_cast<DWORD>(kPatience.count()))
      throw DriverError("a dialog stayed open");
    Sleep(20);
  }
}

}  // namespace quendra::driver

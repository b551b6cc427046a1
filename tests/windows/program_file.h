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
    path_ = std::string(folder) + "quendra_windows_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++count) + ".tvl";
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~ProgramFile() { DeleteFileA(path_.c_str()); }
  ProgramFile(const ProgramFile&) = delete;
  ProgramFile& operator=(const ProgramFile&) = delete;

  Process Start() const {
    return Process(ProgramBeside(L"QuendraFree.exe"),
                   L"\"" + std::wstring(path_.begin(), path_.end()) + L"\"");
  }
  // The exit code of a program that needs no input.
  DWORD Run() const { return Start().WaitForExit(); }

 private:
  std::string path_;
};

}  // namespace quendra::driver

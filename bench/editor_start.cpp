// Times the editor's start with a document of N lines (0: an empty document), the navigation tree on,
// from the start of the process until the document and its tree are complete; then measures the
// processor time that the idle editor takes over a few seconds, and closes it.
//
//   editor_start.exe LINES     prints "LINES SECONDS PROCESSOR-SECONDS IDLE-PERCENT"
//
// Runs in the current folder, which must be empty: the editor keeps its settings there.
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/driver/driver.h"

namespace quendra::driver {
namespace {

constexpr wchar_t kTitle[] = L" Quended für Quendra 11.2 Free";
constexpr int kBlockLines = 10;  // one procedure of ten lines
constexpr int kGroups = 4;       // the tree's group nodes
constexpr UINT kGetLineCount = 2154;
constexpr DWORD kIdleMilliseconds = 5000;

// A program of procedures, one every ten lines, so that the tree has an entry per block.
void WriteProgram(const std::wstring& name, int lines) {
  std::ofstream file(name.c_str(), std::ios::binary);
  for (int block = 0; block < lines / kBlockLines; ++block) {
    file << "Proc Work" << block << "\r\n  Parameters x&\r\n  Declare y&\r\n  y& = x& * 2\r\n"
         << "  If y& > 10\r\n    Print \"gross\"\r\n  EndIf\r\n  Return y&\r\nEndProc\r\n' -\r\n";
  }
}

HWND ChildOf(HWND parent, const wchar_t* window_class) {
  return FindWindowExW(parent, nullptr, window_class, nullptr);
}

double Seconds(const FILETIME& time) {
  ULARGE_INTEGER value{{time.dwLowDateTime, time.dwHighDateTime}};
  return static_cast<double>(value.QuadPart) / 1e7;
}

double ProcessorSeconds(HANDLE process) {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(process, &created, &ended, &kernel, &user);
  return Seconds(kernel) + Seconds(user);
}

int Run(int lines) {
  const std::wstring name = L"bench.qndr";
  if (lines > 0) WriteProgram(name, lines);
  const auto start = std::chrono::steady_clock::now();
  const Process editor(ProgramBeside(L"QuendedFree.exe"), lines > 0 ? name : L"");
  const HWND main = editor.WaitForWindow(kTitle, std::chrono::minutes(20));
  const HWND tree = ChildOf(main, WC_TREEVIEWW);
  const HWND tabs = ChildOf(main, WC_TABCONTROLW);
  const LRESULT entries = kGroups + lines / kBlockLines;
  editor.WaitUntil(
      [&] {
        const HWND control = ChildOf(tabs, L"Scintilla");
        return control && SendMessageW(control, kGetLineCount, 0, 0) >= lines &&
               SendMessageW(tree, TVM_GETCOUNT, 0, 0) == entries;
      },
      "the document and its tree", std::chrono::minutes(20));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, editor.id());
  const double before = ProcessorSeconds(process);
  if (before <= 0) throw DriverError("the editor's processor time cannot be read");
  Sleep(kIdleMilliseconds);  // the measurement itself: what the editor does while nobody touches it
  const double idle = (ProcessorSeconds(process) - before) / (kIdleMilliseconds / 1000.0) * 100.0;
  CloseHandle(process);
  RequestClose(main);
  editor.WaitForExit();
  std::printf("%d %.3f %.3f %.2f\n", lines, seconds, before, idle);
  return 0;
}

}  // namespace
}  // namespace quendra::driver

int main(int argc, char** argv) {
  try {
    return quendra::driver::Run(argc > 1 ? std::atoi(argv[1]) : 0);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "editor_start: %s\n", failure.what());
    return 1;
  }
}

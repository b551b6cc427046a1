// Runs generated hostile programs in the real interpreter, QuendraFree.exe beside this program, one after
// the other, and counts what no program may do: a crash, an exit code other than 0, 1, 2 and the
// program's own END codes, or running past the time limit without a loop, a recursion or a wait. Message
// boxes and dialogs are answered as a user would: OK, and Cancel when a box stays.
//
//   run_wine --seed FIRST --count N --findings DIR [--seconds S] [--minutes M]
//                                       generates and runs N programs (or as many as M minutes take)
//   run_wine --replay FILE_OR_FOLDER...                             runs kept programs; fails on a finding
//
// The programs are generated from every family the interpreter registers (a few that start other
// programs or call arbitrary machine code are left out, program_generator.cpp), and run in the current
// folder, which should be one of their own.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "interpreter/families.h"
#include "tests/driver/driver.h"
#include "tests/fuzz/generated/program_generator.h"

namespace {

using quendra::fuzz::GeneratedProgram;
using quendra::fuzz::Outcome;

// Answers whatever box or dialog the program shows: OK first, Cancel when the same box is still there.
void Answer(const quendra::driver::Process& process, std::map<HWND, int>& seen) {
  const auto box = process.FindMessageBox();
  if (!box) return;
  const int times = seen[box->handle]++;
  const int id = times % 3 == 0 && GetDlgItem(box->handle, IDOK) ? IDOK : times % 3 == 1 ? IDCANCEL : 0;
  if (id != 0) {
    PostMessageW(box->handle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box->handle, id)));
  } else {
    PostMessageW(box->handle, WM_CLOSE, 0, 0);
  }
}

Outcome Judge(const GeneratedProgram& program, const std::filesystem::path& file, DWORD seconds) {
  {
    std::ofstream out(file, std::ios::binary);
    out << program.text;
  }
  const std::wstring quoted = L"\"" + file.wstring() + L"\"";
  quendra::driver::Process process(quendra::driver::ProgramBeside(L"QuendraFree.exe"), quoted);
  const HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.id());
  if (!handle) return {true, "cannot watch the interpreter"};
  const DWORD started = GetTickCount();
  std::map<HWND, int> seen;
  Outcome outcome;
  for (;;) {
    if (WaitForSingleObject(handle, 100) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(handle, &code);
      char text[32];
      std::snprintf(text, sizeof text, "exit %lu (0x%lX)", static_cast<unsigned long>(code),
                    static_cast<unsigned long>(code));
      outcome = {!quendra::fuzz::AllowedExitCode(program, code), text};
      break;
    }
    if (GetTickCount() - started > seconds * 1000) {
      outcome = program.may_hang ? Outcome{false, "ran on (it may)"} : Outcome{true, "hang"};
      break;  // the Process ends it
    }
    try {
      Answer(process, seen);
    } catch (const quendra::driver::DriverError&) {
    }
  }
  CloseHandle(handle);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path file = std::filesystem::absolute("generated.tvl");
  return quendra::fuzz::RunGenerated(argc, argv, quendra::InterpreterFamilies(), "wine", 30, 120, true,
                                     [&file](const GeneratedProgram& program, unsigned seconds) {
                                       try {
                                         return Judge(program, file, seconds);
                                       } catch (const quendra::driver::DriverError& error) {
                                         return Outcome{true, error.what()};
                                       }
                                     });
}

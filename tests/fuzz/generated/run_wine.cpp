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

struct Outcome {
  bool finding = false;
  std::string what;
};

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

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A kept program says in its first line what may end it: "' exit: 7 9" and "' may hang".
GeneratedProgram Kept(const std::filesystem::path& path) {
  GeneratedProgram program;
  program.text = ReadFile(path);
  const std::string first = program.text.substr(0, program.text.find('\n'));
  if (first.find("may hang") != std::string::npos) program.may_hang = true;
  const size_t exit = first.find("exit:");
  if (exit != std::string::npos) {
    const char* at = first.c_str() + exit + 5;
    for (;;) {
      char* end = nullptr;
      const long long code = std::strtoll(at, &end, 10);
      if (end == at) break;
      program.end_codes.insert(static_cast<uint32_t>(code));
      at = end;
    }
  }
  return program;
}

int Replay(int argc, char** argv) {
  int findings = 0, count = 0;
  for (int i = 2; i < argc; ++i) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
        if (entry.path().extension() == ".tvl") files.push_back(entry.path());
      }
    } else {
      files.emplace_back(argv[i]);
    }
    for (const auto& file : files) {
      const Outcome outcome = Judge(Kept(file), std::filesystem::absolute("replayed.tvl"), 120);
      ++count;
      findings += outcome.finding ? 1 : 0;
      std::printf("%s: %s%s\n", file.string().c_str(), outcome.what.c_str(),
                  outcome.finding ? "  FINDING" : "");
    }
  }
  std::printf("%d programs, %d findings\n", count, findings);
  return findings == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--replay") return Replay(argc, argv);
  unsigned long long seed = 1, count = 100;
  DWORD seconds = 30;
  double minutes = 0;  // 0: no time limit
  std::filesystem::path findings = "findings";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--seed") seed = std::stoull(argv[i + 1]);
    if (option == "--count") count = std::stoull(argv[i + 1]);
    if (option == "--seconds") seconds = static_cast<DWORD>(std::stoul(argv[i + 1]));
    if (option == "--findings") findings = argv[i + 1];
    if (option == "--minutes") minutes = std::stod(argv[i + 1]);
  }
  std::filesystem::create_directories(findings);
  const std::filesystem::path file = std::filesystem::absolute("generated.tvl");
  unsigned long long found = 0, ran = 0;
  const ULONGLONG started = GetTickCount64();
  for (unsigned long long i = 0; i < count; ++i, ++ran) {
    if (minutes > 0 && static_cast<double>(GetTickCount64() - started) > minutes * 60000) break;
    const GeneratedProgram program = quendra::fuzz::GenerateProgram(quendra::InterpreterFamilies(), seed + i);
    Outcome outcome;
    try {
      outcome = Judge(program, file, seconds);
    } catch (const quendra::driver::DriverError& error) {
      outcome = {true, error.what()};
    }
    std::printf("seed %llu: %s%s\n", seed + i, outcome.what.c_str(), outcome.finding ? "  FINDING" : "");
    std::fflush(stdout);
    if (!outcome.finding) continue;
    ++found;
    std::ofstream(findings / ("wine-" + std::to_string(seed + i) + ".tvl"), std::ios::binary)
        << "' seed " << seed + i << ": " << outcome.what << "\r\n"
        << program.text;
  }
  std::printf("wine: %llu programs from seed %llu, %llu findings\n", ran, seed, found);
  return 0;
}

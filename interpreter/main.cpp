// QuendraFree.exe: runs the Quendra program named on the command line in its main window, and ends with
// the program's exit code.
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "commands/windows/dialogs.h"
#include "commands/windows/main_window.h"
#include "common/text/ansi_literal.h"
#include "common/text/error_texts.h"
#include "engine/core/stack.h"
#include "engine/program.h"
#include "interpreter/exports.h"
#include "interpreter/families.h"
#include "interpreter/win32_host.h"

namespace quendra {
namespace {

constexpr int kExitStartCancelled = 2;

// Without a point anywhere in the name the language's own extension is meant.
std::string WithExtension(std::string name) {
  if (name.find('.') == std::string::npos) name += ".TORVEL";
  return name;
}

bool Readable(const std::string& name) { return static_cast<bool>(std::ifstream(name, std::ios::binary)); }

std::string AskForProgram() {
  std::string file = "Quendra-Source (*.tvl, *.qndr, *.torvel)|*.TVL;*.QNDR;*.TORVEL|All (*.*)|*.*";
  if (!ShowOpenDialog(nullptr, file, "QUENDRA-" + std::string(ErrorText(ErrorCode::LoadingFile)))) return {};
  file.erase(file.find_last_not_of(" \t") + 1);
  file.erase(0, file.find_first_not_of(" \t"));
  return file;
}

std::string IncludePathFromEnvironment() {
  char value[32768] = {};
  const DWORD length = GetEnvironmentVariableA("QND_PATH", value, sizeof value);
  return length < sizeof value ? std::string(value, length) : std::string();
}

// The main window's default place: 640 x 480, centred on the display.
void PrepareWindow(WindowState& window) {
  window.instance = GetModuleHandleA(nullptr);
  window.style = static_cast<DWORD>(15) << 16;
  window.console.SetSize(79, 32);
  int left = 0, top = 0;
  if (HDC display = CreateICA("Display", nullptr, nullptr, nullptr)) {
    left = static_cast<int>(std::nearbyint(GetDeviceCaps(display, HORZRES) / 2.0 - 640 / 2.0));
    top = static_cast<int>(std::nearbyint(GetDeviceCaps(display, VERTRES) / 2.0 - 480 / 2.0));
    DeleteDC(display);
  }
  window.prepared = {left, top, 640, 480};
  window.last_size = {640, 480};
  window.title = "Quendra 11 Free";
}

[[noreturn]] void StartInterpreter(int argc, char** argv) {
  WindowState& window = TheWindow();
  PrepareWindow(window);
  std::string main_file = argc > 1 ? WithExtension(argv[1]) : std::string();
  if (main_file.empty() || !Readable(main_file)) {
    main_file = AskForProgram();
    if (main_file.empty()) {
      MessageBoxA(nullptr, std::string(ErrorText(ErrorCode::UsageOld)).c_str(), "Q U E N D R A",
                  MB_ICONERROR);
      ExitProcess(kExitStartCancelled);
    }
  }
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) arguments.push_back(main_file);

  Win32Files files(IncludePathFromEnvironment());
  Win32Reports reports;
  Win32Clock clock;
  Win32Memory memory;
  Host host;
  host.files = &files;
  host.console = &window.console;
  host.reports = &reports;
  host.clock = &clock;
  host.memory = &memory;
  host.pump = &WindowsPump();
  // Programs nest deeply (ten thousand function calls): they run on a thread with a large stack, which
  // then owns the main window and its messages.
  int code = 0;
  RunOnLargeStack([&](size_t stack) {
    Program program(InterpreterFamilies(), host);
    program.SetStackBudget(stack);
    window.program = &program;
    SetDebuggedProgram(&program);
    code = program.Load(main_file, arguments) ? program.Run() : program.exit_code();
    SetDebuggedProgram(nullptr);
    window.program = nullptr;
    DestroyMainWindow(window);
  });
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace
}  // namespace quendra

int main(int argc, char** argv) { quendra::StartInterpreter(argc, argv); }

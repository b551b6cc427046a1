// With the real main window: a DDE conversation with a server in another process (DDELINK finds it,
// DDEEXECUTE hands it a command and waits for its acknowledgement, DDETERMINATE ends the conversation),
// and the ticks of the user timer.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "commands/library/library_families.h"
#include "commands/windows/main_window.h"
#include "commands/windows/windows_family.h"
#include "engine/program.h"
#include "engine/registry/registry.h"
#include "tests/engine/support/test_host.h"

namespace quendra {
namespace {

// The main window, made on demand and pumped, as the interpreter does it.
class WindowPump final : public EventPump {
 public:
  void Pump() override { PumpMessages(TheWindow()); }
  void EnsureMainWindow() override { quendra::EnsureMainWindow(TheWindow()); }
};

// Runs `source` with the main window's families and the library's desktop family; gives the console.
std::string RunWithWindow(const std::string& source) {
  Registry families;
  families.Add(kMainWindowFamily);
  families.Add(kEventsFamily);
  families.Add(kDesktopFamily);
  testing::MemoryFiles files;
  files.files["main.tvl"] = source;
  testing::Transcript console;
  testing::CollectedReports reports;
  WindowPump pump;
  Host host;
  host.files = &files;
  host.console = &console;
  host.reports = &reports;
  host.pump = &pump;
  {
    Program program(families, host);
    TheWindow().program = &program;
    TheWindow().instance = GetModuleHandleA(nullptr);
    EXPECT_TRUE(program.Load("main.tvl", {"main.tvl"}));
    EXPECT_EQ(program.Run(), 0);
    DestroyMainWindow(TheWindow());
    TheWindow().program = nullptr;
    TheWindow().window = TheWindow().timer_window = nullptr;
    TheWindow().created = false;
  }
  EXPECT_EQ(reports.boxes, std::vector<std::string>{});
  return console.text;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(Dde, LinkExecuteAndTerminate) {
  const std::filesystem::path output =
      std::filesystem::temp_directory_path() / ("dde_" + std::to_string(std::random_device()()) + ".txt");
  std::string command_line = "library_dde_server.exe " + output.string();
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION server = {};
  ASSERT_TRUE(CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &server));
  WaitForInputIdle(server.hProcess, 10000);
  while (!FindWindowA("QuendraTestDdeServer", nullptr)) Sleep(10);

  const std::string console = RunWithWindow(
      "DdeLink \"QuendraTest\", \"System\"\n"
      "Print %DDEWIN <> 0\n"
      "DdeExecute \"[Befehl 1]\"\n"
      "DdeExecute \"[Befehl 2]\"\n"
      "DdeTerminate\n"
      "Print %DDEWIN\n");
  EXPECT_EQ(WaitForSingleObject(server.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(server.hThread);
  CloseHandle(server.hProcess);
  EXPECT_EQ(console, "1\n0\n");
  EXPECT_EQ(ReadFile(output), "[Befehl 1]\n[Befehl 2]\nterminated\n");
  std::filesystem::remove(output);
}

TEST(UserTimer, TicksSetTheTimerFlag) {
  const std::string output = RunWithWindow(
      "Declare n&, t%\n"
      "SetTimer 20\n"
      "Repeat\n"
      "  Inc n&\n"
      "  t% = %WMTIMER\n"
      "Until (t% <> 0) Or (n& > 50000000)\n"
      "KillTimer\n"
      "Print t%\n");
  EXPECT_EQ(output, "1\n");
}

}  // namespace
}  // namespace quendra

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/win32/pictures.h"
#include "tests/driver/driver.h"

namespace quendra::driver {
namespace {

std::string Printout() {
  const auto bytes = ReadWholeFile("C:\\out.ps");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The program's dialog once its title tells the checks' result.
HWND ProgramWindow(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) WINAPI -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        const std::wstring title = WindowText(window);
        if (owner != search.process || !IsWindowVisible(window) || title.rfind(L"Laufzeit ", 0) != 0)
          return TRUE;
        search.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND VisiblePopupMenu() {
  const HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// Everything is made and checked by the program itself; its title tells the result, and the real
// input comes from here: a click on a button, a choice in a pop-up menu, an accelerator.
TEST(RuntimeProgram, MakesEveryKindWaitsForInputAndEndsWithItsCode) {
  DeleteFileA("C:\\out.ps");
  Process program(ProgramBeside(L"editor_runtime_program.exe"));
  HWND dialog = nullptr;
  program.WaitUntil([&] { return (dialog = ProgramWindow(program.id())) != nullptr; }, "the checks");
  ASSERT_EQ(WindowText(dialog), L"Laufzeit bereit");

  HWND choose = FindWindowExW(dialog, nullptr, L"Button", L"Auswahl");
  ASSERT_TRUE(choose);
  Click(choose, {20, 10});
  HWND menu = nullptr;
  program.WaitUntil([&] { return (menu = VisiblePopupMenu()) != nullptr; }, "the pop-up menu");
  Click(menu, {20, 8});
  program.WaitForWindow(L"Wahl 201");

  PressChord(dialog, {VK_CONTROL, 'E'});
  EXPECT_EQ(program.WaitForExit(), 42u);

  const std::string printed = Printout();
  EXPECT_NE(printed.find("%%Pages: 2"), std::string::npos);
  EXPECT_NE(printed.find("%%Title: Laufzeit-Testdruck mit einem vi"), std::string::npos);  // 32 characters
  EXPECT_EQ(printed.find("viel zu"), std::string::npos);
}

}  // namespace
}  // namespace quendra::driver

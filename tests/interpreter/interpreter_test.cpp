// Drives the real QuendraFree.exe: a program prints, reads a line typed into its window and fails, with
// the error box, the error log and the exit code that users see; and the debugger exports answer by name
// and by ordinal.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/text/dates.h"
#include "tests/driver/driver.h"
#include "tests/driver/program_file.h"

namespace quendra::driver {
namespace {

std::string ErrorLog(const char* key) {
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  char value[512] = {};
  GetPrivateProfileStringA("DEBUG", key, "", value, sizeof value,
                           (std::string(windows) + "\\TORVEL.LOG").c_str());
  return value;
}

TEST(Interpreter, PrintsReadsALineAndFailsInItsWindow) {
  const ProgramFile program(
      "Print \"Wie hei\xDF\x65n Sie?\"\r\n"
      "Declare name$\r\n"
      "Input name$\r\n"
      "Print \"Hallo \", name$\r\n"
      "Declare x%\r\n"
      "x% = 1 / 0\r\n"
      "Print \"not reached\"\r\n");
  Process interpreter = program.Start();
  const HWND window = interpreter.WaitForWindow(L"Quendra 11 Free");
  Type(window, L"Jürgen\n");
  const Box box = interpreter.WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Division durch 0!");
  EXPECT_NE(box.text.find(L"Zeile  6 in"), std::wstring::npos) << Utf8(box.text);
  EXPECT_NE(box.text.find(L"x% = 1 / 0"), std::wstring::npos) << Utf8(box.text);
  PressButton(box, IDOK);
  EXPECT_EQ(interpreter.WaitForExit(), 2u);
  EXPECT_EQ(ErrorLog("TYPE"), "ERROR");
  EXPECT_EQ(ErrorLog("ERRNO"), "201");
  EXPECT_EQ(ErrorLog("LINE"), "6");
}

TEST(Interpreter, EndsWithTheProgramsExitCode) {
  const ProgramFile program("Print 1\r\nEnd 7\r\n");
  Process interpreter = program.Start();
  EXPECT_EQ(interpreter.WaitForExit(), 7u);
}

// A quoted literal reaches a DEF function as the address of its text, in an expression body and in a
// DLL body alike.
TEST(Interpreter, DefFunctionsGetLiteralsByAddress) {
  const ProgramFile program(
      "Def Length(1) External(\"kernel32.dll\", \"lstrlenA\", %(1))\r\n"
      "Def Measure(1) !\"kernel32.dll\", \"lstrlenA\"\r\n"
      "End Length(\"abcd\") + Measure(\"xy\") * 10\r\n");
  Process interpreter = program.Start();
  EXPECT_EQ(interpreter.WaitForExit(), 24u);
}

// The program file is argument 1 and counts; the system splits the rest at blanks outside quotes. One
// beyond the count is error 208 and the empty text.
TEST(Interpreter, TheCommandLineCountsTheProgramFile) {
  const ProgramFile program(
      "Set(\"ErrorLevel\", -2)\r\n"
      "Declare past$\r\n"
      "past$ = Par$(%ParCount + 1)\r\n"
      "End %ParCount * 1000 + (Par$(3) = \"b c\") * 100 + (past$ = \"\") * 10 + (%ErrNumber = 208)\r\n");
  struct Case {
    const wchar_t* arguments;
    DWORD exit_code;
  };
  for (const Case& line : {Case{L"", 1011}, Case{L"a \"b c\" d", 4111}}) {
    SCOPED_TRACE(Utf8(line.arguments));
    EXPECT_EQ(program.Start(line.arguments).WaitForExit(), line.exit_code);
  }
}

std::string TodayLong() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const CalendarTime time{.year = now.wYear,
                          .month = now.wMonth,
                          .day = now.wDay,
                          .day_of_week = now.wDayOfWeek,
                          .hour = now.wHour,
                          .minute = now.wMinute};
  return DayAndDateText(time) + " - " + HoursMinutesText(time);
}

// SET "LOGFILE" heads the log with the long date and the time, as "Dienstag, der 29. Dezember 2026 - 17:50".
TEST(Interpreter, TheLogFileHeaderHasTheLongDate) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string log =
      std::string(folder) + "quendra_header_" + std::to_string(GetCurrentProcessId()) + ".log";
  DeleteFileA(log.c_str());
  std::string name = log;  // with slashes: a backslash in a text starts an escape
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  const ProgramFile program("Set(\"LogFile\", \"" + name + "\")\r\n");
  const std::string before = TodayLong();
  ASSERT_EQ(program.Run(), 0u);
  const std::string after = TodayLong();
  std::ifstream in(log, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  in.close();
  DeleteFileA(log.c_str());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], std::string(53, '-') + "\r");
  EXPECT_TRUE(lines[2] == before + "\r" || lines[2] == after + "\r") << lines[2];
}

TEST(Interpreter, AMissingIncludeEndsTheLoadWithExitCode1) {
  const ProgramFile program("$I nowhere.inc\r\nPrint 1\r\n");
  Process interpreter = program.Start();
  const Box box = interpreter.WaitForMessageBox();
  EXPECT_EQ(box.caption, L"INCLUDE-Datei nicht gefunden!");
  PressButton(box, IDOK);
  EXPECT_EQ(interpreter.WaitForExit(), 1u);
}

// The export table: a debugger finds each function by its name and by its ordinal. (An executable loaded
// as a module runs no start-up code, so its functions are not called here.)
TEST(Interpreter, DebuggerExportsAreFoundByNameAndByOrdinal) {
  const std::wstring path = ProgramBeside(L"QuendraFree.exe");
  const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(module, nullptr);
  struct Export {
    const char* name;
    int ordinal;
  };
  for (const Export entry :
       {Export{"DebugVarInfo", 1}, Export{"DebugFileName", 2}, Export{"DebugSetMode", 3},
        Export{"SDebugVarInfo", 4}, Export{"SDebugFileName", 5}, Export{"DebugLine", 6}}) {
    const FARPROC by_name = GetProcAddress(module, entry.name);
    EXPECT_NE(by_name, nullptr) << entry.name;
    EXPECT_EQ(by_name, GetProcAddress(module, MAKEINTRESOURCEA(entry.ordinal))) << entry.name;
  }
  FreeLibrary(module);
}

// A program asks its own interpreter, as a debugger would: the exports answer while debugging is on.
TEST(Interpreter, DebuggerExportsAnswerTheRunningProgram) {
  const ProgramFile program(
      "Declare line&, previous&, after&\r\n"
      "Set(\"DEBUGMODE\", 1)\r\n"
      "line& = Call(ImportFunc(%HINSTANCE, \"DebugLine\", \"\"))\r\n"
      "previous& = Call(ImportFunc(%HINSTANCE, \"DebugSetMode\", \"\"), 0)\r\n"
      "after& = Call(ImportFunc(%HINSTANCE, \"DebugLine\", \"\"))\r\n"
      "End line& * 100 + previous& * 10 + after&\r\n");
  Process interpreter = program.Start();
  // Line 3 of the store; the mode was 1; with the mode 0 the line is no longer told.
  EXPECT_EQ(interpreter.WaitForExit(), 310u);
}

}  // namespace
}  // namespace quendra::driver

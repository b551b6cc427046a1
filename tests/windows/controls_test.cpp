// Rich text, HTML windows, subclass procedures and the upkeep of controls, in the real interpreter.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/driver/driver.h"
#include "tests/driver/program_file.h"

namespace quendra::driver {
namespace {

std::string TempFile(const char* name) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

// The exit code of a program that shows dialogs of its own, which the driver would take for message boxes.
DWORD ExitCodeOf(const Process& process) {
  HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process.id());
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(handle, static_cast<DWORD>(kPatience.count())) == WAIT_OBJECT_0) {
    GetExitCodeProcess(handle, &code);
  }
  CloseHandle(handle);
  return code;
}

// Every kind of this folder makes its window or object; the exit code names the first that failed.
TEST(Create, EveryKindMakesAHandle) {
  const ProgramFile program(
      "Declare h&\r\n"
      "Window 400, 300\r\n"
      "h& = Create(\"Text\", %HWND, \"a\", 0, 0, 50, 20)\r\n"
      "If h& = 0\r\n  End 1\r\nEndIf\r\n"
      "h& = Create(\"TabCtrl\", %HWND, \"Seite\", 0, 0, 100, 50)\r\n"
      "If h& = 0\r\n  End 2\r\nEndIf\r\n"
      "h& = Create(\"Edit\", %HWND, \"a\", 0, 0, 50, 20)\r\n"
      "If h& = 0\r\n  End 3\r\nEndIf\r\n"
      "h& = Create(\"RichEdit\", %HWND, \"a\", 0, 0, 50, 20)\r\n"
      "If h& = 0\r\n  End 4\r\nEndIf\r\n"
      "h& = Create(\"MultiEdit\", %HWND, \"a\", 0, 0, 50, -40)\r\n"
      "If h& = 0\r\n  End 5\r\nEndIf\r\n"
      "h& = Create(\"Window\", %HWND, \"Fenster\", 0, 0, 100, 80)\r\n"
      "If h& = 0\r\n  End 6\r\nEndIf\r\n"
      "h& = Create(\"ChildWindow\", %HWND, \"Kind\", 0, 0, 100, 80)\r\n"
      "If h& = 0\r\n  End 7\r\nEndIf\r\n"
      "h& = Create(\"Dialog\", %HWND, \"Dialog\", 0, 0, 100, 80)\r\n"
      "If h& = 0\r\n  End 8\r\nEndIf\r\n"
      "h& = Create(\"VScroll\", %HWND, \"\", 0, 0, 20, 80)\r\n"
      "If h& = 0\r\n  End 9\r\nEndIf\r\n"
      "h& = Create(\"HScroll\", %HWND, \"\", 0, 0, 80, 20)\r\n"
      "If h& = 0\r\n  End 10\r\nEndIf\r\n"
      "h& = Create(\"ChoiceBox\", %HWND, 0, 0, 0, 80, 80)\r\n"
      "If h& = 0\r\n  End 11\r\nEndIf\r\n"
      "h& = Create(\"SortedListBox\", %HWND, \"\", 0, 0, 80, 80)\r\n"
      "If h& = 0\r\n  End 12\r\nEndIf\r\n"
      "h& = Create(\"ListBox\", %HWND, 1, 0, 0, 80, 80)\r\n"
      "If h& = 0\r\n  End 13\r\nEndIf\r\n"
      "h& = Create(\"Icon\", %HWND, \"TORVEL\", 0, 0)\r\n"
      "If h& = 0\r\n  End 14\r\nEndIf\r\n"
      "h& = Create(\"GroupBox\", %HWND, \"G\", 0, 0, 80, 80)\r\n"
      "If h& = 0\r\n  End 15\r\nEndIf\r\n"
      "h& = Create(\"Button\", %HWND, \"B\", 0, 0, 80, 20)\r\n"
      "If h& = 0\r\n  End 16\r\nEndIf\r\n"
      "h& = Create(\"DefButton\", %HWND, \"B\", 0, 0, 80, 20)\r\n"
      "If h& = 0\r\n  End 17\r\nEndIf\r\n"
      "h& = Create(\"CheckBox\", %HWND, \"B\", 0, 0, 80, 20)\r\n"
      "If h& = 0\r\n  End 18\r\nEndIf\r\n"
      "h& = Create(\"RadioButton\", %HWND, \"B\", 0, 0, 80, 20)\r\n"
      "If h& = 0\r\n  End 19\r\nEndIf\r\n"
      "h& = Create(\"Font\", \"Arial\", 16, 0, 1, 0, 0)\r\n"
      "If h& = 0\r\n  End 20\r\nEndIf\r\n"
      "h& = Create(\"StatusWindow\", %HWND, \"Status\")\r\n"
      "If h& = 0\r\n  End 21\r\nEndIf\r\n"
      "h& = Create(\"SpinEdit\", %HWND, \"5;0;10\", 0, 0, 60, 20)\r\n"
      "If h& = 0\r\n  End 22\r\nEndIf\r\n"
      "h& = Create(\"DateEdit\", %HWND, \"24.12.2009\", 0, 0, 100, 20)\r\n"
      "If h& = 0\r\n  End 23\r\nEndIf\r\n"
      "h& = Create(\"TimeEdit\", %HWND, \"12:00:00\", 0, 0, 100, 20)\r\n"
      "If h& = 0\r\n  End 24\r\nEndIf\r\n"
      "h& = Create(\"ToolTip\", %HWND, %HWND, \"Tipp\")\r\n"
      "If h& = 0\r\n  End 25\r\nEndIf\r\n"
      "h& = Create(\"Toolbar\", %HWND, 0, 3, 1, 100, 0)\r\n"
      "If h& = 0\r\n  End 26\r\nEndIf\r\n"
      "h& = Create(\"GridBox\", %HWND, \"A;0;50\", 0, 0, 0, 100, 80)\r\n"
      "If h& = 0\r\n  End 27\r\nEndIf\r\n"
      "h& = Create(\"List\", 0)\r\n"
      "If h& = 0\r\n  End 28\r\nEndIf\r\n"
      "h& = Create(\"Grid\", \"A;0;50\", 0)\r\n"
      "If h& = 0\r\n  End 29\r\nEndIf\r\n"
      "h& = Create(\"TreeView\", %HWND, 0, 0, 0, 100, 80)\r\n"
      "If h& = 0\r\n  End 30\r\nEndIf\r\n"
      "h& = Create(\"ImageList\", 16, 16)\r\n"
      "If h& = 0\r\n  End 31\r\nEndIf\r\n"
      "h& = Create(\"HtmlWin\", %HWND, \"about:blank\", 0, 0, 0, 100, 80)\r\n"
      "If h& = 0\r\n  End 32\r\nEndIf\r\n"
      "End 0\r\n");
  const Process interpreter = program.Start();
  EXPECT_EQ(ExitCodeOf(interpreter), 0u);
}

// The older spelling with the kind in the name is that kind's CREATE; the exit code names the first
// that failed.
TEST(Create, TheKindInTheFunctionsNameIsThatKindsCreate) {
  const ProgramFile program(
      "Declare h&\r\n"
      "Window 400, 300\r\n"
      "h& = CreateButton(%HWND, \"B\", 0, 0, 80, 20)\r\n"
      "Case ClassOf(h&) <> \"Button\" : End 1\r\n"
      "h& = @createEdit(%HWND, \"a\", 0, 30, 50, 20)\r\n"
      "Case ClassOf(h&) <> \"Edit\" : End 2\r\n"
      "h& = CreateListBox(%HWND, 1, 0, 60, 80, 80)\r\n"
      "Case ClassOf(h&) <> \"ListBox\" : End 3\r\n"
      "h& = CreateFont(\"Arial\", 16, 0, 1, 0, 0)\r\n"
      "Case h& = 0 : End 4\r\n"
      "End 0\r\n");
  const Process interpreter = program.Start();
  EXPECT_EQ(ExitCodeOf(interpreter), 0u);
}

// Cases where the straightforward Win32 call does the wrong thing; each failed check sets one bit of
// the exit code.
TEST(Lists, EdgesOfSelectingCopyingAndReading) {
  const ProgramFile program(
      "Declare wrong%, timer%, l&, c&, t&, b&, n%\r\n"
      "WaitInput 100\r\n"  // no main window yet: the wait still ends, as if its timer had fired
      "timer% = %WmTimer\r\n"
      "If timer% <> 1\r\n  wrong% = wrong% + 1\r\nEndIf\r\n"
      "Window 300, 200\r\n"
      "l& = Create(\"ListBox\", %HWND, 2, 0, 0, 100, 100)\r\n"
      "n% = AddString(l&, \"eins\")\r\n"
      "n% = AddString(l&, \"zwei\")\r\n"
      "If SelectString(l&, -1, \"drei\") <> -1\r\n  wrong% = wrong% + 2\r\nEndIf\r\n"
      "If GetSelCount(l&) <> 0\r\n  wrong% = wrong% + 4\r\nEndIf\r\n"
      "If GetString$(l&, 5) <> \"\"\r\n  wrong% = wrong% + 8\r\nEndIf\r\n"
      "AddString \"a\"\r\n"
      "AddString \"b\"\r\n"
      "AddString \"c\"\r\n"
      "c& = Create(\"ChoiceBox\", %HWND, 0, 0, 0, 100, 100)\r\n"
      "If MoveListToChoice(c&) <> 3\r\n  wrong% = wrong% + 16\r\nEndIf\r\n"
      "t& = Create(\"Text\", %HWND, \"ohne Nummer\", 0, 120, 100, 20)\r\n"
      "WaitInput 1\r\n"
      "If Clicked(t&)\r\n  wrong% = wrong% + 32\r\nEndIf\r\n"
      "b& = Create(\"Toolbar\", %HWND, 0, -3, 1, 100, 0)\r\n"
      "If SendMessage(b&, $418, 0, 0) <> 0\r\n  wrong% = wrong% + 64\r\nEndIf\r\n"
      "End wrong%\r\n");
  EXPECT_EQ(program.Run(), 0u);
}

TEST(Toolbar, AClickedButtonReportsItsIdAsMenuItem) {
  const ProgramFile program(
      "Declare tb&, r%\r\n"
      "Window 300, 200\r\n"
      "tb& = Create(\"Toolbar\", %HWND, 0, 0, 1, 100, 0)\r\n"
      "r% = Toolbar(\"AddButton\", tb&, 1, 7, \"Kopieren\")\r\n"
      "WindowTitle \"Werkzeug\"\r\n"
      "Repeat\r\n"
      "  WaitInput\r\n"
      "Until %MenuItem = 7\r\n"
      "End r% * 10 + 7\r\n");
  Process interpreter = program.Start();
  const HWND window = interpreter.WaitForWindow(L"Werkzeug");
  HWND toolbar = nullptr;
  interpreter.WaitUntil(
      [&] { return (toolbar = FindWindowExW(window, nullptr, L"ToolbarWindow32", nullptr)) != nullptr; },
      "the toolbar");
  // The first button starts at the toolbar's left edge (its rectangle cannot be asked across processes).
  RECT bar = {};
  GetClientRect(toolbar, &bar);
  POINT centre = {12, bar.bottom / 2};
  MapWindowPoints(toolbar, window, &centre, 1);
  Click(window, centre);
  EXPECT_EQ(interpreter.WaitForExit(), 17u);
}

TEST(Menus, APopupMenuAtAPointReturnsTheChosenItemAndGivesTheBarBack) {
  const ProgramFile program(
      "Declare chosen%, bar&\r\n"
      "Popup \"&Datei\"\r\n"
      "AppendMenu 100, \"&Neu\"\r\n"
      "bar& = &HMenu\r\n"
      "CreateMenu\r\n"
      "AppendMenu 300, \"Eins\"\r\n"
      "AppendMenu 301, \"Zw\xF6lf\", 0\r\n"  // owner-drawn
      "WindowTitle \"Kontext\"\r\n"
      "chosen% = TrackMenu(20, 20)\r\n"
      "If &HMenu <> bar&\r\n  End 1\r\nEndIf\r\n"
      "End chosen%\r\n");
  Process interpreter = program.Start();
  const HWND window = interpreter.WaitForWindow(L"Kontext");
  interpreter.WaitUntil(
      [&] {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
      },
      "the popup menu");
  PressChord(window, {VK_DOWN});
  PressChord(window, {VK_DOWN});
  PressChord(window, {VK_RETURN});
  EXPECT_EQ(interpreter.WaitForExit(), 301u);
}

// A backslash starts an escape in a literal of the language.
std::string Literal(const std::string& path) {
  std::string doubled;
  for (char c : path) doubled += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return doubled;
}

TEST(RichText, SavedTextComesBackInASecondControlAndFailuresAreCodes) {
  const std::string file = TempFile("quendra_rich.rtf");
  const std::string rtf = Literal(file);
  const ProgramFile program(
      "Window 400, 300\r\n"
      "Declare a&, b&, saved%, loaded%, missing%, nowindow%\r\n"
      "a& = Create(\"RichEdit\", %HWND, \"Gr\xFC\xDF"
      "e {fett}\", 10, 10, 300, 100)\r\n"
      "b& = Create(\"RichEdit\", %HWND, \"\", 10, 120, 300, -100)\r\n"
      "saved% = RTF(\"SaveRtf\", a&, \"" +
      rtf +
      "\")\r\n"
      "loaded% = RTF(\"LOADRTF\", b&, \"" +
      rtf +
      "\")\r\n"
      "missing% = RTF(\"LoadText\", b&, \"" +
      Literal(TempFile("quendra_fehlt.txt")) +
      "\")\r\n"
      "Set(\"ErrorLevel\", -2)\r\n"
      "nowindow% = RTF(\"SaveText\", 0, \"" +
      rtf +
      "\")\r\n"
      "If GetText$(b&) = \"Gr\xFC\xDF"
      "e {fett}\"\r\n"
      "  End saved% * 1000000 + loaded% * 10000 + missing% * 100 + nowindow%\r\n"
      "EndIf\r\n"
      "End 1\r\n");
  EXPECT_EQ(program.Run(), 0u * 1000000 + 0u * 10000 + 2u * 100 + 87u)
      << "0 for both streams, 2 for a missing file, 87 without a window (error 307 goes on)";
  DeleteFileA(file.c_str());
}

TEST(RichText, AnEmptyControlSavesAndAFileThatIsNoRtfFails) {
  const std::string empty = TempFile("quendra_leer.txt");
  const std::string plain = TempFile("quendra_text.txt");
  std::ofstream(plain, std::ios::binary) << "nur Text\r\n";
  const ProgramFile program(
      "Window 400, 300\r\n"
      "Declare r&, saved%, loaded%\r\n"
      "r& = Create(\"RichEdit\", %HWND, \"\", 10, 10, 300, 100)\r\n"
      "saved% = RTF(\"SaveText\", r&, \"" +
      Literal(empty) +
      "\")\r\n"
      "loaded% = RTF(\"LoadRtf\", r&, \"" +
      Literal(plain) +
      "\")\r\n"
      "End saved% * 100 + loaded%\r\n");
  EXPECT_EQ(program.Run(), 13u) << "0 for the empty save, 13 (invalid data) for the failed load";
  DeleteFileA(empty.c_str());
  DeleteFileA(plain.c_str());
}

TEST(HtmlWindow, HostsABrowserThatNavigatesAndSubcommandsWithoutOneFail) {
  const ProgramFile program(
      "Window 400, 300\r\n"
      "Declare h&, t&, navigated%, empty%, back%, busy%, object&, browser&, unknown%\r\n"
      "h& = Create(\"HtmlWin\", %HWND, \"about:blank\", 2, 0, 0, 300, 200)\r\n"
      "navigated% = HtmlWin(\"NAVIGATE\", h&, \"about:blank\")\r\n"
      "browser& = HtmlWin(\"QueryInterface\", h&)\r\n"
      "Set(\"ErrorLevel\", -2)\r\n"
      "empty% = HtmlWin(\"Navigate\", h&, \"\")\r\n"
      "t& = Create(\"Text\", %HWND, \"kein Browser\", 0, 250, 100, 20)\r\n"
      "back% = HtmlWin(\"GoBack\", t&)\r\n"
      "busy% = HtmlWin(\"GetBusy\", t&)\r\n"
      "object& = HtmlWin(\"QueryInterface\", t&)\r\n"
      "unknown% = HtmlWin(\"Fliegen\", h&)\r\n"
      "If h& = 0\r\n  End 1\r\nEndIf\r\n"
      "If browser& = 0\r\n  End 2\r\nEndIf\r\n"
      "If navigated% <> 0\r\n  End 3\r\nEndIf\r\n"
      "End (empty% + 2) * 1000 + (back% + 2) * 100 + (busy% + 2) * 10 + object& + unknown%\r\n");
  EXPECT_EQ(program.Run(), 1000u + 100u + 20u)
      << "an empty address and a window without a browser give -1, GETBUSY and QUERYINTERFACE 0";
}

TEST(Subclass, TheProcedureAnswersMessagesWhileTheProgramWaits) {
  const ProgramFile program(
      "Window 300, 200\r\n"
      "Declare e&\r\n"
      "e& = Create(\"Edit\", %HWND, \"alt\", 10, 10, 100, 24)\r\n"
      "Subclass e&, 1\r\n"
      "WindowTitle \"Unterklasse\"\r\n"
      "WaitEnd\r\n"
      "SubclassProc\r\n"
      "  If SubclassMessage(e&, 1025)\r\n"
      "    Set(\"WinProc\", 0)\r\n"
      "    Return &SWParam + &SLParam\r\n"
      "  ElseIf SubclassMessage(-1, 1026)\r\n"
      "    End %SMessage - 1000\r\n"
      "  EndIf\r\n"
      "  Return 0\r\n"
      "EndProc\r\n");
  Process interpreter = program.Start();
  const HWND window = interpreter.WaitForWindow(L"Unterklasse");
  HWND edit = nullptr;
  interpreter.WaitUntil([&] { return (edit = FindWindowExW(window, nullptr, L"Edit", nullptr)) != nullptr; },
                        "the edit control");
  EXPECT_EQ(SendMessageW(edit, WM_USER + 1, 30, 12), 42) << "answered by the procedure";
  EXPECT_EQ(WindowText(edit), L"alt") << "other messages reach the edit control's own procedure";
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"neu"));
  EXPECT_EQ(WindowText(edit), L"neu");
  PostMessageW(edit, WM_USER + 2, 0, 0);
  EXPECT_EQ(interpreter.WaitForExit(), 26u) << "END inside the procedure ends the waiting program";
}

TEST(Subclass, ProgEndInsideTheProcedureEndsTheWait) {
  const ProgramFile program(
      "Window 300, 200\r\n"
      "Declare e&\r\n"
      "e& = Create(\"Edit\", %HWND, \"\", 10, 10, 100, 24)\r\n"
      "Subclass e&, 1\r\n"
      "WindowTitle \"Ende\"\r\n"
      "WaitEnd\r\n"
      "End 5\r\n"  // not reached: the program ends where it stands
      "SubclassProc\r\n"
      "  If SubclassMessage(e&, 1030)\r\n"
      "    ProgEnd\r\n"
      "  EndIf\r\n"
      "  Return 0\r\n"
      "EndProc\r\n");
  Process interpreter = program.Start();
  const HWND window = interpreter.WaitForWindow(L"Ende");
  HWND edit = nullptr;
  interpreter.WaitUntil([&] { return (edit = FindWindowExW(window, nullptr, L"Edit", nullptr)) != nullptr; },
                        "the edit control");
  PostMessageW(edit, WM_USER + 6, 0, 0);
  EXPECT_EQ(interpreter.WaitForExit(), 0u);
}

TEST(Subclass, SubclassMessageOutsideTheProcedureIsAnError) {
  const ProgramFile program(
      "Declare r%\r\n"
      "Set(\"ErrorLevel\", -2)\r\n"
      "r% = SubclassMessage(0, 1)\r\n"
      "End %ErrNumber + r%\r\n");
  EXPECT_EQ(program.Run(), 154u);
}

TEST(Keys, AKeyStringIsTypedIntoAnotherProgramsWindow) {
  const ProgramFile receiver(
      "Declare e&\r\n"
      "Window 300, 100\r\n"
      "e& = Create(\"Edit\", %HWND, \"\", 10, 10, 200, 24)\r\n"
      "SetFocus(e&)\r\n"
      "WindowTitle \"Empf\xE4nger\"\r\n"
      "Repeat\r\n"
      "  WaitInput 100\r\n"  // the keys may all have come before the wait, which forgets them
      "Until GetText$(e&) = \"hallo Welt\"\r\n"
      "End 7\r\n");
  const ProgramFile sender(
      "Declare h&, typed%, dead%\r\n"
      "h& = FindWindow(\"empf\")\r\n"
      "dead% = SendKey(h& + 4, 65) + SendString(h& + 4, \"x\")\r\n"
      "typed% = SendString(h&, \"hallo +weltx{BS}\")\r\n"
      "End typed% * 10 + dead%\r\n");
  Process receiving = receiver.Start();
  receiving.WaitForWindow(L"Empf\u00e4nger");
  EXPECT_EQ(sender.Run(), 10u) << "sent to the window; nothing for a handle that is no window";
  EXPECT_EQ(receiving.WaitForExit(), 7u) << "the receiver saw \"hallo Welt\" in its edit field";
}

// GDI and USER objects of a process, as the system counts them, and its committed memory, which grows
// with leaked windows also where the system keeps no object counts.
struct Objects {
  DWORD gdi, user;
  size_t memory;
};

Objects CountObjects(DWORD process_id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process_id);
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(process, &counters, sizeof counters);
  const Objects objects = {GetGuiResources(process, GR_GDIOBJECTS), GetGuiResources(process, GR_USEROBJECTS),
                           counters.PagefileUsage};
  CloseHandle(process);
  return objects;
}

double ProcessorSeconds(DWORD process_id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process_id);
  FILETIME created, ended, kernel, user;
  GetProcessTimes(process, &created, &ended, &kernel, &user);
  CloseHandle(process);
  const auto seconds = [](FILETIME time) {
    return static_cast<double>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

// Also measures what a waiting program costs; speed is reported, not asserted.
TEST(Upkeep, TenThousandControlsComeAndGoWithoutLeaking) {
  const ProgramFile program(
      "Window 300, 200\r\n"
      "Declare b&, i%\r\n"
      "i% = 0\r\n"
      "Repeat\r\n"
      "  b& = Create(\"Button\", %HWND, \"Kn\xF6pfchen\", 10, 10, 80, 24)\r\n"
      "  DestroyWindow(b&)\r\n"
      "  i% = i% + 1\r\n"
      "Until i% = 100\r\n"
      "WindowTitle \"Runde 1\"\r\n"
      "WaitInput\r\n"
      "i% = 0\r\n"
      "Repeat\r\n"
      "  b& = Create(\"Button\", %HWND, \"Kn\xF6pfchen\", 10, 10, 80, 24)\r\n"
      "  DestroyWindow(b&)\r\n"
      "  i% = i% + 1\r\n"
      "Until i% = 10000\r\n"
      "WindowTitle \"Runde 2\"\r\n"
      "WaitInput\r\n"
      "End 3\r\n");
  Process interpreter = program.Start();
  HWND window = interpreter.WaitForWindow(L"Runde 1");
  const Objects before = CountObjects(interpreter.id());
  PressChord(window, {VK_SPACE});
  window = interpreter.WaitForWindow(L"Runde 2", std::chrono::minutes(10));
  const Objects after = CountObjects(interpreter.id());
  EXPECT_LE(after.gdi, before.gdi + 2) << "GDI objects before " << before.gdi;
  EXPECT_LE(after.user, before.user + 2) << "USER objects before " << before.user;
  EXPECT_LT(after.memory, before.memory + 1024 * 1024) << "bytes before " << before.memory;

  const double start = ProcessorSeconds(interpreter.id());
  const DWORD started = GetTickCount();
  Sleep(3000);  // a measurement over a span, not a wait for a condition
  const double busy = (ProcessorSeconds(interpreter.id()) - start) / ((GetTickCount() - started) / 1000.0);
  std::printf("waiting: %.1f %% of one processor; GDI %lu -> %lu, USER %lu -> %lu, memory %zu -> %zu\n",
              busy * 100, before.gdi, after.gdi, before.user, after.user, before.memory, after.memory);
  PressChord(window, {VK_SPACE});
  EXPECT_EQ(interpreter.WaitForExit(), 3u);
}

}  // namespace
}  // namespace quendra::driver

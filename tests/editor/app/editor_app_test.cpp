// Drives the real editor. Each test starts it from a folder of its own, so that it finds fresh
// settings there (the editor keeps one settings file per start folder), and reads back what it wrote.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/editor/app/editor_fixture.h"

namespace quendra::driver {
namespace {

TEST_F(Editor, FirstStartShowsOneEmptyDocumentAndExitStoresTheSession) {
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  EXPECT_EQ(TextOf(ShownEditor(main)), "");
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_NE(FindWindowExW(main, nullptr, L"ToolbarWindow32", nullptr), nullptr);
  EXPECT_NE(FindWindowExW(main, nullptr, L"msctls_statusbar32", nullptr), nullptr);
  CloseAndExpectExit(editor, main);

  // The second start finds the settings that the first one stored for this folder.
  Process again = StartEditor();
  const HWND second = MainWindow(again);
  RECT place;
  GetWindowRect(second, &place);
  EXPECT_GE(place.right - place.left, 300);
  CloseAndExpectExit(again, second);
}

TEST_F(Editor, TypedUmlautsAreSavedAndTheFileReopensAtTheNextStart) {
  const std::wstring file = Path(L"grüße.qndr");
  WriteFile(file, "");
  {
    Process editor = StartEditorWith(file);
    const HWND main = MainWindow(editor);
    Type(main, L"PRINT \"Grüße aus Köln\"\nREM äöüß ÄÖÜ\n");
    WaitForText(editor, main, Ansi(L"PRINT \"Grüße aus Köln\"\r\nREM äöüß ÄÖÜ\r\n"));
    PressChord(main, {VK_CONTROL, 'S'});
    const std::string expected = Ansi(L"PRINT \"Grüße aus Köln\"\r\nREM äöüß ÄÖÜ\r\n");
    editor.WaitUntil([&] { return FileBytes(file) == expected; }, "the saved file");
    // Saved: the end asks nothing.
    CloseAndExpectExit(editor, main);
  }
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  EXPECT_EQ(TextOf(ShownEditor(main)), Ansi(L"PRINT \"Grüße aus Köln\"\r\nREM äöüß ÄÖÜ\r\n"));
  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, TheSaveQuestionAtTheEndKeepsTheTextUnlessTheUserGivesItUp) {
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  Type(main, L"Wichtig");
  WaitForText(editor, main, "Wichtig");

  // Yes, then the save-as dialog cancelled: the editor goes on with the text.
  RequestClose(main);
  Box question = editor.WaitForMessageBox();
  EXPECT_EQ(question.text, L"Die Datei wurde geändert. Soll sie gespeichert werden?");
  PressButton(question, IDYES);
  const Box dialog = editor.WaitForMessageBox();
  PressButton(dialog, IDCANCEL);
  editor.WaitUntil([&] { return IsWindowVisible(main) && ShownEditor(main); }, "the editor going on");
  EXPECT_EQ(TextOf(ShownEditor(main)), "Wichtig");

  // No gives the text up.
  RequestClose(main);
  question = editor.WaitForMessageBox();
  PressButton(question, IDNO);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

TEST_F(Editor, AFailedSaveKeepsTheDocumentModifiedAndTheEditorRunning) {
  // A read-only file, and one that another program holds open without sharing it.
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "read-only");
    const std::wstring file = Path(locked ? L"offen.qndr" : L"gesperrt.qndr");
    WriteFile(file, "alt\r\n");
    if (!locked) SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    Process editor = StartEditorWith(file);
    const HWND main = MainWindow(editor);
    Type(main, L"neu ");
    WaitForText(editor, main, "neu alt\r\n");
    OwnedHandle holder;
    if (locked) {
      holder.reset(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);
    }
    PressChord(main, {VK_CONTROL, 'S'});
    const Box failure = editor.WaitForMessageBox();
    PressButton(failure, IDOK);
    holder.reset();
    EXPECT_EQ(FileBytes(file), "alt\r\n");
    // Still modified: the end asks.
    RequestClose(main);
    const Box question = editor.WaitForMessageBox();
    EXPECT_EQ(question.text, L"Die Datei wurde geändert. Soll sie gespeichert werden?");
    PressButton(question, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// The program writes a file into its current folder, which tells where the interpreter ran.
constexpr char kProgram[] =
    "Assign #1, \"gelaufen.txt\"\r\n"
    "Rewrite #1\r\n"
    "Print #1, \"ja\"\r\n"
    "Close #1\r\n"
    "End\r\n";

TEST_F(Editor, F7RunsANamedDocumentInItsOwnFolder) {
  const std::wstring sub = Path(L"mit Blank und Ü");
  ASSERT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
  const std::wstring file = sub + L"\\lauf.qndr";
  WriteFile(file, "");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  Type(main, L"Assign #1, \"gelaufen.txt\"\nRewrite #1\nPrint #1, \"ja\"\nClose #1\nEnd\n");
  WaitForText(editor, main, kProgram);
  PressChord(main, {VK_F7});
  // F7 saved the document first, then ran it in the document's folder.
  editor.WaitUntil([&] { return Exists(sub + L"\\gelaufen.txt"); }, "the program's file",
                   std::chrono::seconds(60));
  EXPECT_EQ(FileBytes(file), kProgram);
  EXPECT_EQ(FileBytes(sub + L"\\gelaufen.txt").substr(0, 2), "ja");
  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, F7RunsAnUnnamedDocumentFromATemporaryFile) {
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  Type(main, L"Assign #1, \"gelaufen.txt\"\nRewrite #1\nPrint #1, \"ja\"\nClose #1\nEnd\n");
  WaitForText(editor, main, kProgram);
  PressChord(main, {VK_F7});
  editor.WaitUntil([&] { return Exists(Path(L"gelaufen.txt")); }, "the program's file",
                   std::chrono::seconds(60));
  EXPECT_EQ(FileBytes(Path(L"~~temp~~.tvl")), kProgram);
  // The copy is no save: the document is still modified and unnamed.
  RequestClose(main);
  const Box question = editor.WaitForMessageBox();
  PressButton(question, IDNO);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

TEST_F(Editor, AGarbledSettingsFileNeverKeepsTheEditorFromStarting) {
  {
    Process editor = StartEditor();
    CloseAndExpectExit(editor, MainWindow(editor));
  }
  // The file the first start wrote, then filled with nonsense.
  const std::wstring settings = SettingsFile();
  ASSERT_TRUE(Exists(settings));
  WriteFile(settings,
            "[QuendraFree\\QuendedFree]\r\nX=-99999\r\nY=abc\r\nDX=1e99\r\nDY=\r\nMAX=x\r\nTab=-5\r\n"
            "Dateien=;;;\r\nNavi=?\r\n[QuendraFree\\Schrift]\r\nSize=0\r\n\x01\x02\xff garbage\r\n");
  SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_READONLY);
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  RECT place;
  GetWindowRect(main, &place);
  EXPECT_GT(place.right - place.left, 300);
  CloseAndExpectExit(editor, main);
  SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_NORMAL);
}

void Command(HWND main, int id) { PostMessageW(main, WM_COMMAND, id, 0); }

int TabCount(HWND main) {
  return static_cast<int>(
      SendMessageW(FindWindowExW(main, nullptr, L"SysTabControl32", nullptr), TCM_GETITEMCOUNT, 0, 0));
}

TEST_F(Editor, ClosingATabAsksAndLeavesTheOtherDocumentsAsTheyWere) {
  const std::wstring file = Path(L"erste.qndr");
  WriteFile(file, "erste\r\n");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  Command(main, 201);  // a new document
  editor.WaitUntil([&] { return TabCount(main) == 2; }, "the second tab");
  editor.WaitUntil([&] { return FocusOf(main) == ShownEditor(main) && TextOf(ShownEditor(main)).empty(); },
                   "the new document");
  Type(main, L"zweite");
  WaitForText(editor, main, "zweite");

  // Yes with the save-as dialog cancelled keeps the tab and its text.
  PressChord(main, {VK_CONTROL, VK_F4});
  Box question = editor.WaitForMessageBox();
  PressButton(question, IDYES);
  PressButton(editor.WaitForMessageBox(), IDCANCEL);
  editor.WaitUntil([&] { return FocusOf(main) == ShownEditor(main); }, "the editor going on");
  EXPECT_EQ(TabCount(main), 2);
  EXPECT_EQ(TextOf(ShownEditor(main)), "zweite");

  // No closes it; the first document is shown again, unchanged.
  PressChord(main, {VK_CONTROL, VK_F4});
  question = editor.WaitForMessageBox();
  PressButton(question, IDNO);
  editor.WaitUntil([&] { return TabCount(main) == 1; }, "one tab");
  WaitForText(editor, main, "erste\r\n");
  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, ABackupCopyHoldsTheTextAsItStandsAndRestoringItCountsAsSaved) {
  const std::wstring file = Path(L"sicher.qndr");
  WriteFile(file, "gespeichert\r\n");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  Type(main, L"neu ");
  WaitForText(editor, main, "neu gespeichert\r\n");
  PressChord(main, {VK_CONTROL, VK_F2});
  // The copy is written beside its place first: only a name with the whole stamp counts.
  std::wstring copy;
  editor.WaitUntil(
      [&] {
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((file + L" 2*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return false;
        do {
          copy = Path(found.cFileName);
        } while (copy.size() != file.size() + 19 && FindNextFileW(search, &found));
        FindClose(search);
        return copy.size() == file.size() + 19;  // the stamp is YYYY.MM.DD - HH.MM
      },
      "the backup copy");
  editor.WaitUntil([&] { return FileBytes(copy) == "neu gespeichert\r\n"; }, "the copy's text");
  EXPECT_EQ(FileBytes(file), "gespeichert\r\n") << "the copy is no save";
  // Still modified: the end asks.
  RequestClose(main);
  PressButton(editor.WaitForMessageBox(), IDNO);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

TEST_F(Editor, TwoThousandCharactersTypedAtFullSpeedArriveInOrder) {
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  std::wstring typed;
  std::string expected;
  for (int line = 0; typed.size() < 2000; ++line) {
    const std::wstring text = L"Zeile " + std::to_wstring(line) + L" äöü";
    typed += text + L"\n";
    expected += Ansi(text) + "\r\n";
  }
  Type(main, typed);
  WaitForText(editor, main, expected);
  RequestClose(main);
  PressButton(editor.WaitForMessageBox(), IDNO);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

TEST_F(Editor, AnOpenedFileBecomesRecentAndClearingTheListReachesTheFile) {
  const std::wstring file = Path(L"zuletzt.qndr");
  WriteFile(file, "zuletzt\r\n");
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  Command(main, 202);  // open
  const Box dialog = editor.WaitForMessageBox();
  // The file name field of the dialog: the combo box of the explorer style, else the plain edit.
  HWND name_field = GetDlgItem(dialog.handle, 0x47C);
  if (!name_field) name_field = GetDlgItem(dialog.handle, 0x480);
  SendMessageW(name_field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
  PressButton(dialog, IDOK);
  WaitForText(editor, main, "zuletzt\r\n");
  auto recent = [&] {
    wchar_t value[4096] = {};
    GetPrivateProfileStringW(L"QuendraFree\\QuendedFree", L"LetzteDateien", L"-", value, 4096,
                             SettingsFile().c_str());
    return std::wstring(value);
  };
  editor.WaitUntil([&] { return recent() == file + L";"; }, "the recent entry");
  Command(main, 291);  // clear the list
  editor.WaitUntil([&] { return recent().empty(); }, "the empty list in the settings file");
  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, APickedRecentEntryOpensItsFileAndOneWhoseFileIsGoneDisappearsSilently) {
  {
    Process editor = StartEditor();
    CloseAndExpectExit(editor, MainWindow(editor));
  }
  const std::wstring a = Path(L"a.qndr"), b = Path(L"b.qndr");
  WriteFile(a, "a\r\n");
  WriteFile(b, "b\r\n");
  // Oldest first: the missing file is not loaded, b is the newest.
  const std::wstring stored = Path(L"fehlt.qndr") + L";" + a + L";" + b + L";";
  WritePrivateProfileStringW(L"QuendraFree\\QuendedFree", L"LetzteDateien", stored.c_str(),
                             SettingsFile().c_str());
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  Command(main, 271);  // a
  WaitForText(editor, main, "a\r\n");
  DeleteFileW(b.c_str());
  Command(main, 271);  // b, now second
  Command(main, 270);  // a again, after b's entry has gone: nothing to ask, nothing to show
  // The first a took the empty start document's tab.
  editor.WaitUntil([&] { return TabCount(main) == 2 && TextOf(ShownEditor(main)) == "a\r\n"; },
                   "a opened twice, b not at all");
  EXPECT_FALSE(editor.FindMessageBox()) << "no message";
  CloseAndExpectExit(editor, main);
  wchar_t value[4096] = {};
  GetPrivateProfileStringW(L"QuendraFree\\QuendedFree", L"LetzteDateien", L"-", value, 4096,
                           SettingsFile().c_str());
  EXPECT_EQ(std::wstring(value), a + L";");
}

TEST_F(Editor, AUserMenuCommandGetsItsPlaceholdersQuotedAndWaitsWithTheDocumentSaved) {
  const std::wstring file = Path(L"werk zeug.qndr");
  WriteFile(file, "PRINT 1\r\n");
  const std::wstring settings = SettingsFile();
  CreateDirectoryW(settings.substr(0, settings.rfind(L"\\QuendraFree\\") + 12).c_str(), nullptr);
  CreateDirectoryW(settings.substr(0, settings.rfind(L'\\')).c_str(), nullptr);
  // A blank in :N quotes it; :W is the word at the caret; :! saves first, waits and reads back.
  WriteFile(settings,
            "[Benutzermenue]\r\nMenuepunkte=1.9\r\n[1]\r\nText=Werkzeug\r\n"
            "Aktion=cmd /c echo :N,:Z,:W,:E> aufruf.txt:!\r\n");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  Type(main, L"REM ");
  WaitForText(editor, main, "REM PRINT 1\r\n");
  Command(main, 901);
  editor.WaitUntil([&] { return Exists(Path(L"aufruf.txt")); }, "the command's output");
  editor.WaitUntil([&] { return FileBytes(Path(L"aufruf.txt")).find('\n') != std::string::npos; },
                   "its line");
  EXPECT_EQ(FileBytes(Path(L"aufruf.txt")), "\"werk zeug.qndr\",1,PRINT,qndr\r\n");
  EXPECT_EQ(FileBytes(file), "REM PRINT 1\r\n") << "saved before the command ran";
  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, PrintingPutsNinetyFiveLinesOnAPageAndNamesTheJobAfterTheFile) {
  const std::wstring file = Path(L"druck.qndr");
  std::string text;
  for (int line = 1; line <= 96; ++line) text += "PRINT " + std::to_string(line) + "\r\n";
  text.pop_back();
  text.pop_back();
  WriteFile(file, text);
  DeleteFileW(L"C:\\out.ps");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  Command(main, 226);
  PressButton(editor.WaitForMessageBox(), IDOK);
  editor.WaitUntil([&] { return FileBytes(L"C:\\out.ps").find("%%EOF") != std::string::npos; },
                   "the printout");
  const std::string printed = FileBytes(L"C:\\out.ps");
  EXPECT_NE(printed.find("%%Pages: 2"), std::string::npos);
  const std::string job = Ansi(file).substr(0, 31);
  EXPECT_NE(printed.find("%%Title: " + job), std::string::npos) << job;
  // The run time's page: 960 units down are 11 inches of the 300 dots an inch printer, so the first line
  // (y 20) and the 95th (y 960) lie 940 / 960 * 3300 dots apart.
  const size_t first_page = printed.find("%%Page: 1 1"), second_page = printed.find("%%Page: 2 2");
  ASSERT_LT(first_page, second_page);
  std::istringstream lines(printed.substr(first_page, second_page - first_page));
  int top = INT_MAX, bottom = INT_MIN;
  for (std::string line; std::getline(lines, line);) {
    int x = 0, y = 0;
    char rest[16] = {};
    if (std::sscanf(line.c_str(), "%d %d %15s", &x, &y, rest) != 3 || std::string(rest) != "moveto") continue;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  EXPECT_NEAR(bottom - top, 940 * 3300 / 960, 1);
  CloseAndExpectExit(editor, main);
}

// A real click in the middle of the dialog's button.
TEST_F(Editor, TheCharacterTableStartsFromBesideTheEditor) {
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  Command(main, 711);
  HWND table = nullptr;
  editor.WaitUntil([&] { return (table = FindWindowW(nullptr, L"TVN-ANSI-Tabelle 5.0-32")) != nullptr; },
                   "the character table");
  PostMessageW(table, WM_CLOSE, 0, 0);
  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, F4FoldsEveryBlockAndUnfoldsThemAgain) {
  const std::wstring file = Path(L"falten.qndr");
  WriteFile(file, "Repeat\r\n  WaitInput\r\nUntil 1\r\nEnd\r\n");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  const HWND text = ShownEditor(main);
  constexpr UINT kLineVisible = 2228;
  ASSERT_EQ(SendMessageW(text, kLineVisible, 1, 0), 1);
  PressChord(main, {VK_F4});
  editor.WaitUntil([&] { return SendMessageW(text, kLineVisible, 1, 0) == 0; }, "the folded block");
  EXPECT_EQ(SendMessageW(text, kLineVisible, 3, 0), 1) << "the line after the block stays";
  PressChord(main, {VK_F4});
  editor.WaitUntil([&] { return SendMessageW(text, kLineVisible, 1, 0) == 1; }, "the unfolded block");
  CloseAndExpectExit(editor, main);
}

}  // namespace
}  // namespace quendra::driver

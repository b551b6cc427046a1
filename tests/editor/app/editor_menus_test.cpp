// Drives what the editor fills in while it runs: the recent files and the user's items in their menus,
// reached with the keyboard as a user reaches them, and the parts of the status bar.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/app/editor_fixture.h"

namespace quendra::driver {
namespace {

constexpr wchar_t kSection[] = L"QuendraFree\\QuendedFree";

// The visible pop-up menus of the program: the menu that is open and the submenus opened from it.
int OpenMenus() {
  int count = 0;
  for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
       menu = FindWindowExW(nullptr, menu, L"#32768", nullptr))
    count += IsWindowVisible(menu) ? 1 : 0;
  return count;
}

// Another process may ask a part for the length of its text; part 0's text is the window's text.
int PartLength(HWND status, int part) {
  return LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
}

TEST_F(Editor, TheRecentFilesAndTheUserItemsStandInTheirMenusInTheirOrder) {
  {
    Process editor = StartEditor();
    CloseAndExpectExit(editor, MainWindow(editor));
  }
  const std::wstring a = Path(L"a.qndr"), b = Path(L"b.qndr");
  WriteFile(a, "a\r\n");
  WriteFile(b, "b\r\n");
  const std::wstring settings = SettingsFile();
  // Stored oldest first: b is the newest, the first item of "Zuletzt verwendet".
  WritePrivateProfileStringW(kSection, L"LetzteDateien", (a + L";" + b + L";").c_str(), settings.c_str());
  WritePrivateProfileStringW(L"Benutzermenue", L"Menuepunkte", L"2", settings.c_str());
  WritePrivateProfileStringW(L"1", L"Text", L"Eins", settings.c_str());
  WritePrivateProfileStringW(L"1", L"Aktion", L"cmd /c echo eins> eins.txt", settings.c_str());
  WritePrivateProfileStringW(L"2", L"Text", L"Zwei", settings.c_str());
  WritePrivateProfileStringW(L"2", L"Aktion", L"cmd /c echo zwei> zwei.txt", settings.c_str());
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  // The pointer away from where the menus open: an item beneath it would take the selection from the keys.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);

  // "Benutzermenü": the user's items above the separator, the second one of them.
  PressChord(main, {VK_MENU, 'M'});
  editor.WaitUntil([] { return OpenMenus() == 1; }, "the user menu");
  PressChord(main, {VK_DOWN});
  PressChord(main, {VK_RETURN});
  editor.WaitUntil([&] { return FileBytes(Path(L"zwei.txt")) == "zwei\r\n"; }, "the second item's command");
  EXPECT_FALSE(Exists(Path(L"eins.txt")));

  editor.WaitUntil([&] { return OpenMenus() == 0 && FocusOf(main) == ShownEditor(main); },
                   "the document with the focus again");
  // "Datei", down to the submenu "Zuletzt verwendet", into it: its first item.
  PressChord(main, {VK_MENU, 'D'});
  editor.WaitUntil([] { return OpenMenus() == 1; }, "the menu Datei");
  PressChord(main, {VK_DOWN});
  PressChord(main, {VK_DOWN});
  PressChord(main, {VK_RIGHT});
  editor.WaitUntil([] { return OpenMenus() == 2; }, "the submenu of the recent files");
  PressChord(main, {VK_RETURN});
  WaitForText(editor, main, "b\r\n");

  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, TheStatusBarShowsTheCaretWhetherTheTextIsModifiedAndTheProject) {
  const std::wstring file = Path(L"status.qndr");
  WriteFile(file, "PRINT 1\r\n");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  const HWND status = FindWindowExW(main, nullptr, STATUSCLASSNAMEW, nullptr);
  ASSERT_TRUE(status);
  editor.WaitUntil([&] { return WindowText(status) == L"Z:1, Sp:1"; }, "the caret at the start");
  EXPECT_EQ(PartLength(status, 1), 0) << "not modified";
  EXPECT_EQ(PartLength(status, 2), 9) << "\"Projekt: \" without a project";
  Type(main, L"\nab");
  WaitForText(editor, main, "\r\nabPRINT 1\r\n");
  editor.WaitUntil([&] { return WindowText(status) == L"Z:2, Sp:3"; }, "the caret behind the typed text");
  EXPECT_EQ(PartLength(status, 1), 8) << "\"geändert\"";
  PressChord(main, {VK_F2});
  editor.WaitUntil([&] { return PartLength(status, 1) == 0; }, "the mark gone after the save");
  EXPECT_EQ(FileBytes(file), "\r\nabPRINT 1\r\n");
  CloseAndExpectExit(editor, main);
}

}  // namespace
}  // namespace quendra::driver

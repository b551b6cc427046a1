// Drives the real editor's file commands where they can fail or meet odd files: inserting a file, saves
// that cannot replace their target, paths at the system's limit, and the end that an error forces.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/app/editor_fixture.h"

namespace quendra::driver {
namespace {

constexpr UINT kGetCurrentPos = 2008;

// Names the file in a common file dialog and confirms it.
void ChooseFile(const Box& dialog, const std::wstring& file) {
  // The file name field: the combo box of the explorer style, else the plain edit.
  HWND name_field = GetDlgItem(dialog.handle, 0x47C);
  if (!name_field) name_field = GetDlgItem(dialog.handle, 0x480);
  SendMessageW(name_field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
  PressButton(dialog, IDOK);
}

TEST_F(Editor, InsertFileEndsEveryLineInCrLfAndLeavesTheCaretBehindIt) {
  const struct {
    const char* file;
    const char* inserted;
  } cases[] = {{"one\r\ntwo", "one\r\ntwo\r\n"}, {"one\ntwo\n", "one\r\ntwo\r\n"}, {"", ""}};
  const std::wstring document = Path(L"ziel.qndr");
  WriteFile(document, "Ende");
  Process editor = StartEditorWith(document);
  const HWND main = MainWindow(editor);
  std::string expected = "Ende";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::wstring source = Path(L"quelle.txt");
    WriteFile(source, c.file);
    const HWND text = ShownEditor(main);
    SendMessageW(text, 2025, 0, 0);  // SCI_GOTOPOS: the caret at the start
    PressChord(main, {VK_CONTROL, 'R'});
    const Box dialog = editor.WaitForMessageBox();
    EXPECT_EQ(dialog.caption, L"Datei importieren:");
    ChooseFile(dialog, source);
    expected = c.inserted + expected;
    WaitForText(editor, main, expected);
    EXPECT_EQ(SendMessageW(text, kGetCurrentPos, 0, 0), static_cast<LRESULT>(std::string(c.inserted).size()));
  }
  RequestClose(main);
  PressButton(editor.WaitForMessageBox(), IDNO);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

}  // namespace
}  // namespace quendra::driver

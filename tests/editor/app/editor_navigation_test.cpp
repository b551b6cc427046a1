// Drives the real editor's dialogs and panels: find and replace, a click in the navigation tree and in
// the fold margin, and restoring a backup copy through the file dialog.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "common/win32/menu_drawing.h"
#include "tests/editor/app/editor_fixture.h"

namespace quendra::driver {
namespace {

// The control's messages, by number: the tests speak to another process's window.
constexpr UINT kGetCurrentPos = 2008;
constexpr UINT kGetSelectionStart = 2143;
constexpr UINT kGetSelectionEnd = 2145;
constexpr UINT kLineFromPosition = 2166;
constexpr UINT kGetLineVisible = 2228;
constexpr UINT kGetMarginWidth = 2243;
constexpr UINT kTextHeight = 2279;
constexpr UINT kGetModify = 2159;

HWND WaitForDialog(const Process& editor, std::wstring_view caption) { return editor.WaitForWindow(caption); }

// The dialog's edit fields in the order of their making.
HWND Field(HWND dialog, int index) {
  HWND field = nullptr;
  for (int i = 0; i <= index; ++i) field = FindWindowExW(dialog, field, L"Edit", nullptr);
  return field;
}

HWND Button(HWND dialog, std::wstring_view caption) {
  return FindWindowExW(dialog, nullptr, L"Button", std::wstring(caption).c_str());
}

// Types into the dialog's field once it has the focus: the dialog is shown before its controls are made,
// and the typed keys arrive later than the call returns.
void TypeInto(const Process& editor, HWND dialog, int field, const std::wstring& text) {
  editor.WaitUntil([&] { return Field(dialog, field) && FocusOf(dialog) == Field(dialog, field); },
                   "the field with the focus");
  Type(dialog, text);
  const std::wstring typed = text.substr(0, text.find(L'\n'));
  if (typed.size() == text.size())
    editor.WaitUntil([&] { return WindowText(Field(dialog, field)) == typed; }, "the typed text");
}

int CaretLine(HWND text) {
  return static_cast<int>(SendMessageW(text, kLineFromPosition, SendMessageW(text, kGetCurrentPos, 0, 0), 0));
}

TEST_F(Editor, TheFindDialogSelectsTheHitAndEnterClosesIt) {
  const std::wstring file = Path(L"suchen.qndr");
  WriteFile(file, "eins\r\nzwei\r\ndrei\r\n");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  const HWND text = ShownEditor(main);
  PressChord(main, {VK_CONTROL, 'F'});
  const HWND dialog = WaitForDialog(editor, L"Suchen");
  TypeInto(editor, dialog, 0, L"zwei\n");
  editor.WaitUntil([&] { return !IsWindow(dialog); }, "the dialog closed by Enter");
  EXPECT_EQ(SendMessageW(text, kGetSelectionStart, 0, 0), 6);
  EXPECT_EQ(SendMessageW(text, kGetSelectionEnd, 0, 0), 10);
  editor.WaitUntil([&] { return FocusOf(main) == text; }, "the document with the focus again");

  // F3 goes on from the hit: there is no second one.
  PressChord(main, {VK_F3});
  const Box none = editor.WaitForMessageBox();
  EXPECT_EQ(none.text, L"Kein weiteres Vorkommen von \"zwei\"!");
  PressButton(none, IDOK);
  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, ReplaceAllCountsItsReplacementsAndLeavesTheDocumentModified) {
  const std::wstring file = Path(L"ersetzen.qndr");
  WriteFile(file, "a = 1\r\nb = a + a\r\n");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  PressChord(main, {VK_CONTROL, 'H'});
  const HWND dialog = WaitForDialog(editor, L"Suchen & Ersetzen");
  TypeInto(editor, dialog, 0, L"a");
  PressChord(dialog, {VK_TAB});
  TypeInto(editor, dialog, 1, L"wert");
  PostMessageW(Button(dialog, L"A&lle ersetzen"), BM_CLICK, 0, 0);
  const Box count = editor.WaitForMessageBoxOver(dialog);
  EXPECT_EQ(count.text, L"\"a\" 3 mal gefunden und ersetzt!");
  PressButton(count, IDOK);
  WaitForText(editor, main, "wert = 1\r\nb = wert + wert\r\n");
  PostMessageW(Button(dialog, L"&Abbruch"), BM_CLICK, 0, 0);
  editor.WaitUntil([&] { return !IsWindow(dialog); }, "the dialog closed");
  EXPECT_EQ(SendMessageW(ShownEditor(main), kGetModify, 0, 0), 1);
  RequestClose(main);
  PressButton(editor.WaitForMessageBox(), IDNO);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

TEST_F(Editor, AClickInTheNavigationTreeGoesToTheProcedureAndOneInTheMarginFoldsIt) {
  const std::wstring file = Path(L"navigation.qndr");
  WriteFile(file, "Proc Eins\r\n  Print 1\r\nEndProc\r\nProc Zwei\r\n  Print 2\r\nEndProc\r\n");
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  const HWND text = ShownEditor(main);
  const HWND tree = FindWindowExW(main, nullptr, WC_TREEVIEWW, nullptr);
  editor.WaitUntil([&] { return SendMessageW(tree, TVM_GETCOUNT, 0, 0) == 6; },
                   "four groups and two entries");
  // Rows: the includes, the procedures (open) with their two entries, then the other two groups.
  const int row = static_cast<int>(SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0));
  // A pointer motion that the display reports late, beyond the drag distance, makes the tree take the
  // press for the start of a drag, which selects nothing and tells the editor nothing: such a click is
  // given again.
  for (int attempt = 1;; ++attempt) {
    Click(tree, POINT{50, 3 * row + row / 2});
    try {
      editor.WaitUntil([&] { return SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) != 0; },
                       "a selection in the tree", std::chrono::seconds(5));
      break;
    } catch (const DriverError&) {
      if (attempt == 3) throw;
    }
  }
  editor.WaitUntil([&] { return CaretLine(text) == 3; }, "the caret on the second procedure");
  editor.WaitUntil([&] { return FocusOf(main) == text; }, "the document with the focus again");

  // The fold margin follows the line numbers and the marker margin.
  const int x =
      static_cast<int>(SendMessageW(text, kGetMarginWidth, 0, 0) + SendMessageW(text, kGetMarginWidth, 1, 0) +
                       SendMessageW(text, kGetMarginWidth, 2, 0) / 2);
  const int line_height = static_cast<int>(SendMessageW(text, kTextHeight, 0, 0));
  ASSERT_EQ(SendMessageW(text, kGetLineVisible, 1, 0), 1);
  Click(text, POINT{x, line_height / 2});
  editor.WaitUntil([&] { return SendMessageW(text, kGetLineVisible, 1, 0) == 0; },
                   "the first procedure folded");
  EXPECT_EQ(SendMessageW(text, kGetLineVisible, 4, 0), 1) << "the second stays open";
  Click(text, POINT{x, line_height / 2});
  editor.WaitUntil([&] { return SendMessageW(text, kGetLineVisible, 1, 0) == 1; },
                   "the procedure open again");
  CloseAndExpectExit(editor, main);
}

TEST_F(Editor, RestoringABackupPutsItsTextInTheDocumentAsSaved) {
  const std::wstring file = Path(L"zurück.qndr");
  const std::wstring copy = file + L" 2026.01.02 - 10.30";
  WriteFile(file, "neu\r\n");
  WriteFile(copy, Ansi(L"älter\r\n"));
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  Type(main, L"x");
  WaitForText(editor, main, "xneu\r\n");
  PressChord(main, {VK_CONTROL, VK_F3});
  const HWND dialog = WaitForDialog(editor, L"Wiederherstellen");
  Type(dialog, copy + L"\n");
  WaitForText(editor, main, Ansi(L"älter\r\n"));
  EXPECT_EQ(SendMessageW(ShownEditor(main), kGetModify, 0, 0), 0);
  EXPECT_EQ(FileBytes(file), "neu\r\n") << "restoring writes nothing";
  // One undo step brings the text back that was replaced.
  editor.WaitUntil([&] { return FocusOf(main) == ShownEditor(main); }, "the document with the focus again");
  PressChord(main, {VK_CONTROL, 'Z'});
  WaitForText(editor, main, "xneu\r\n");
  RequestClose(main);
  PressButton(editor.WaitForMessageBox(), IDNO);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

// The pop-up menu that the program shows, once it is there.
HWND WaitForPopupMenu(const Process& editor) {
  HWND menu = nullptr;
  editor.WaitUntil(
      [&] {
        menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
      },
      "the context menu");
  return menu;
}

TEST_F(Editor, KopierenInTheContextMenuCopiesTheSelection) {
  const std::wstring file = Path(L"kontext.qndr");
  WriteFile(file, Ansi(L"Print \"Grüße\"\r\n"));
  Process editor = StartEditorWith(file);
  const HWND main = MainWindow(editor);
  const HWND text = ShownEditor(main);
  ClearClipboard();
  const DWORD cleared = GetClipboardSequenceNumber();
  PressChord(main, {VK_CONTROL, 'A'});
  editor.WaitUntil([&] { return SendMessageW(text, kGetSelectionEnd, 0, 0) > 0; }, "the whole text selected");
  Click(text, POINT{200, 5}, MouseButton::kRight);
  const HWND menu = WaitForPopupMenu(editor);
  // The items measure as the editor measures them: twelve items and six separators, and "Kopieren"
  // follows six items and three separators.
  const int item = quendra::MeasureMenuItem("Kopieren", {}).cy;
  const int separator = quendra::MeasureMenuItem("-", {}).cy;
  RECT inside;
  GetClientRect(menu, &inside);
  const int border = (inside.bottom - (12 * item + 6 * separator)) / 2;
  ChooseFromMenu(menu, POINT{40, border + 6 * item + 3 * separator + item / 2});
  // The clipboard is opened only once the editor has written it: a test that holds it open while the
  // editor copies would make the copy fail.
  editor.WaitUntil([&] { return GetClipboardSequenceNumber() != cleared; }, "the copy");
  EXPECT_EQ(ClipboardText(), L"Print \"Grüße\"\r\n");
  EXPECT_EQ(SendMessageW(text, kGetSelectionEnd, 0, 0), 15) << "the right click kept the selection";
  CloseAndExpectExit(editor, main);
}

// One step of dragging the right border, as the system's size loop sends it.
bool CompositedWhileSizing(HWND main) {
  SendMessageW(main, WM_ENTERSIZEMOVE, 0, 0);
  RECT place;
  GetWindowRect(main, &place);
  place.right -= 10;
  SendMessageW(main, WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&place));
  const bool composited = GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_COMPOSITED;
  SendMessageW(main, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_FALSE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_COMPOSITED) << "the end of the drag clears it";
  return composited;
}

TEST_F(Editor, DraggingTheBorderPaintsCompositedUnlessTheListIsShown) {
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  EXPECT_TRUE(CompositedWhileSizing(main)) << "with the tree";
  const HWND list = FindWindowExW(main, nullptr, WC_LISTVIEWW, nullptr);
  PostMessageW(main, WM_COMMAND, 641, 0);  // "Liste"
  editor.WaitUntil(
      [&] {
        RECT place;
        GetWindowRect(list, &place);
        return place.right > place.left;
      },
      "the list shown");
  EXPECT_FALSE(CompositedWhileSizing(main)) << "with the list";
  CloseAndExpectExit(editor, main);
}

}  // namespace
}  // namespace quendra::driver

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
constexpr UINT kGetModify = 2159;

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

// A target that takes no replacement is one that cannot be created; the old bytes stay.
TEST_F(Editor, ASaveThatCannotReplaceItsTargetSaysTheFileCannotBeCreated) {
  enum class Obstacle { kReadOnly, kLocked, kFolder };
  for (const Obstacle obstacle : {Obstacle::kReadOnly, Obstacle::kLocked, Obstacle::kFolder}) {
    const std::wstring file = Path(L"hindernis " + std::to_wstring(static_cast<int>(obstacle)) + L".qndr");
    SCOPED_TRACE(Utf8(file));
    WriteFile(file, "alt\r\n");
    if (obstacle == Obstacle::kReadOnly) SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    Process editor = StartEditorWith(file);
    const HWND main = MainWindow(editor);
    Type(main, L"neu ");
    WaitForText(editor, main, "neu alt\r\n");
    OwnedHandle holder;
    if (obstacle == Obstacle::kLocked) {
      holder.reset(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);
    }
    if (obstacle == Obstacle::kFolder) {
      ASSERT_TRUE(DeleteFileW(file.c_str()));
      ASSERT_TRUE(CreateDirectoryW(file.c_str(), nullptr));
    }
    PressChord(main, {VK_CONTROL, 'S'});
    const Box failure = editor.WaitForMessageBox();
    EXPECT_EQ(failure.text, L"Datei kann nicht erzeugt werden: " + file);
    PressButton(failure, IDOK);
    holder.reset();
    if (obstacle != Obstacle::kFolder) {
      EXPECT_EQ(FileBytes(file), "alt\r\n");
    }
    RequestClose(main);
    PressButton(editor.WaitForMessageBox(), IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0u);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Nothing is left beside it.
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder_ + L"\\~*").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << Utf8(found.cFileName);
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
  }
}

// The files at the system's path limit are reached through the long-path prefix by the test itself.
std::wstring Long(const std::wstring& path) { return L"\\\\?\\" + path; }

// Up to 260 characters a path saves, 259 and 260 too, whose temporary names once passed the limit.
// The system's ANSI file functions take no longer path: a file of 261 characters is not opened at all
// and keeps its bytes.
TEST_F(Editor, PathsUpToTheSystemLimitSave) {
  const std::wstring folder = Path(L"lang");
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  for (std::size_t length = 255; length <= 261; ++length) {
    SCOPED_TRACE(length);
    const bool opens = length <= 260;
    const std::size_t name_length = length - folder.size() - 1;
    ASSERT_GT(name_length, 5u);
    const std::wstring file = folder + L"\\" + std::wstring(name_length - 5, L'x') + L".qndr";
    ASSERT_EQ(file.size(), length);
    WriteFile(Long(file), "alt\r\n");
    ASSERT_EQ(FileBytes(Long(file)), "alt\r\n");
    Process editor = StartEditorWith(file);
    const HWND main = MainWindow(editor);
    WaitForText(editor, main, opens ? "alt\r\n" : "");
    if (opens) {
      Type(main, L"neu ");
      WaitForText(editor, main, "neu alt\r\n");
      PressChord(main, {VK_CONTROL, 'S'});
      // The save point, not the file: reading the file while the save replaces it would refuse the
      // replacement.
      editor.WaitUntil([&] { return SendMessageW(ShownEditor(main), kGetModify, 0, 0) == 0; }, "the save");
    }
    CloseAndExpectExit(editor, main);
    EXPECT_EQ(FileBytes(Long(file)), opens ? "neu alt\r\n" : "alt\r\n");
    DeleteFileW(Long(file).c_str());
  }
  EXPECT_TRUE(RemoveDirectoryW(folder.c_str())) << "nothing is left beside the files";
}

void Command(HWND main, int id) { PostMessageW(main, WM_COMMAND, id, 0); }

// A warning cancelled ends the editor, but not before each modified document was offered for saving:
// a settings file that is a folder makes the font dialog's Ok raise one.
TEST_F(Editor, ACancelledWarningOffersEveryModifiedDocumentBeforeTheEditorEnds) {
  const std::wstring settings = SettingsFile();
  const std::wstring settings_folder = settings.substr(0, settings.rfind(L'\\'));
  CreateDirectoryW(settings_folder.substr(0, settings_folder.rfind(L'\\')).c_str(), nullptr);
  CreateDirectoryW(settings_folder.c_str(), nullptr);
  ASSERT_TRUE(CreateDirectoryW(settings.c_str(), nullptr));
  const std::wstring named = Path(L"benannt.qndr"), chosen = Path(L"gerettet.qndr");
  WriteFile(named, "alt\r\n");
  Process editor = StartEditorWith(named);
  const HWND main = MainWindow(editor);
  Type(main, L"eins ");
  WaitForText(editor, main, "eins alt\r\n");
  Command(main, 201);  // a second, unnamed document
  editor.WaitUntil([&] { return FocusOf(main) == ShownEditor(main) && TextOf(ShownEditor(main)).empty(); },
                   "the new document");
  Type(main, L"zwei");
  WaitForText(editor, main, "zwei");

  Command(main, 630);
  const HWND dialog = editor.WaitForWindow(L"Schrift auswählen:");
  HWND ok = nullptr;
  editor.WaitUntil([&] { return (ok = FindWindowExW(dialog, nullptr, L"Button", L"&Ok")) != nullptr; },
                   "the dialog's Ok");
  PostMessageW(ok, BM_CLICK, 0, 0);
  const Box warning = editor.WaitForMessageBoxOver(dialog);
  EXPECT_EQ(warning.caption, L"Fehler beim Schreiben: " + settings);
  PressButton(warning, IDCANCEL);
  const Box aborted = editor.WaitForMessageBoxOver(dialog);
  EXPECT_EQ(aborted.caption, L"Programm abgebrochen!");
  PressButton(aborted, IDOK);

  // The named document saves under its name, the unnamed one through the save dialog.
  Box question = editor.WaitForMessageBoxOver(dialog);
  EXPECT_EQ(question.text, L"Die Datei wurde geändert. Soll sie gespeichert werden?");
  EXPECT_EQ(question.caption, named);
  PressButton(question, IDYES);
  question = editor.WaitForMessageBoxOver(dialog);
  EXPECT_EQ(question.text, L"Die Datei wurde geändert. Soll sie gespeichert werden?");
  PressButton(question, IDYES);
  ChooseFile(editor.WaitForMessageBoxOver(dialog), chosen);
  EXPECT_EQ(editor.WaitForExit(), 2u);
  EXPECT_EQ(FileBytes(named), "eins alt\r\n");
  EXPECT_EQ(FileBytes(chosen), "zwei");
}

}  // namespace
}  // namespace quendra::driver

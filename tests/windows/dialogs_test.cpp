// The standard dialogs, answered and cancelled with real input in the real interpreter.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/driver/driver.h"
#include "tests/driver/program_file.h"

namespace quendra::driver {
namespace {

POINT CentreOf(HWND parent, HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ScreenToClient(parent, &centre);
  return centre;
}

void ClickItem(HWND dialog, int id) { Click(dialog, CentreOf(dialog, GetDlgItem(dialog, id))); }

// Presses a button of a dialog and waits until the dialog is gone.
void Press(HWND dialog, int id) { PressButton(Box{dialog, WindowText(dialog), {}}, id); }

std::wstring TempFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return folder;
}

void ClickEntry(HWND dialog, const wchar_t* text) {
  HWND list = GetDlgItem(dialog, 101);
  const auto index =
      SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_GE(index, 0) << Utf8(text);
  RECT item = {};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  POINT point = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  MapWindowPoints(list, dialog, &point, 1);
  Click(dialog, point);
}

TEST(Dialogs, ListsAreChosenAndEditedFilesAndFoldersPicked) {
  const std::wstring folder = TempFolder();
  const std::wstring file = folder + L"quendra_w\u00e4hlen.txt";
  CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  const ProgramFile program(
      "Declare first$, second$, edited%, loaded$, saved$, folder$, buttons%\r\n"
      "AddString \"Birne\"\r\n"
      "AddString \"\xC4pfel\"\r\n"
      "first$ = ListBox$(\"Obst w\xE4hlen\", 3)\r\n"
      "buttons% = %Button\r\n"
      "second$ = ListBox$(\"Noch einmal\", 0)\r\n"
      "buttons% = buttons% * 10 + %Button\r\n"
      "edited% = EditBox(\"Liste \xE4ndern\", 2)\r\n"
      "loaded$ = LoadFile$(\"\xD6\x66\x66nen\", \"Texte|*.txt\")\r\n"
      "buttons% = buttons% * 10 + %Button\r\n"
      "saved$ = SaveFile$(\"Speichern\", \"neu.txt\")\r\n"
      "buttons% = buttons% * 10 + %Button\r\n"
      "folder$ = ChooseDir$(\"Ordner\")\r\n"
      "buttons% = buttons% * 10 + %Button\r\n"
      "MessageBox(first$ + \"|\" + second$ + \"|\" + ListBoxItem$(2) + \"|\" + loaded$ + \"|\" + saved$ + "
      "\"|\" "
      "+ folder$, \"Ergebnis\", 0)\r\n"
      "End edited% * 1000000 + %GetCount * 100000 + buttons%\r\n");
  Process interpreter = program.Start();

  HWND dialog = WaitForDialog(interpreter, L"Obst w\u00e4hlen");
  ClickEntry(dialog, L"Birne");
  ClickItem(dialog, IDOK);
  AwaitClosed(dialog);

  dialog = WaitForDialog(interpreter, L"Noch einmal");
  ClickEntry(dialog, L"\u00c4pfel");
  ClickItem(dialog, IDCANCEL);
  AwaitClosed(dialog);

  dialog = WaitForDialog(interpreter, L"Liste \u00e4ndern");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 101)), L"Birne\r\n\u00c4pfel");
  Click(dialog, CentreOf(dialog, GetDlgItem(dialog, 101)));
  PressChord(dialog, {VK_CONTROL, VK_END});
  Type(dialog, L"\nKirsche");
  ClickItem(dialog, IDOK);
  AwaitClosed(dialog);

  dialog = WaitForDialog(interpreter, L"\u00d6ffnen");
  Type(dialog, file + L"\n");
  AwaitClosed(dialog);

  dialog = WaitForDialog(interpreter, L"Speichern");
  PressChord(dialog, {VK_ESCAPE});
  AwaitClosed(dialog);

  dialog = WaitForDialog(interpreter);  // the folder picker's caption follows the locale
  Press(dialog, IDOK);

  const Box box = interpreter.WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Ergebnis");
  // The folder picker starts in the current folder, which the open dialog may have made the file's.
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  std::wstring start = current;
  if (!start.ends_with(L'\\')) start += L'\\';
  const std::wstring chosen = L"Birne||Kirsche|" + file + L"||";
  EXPECT_TRUE(box.text == chosen + start || box.text == chosen + folder) << Utf8(box.text);
  PressButton(box, IDOK);
  EXPECT_EQ(interpreter.WaitForExit(), 1u * 1000000 + 2u * 100000 + 12121u)
      << "OK, cancel, OK, cancel, OK; three entries after editing";
  DeleteFileW(file.c_str());
}

}  // namespace
}  // namespace quendra::driver

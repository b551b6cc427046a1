// Drives real Quendra programs that build a user interface: a form filled in and submitted, the
// standard dialogs answered and cancelled, a hot key and a menu command chosen.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/driver/driver.h"
#include "tests/driver/program_file.h"

namespace quendra::driver {
namespace {

using Program = ProgramFile;

HWND Child(HWND parent, const wchar_t* window_class, const wchar_t* text = nullptr) {
  return FindWindowExW(parent, nullptr, window_class, text);
}

POINT CentreOf(HWND parent, HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ScreenToClient(parent, &centre);
  return centre;
}

TEST(Windows, AFormIsFilledInAndSubmitted) {
  const Program program(
      "WindowTitle \"Formular\"\r\n"
      "Window 400, 200\r\n"
      "Declare name&, ok&\r\n"
      "name& = Create(\"Edit\", %HWND, \"\", 10, 10, 200, 24)\r\n"
      "ok& = Create(\"Button\", %HWND, \"Senden\", 220, 10, 80, 24)\r\n"
      "Repeat\r\n"
      "  WaitInput\r\n"
      "Until Clicked(ok&)\r\n"
      "MessageBox(GetText$(name&), \"Gesendet\", 0)\r\n"
      "End %ItemId - 990\r\n");
  Process interpreter = program.Start();
  const HWND window = interpreter.WaitForWindow(L"Formular");
  HWND edit = nullptr, button = nullptr;
  interpreter.WaitUntil(
      [&] { return (edit = Child(window, L"Edit")) && (button = Child(window, L"Button", L"Senden")); },
      "the form's controls");
  Click(window, CentreOf(window, edit));
  Type(window, L"Grüße");
  Click(window, CentreOf(window, button));
  const Box box = interpreter.WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Gesendet");
  EXPECT_EQ(box.text, L"Grüße");
  PressButton(box, IDOK);
  EXPECT_EQ(interpreter.WaitForExit(), 1001u - 990u) << "the button is the program's second control";
}

TEST(Windows, TheInputBoxIsAnsweredAndCancelled) {
  const Program program(
      "Declare a$, b$, button%\r\n"
      "a$ = Input$(\"Ihr Name:\", \"Frage\", \"Anna\")\r\n"
      "b$ = Input$(\"Noch einmal:\", \"Frage\", \"x\")\r\n"
      "button% = %Button\r\n"
      "MessageBox(a$ + \"|\" + b$, \"Antworten\", 0)\r\n"
      "End button%\r\n");
  Process interpreter = program.Start();
  HWND dialog = WaitForDialog(interpreter, L"Frage");
  SetWindowTextW(GetDlgItem(dialog, 101), L"Bärbel");
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  AwaitClosed(dialog);
  dialog = WaitForDialog(interpreter, L"Frage");
  SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  const Box box = interpreter.WaitForMessageBox();
  EXPECT_EQ(box.text, L"Bärbel|");
  PressButton(box, IDOK);
  EXPECT_EQ(interpreter.WaitForExit(), static_cast<DWORD>(IDCANCEL));
}

TEST(Windows, AHotKeyAndAMenuCommandReachTheProgram) {
  const Program program(
      "Print \"bereit\"\r\n"
      "Popup \"&Datei\"\r\n"
      "AppendMenu 100, \"&\xD6\x66\x66nen\"\r\n"
      "AddHotkey 200, 116, 0\r\n"
      // The title tells the test that the program is about to wait.
      "WindowTitle \"Men\xFC\"\r\n"
      "Repeat\r\n"
      "  WaitInput\r\n"
      "Until %MenuItem = 200\r\n"
      "MessageBox(\"F5\", \"Taste\", 0)\r\n"
      "Repeat\r\n"
      "  WaitInput\r\n"
      "Until %MenuItem = 100\r\n"
      "End 5\r\n");
  Process interpreter = program.Start();
  const HWND window = interpreter.WaitForWindow(L"Menü");
  // One key per wait: WAITINPUT forgets what came before it, and Ctrl alone would end a wait.
  PressChord(window, {VK_F5});
  const Box box = interpreter.WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Taste");
  PressButton(box, IDOK);
  PressChord(window, {VK_MENU, 'D'});
  // Return chooses the item only once the menu is open: on a busy machine it may open late.
  interpreter.WaitUntil(
      [] {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
      },
      "the open menu");
  PressChord(window, {VK_RETURN});
  EXPECT_EQ(interpreter.WaitForExit(), 5u);
}

// PASSWORD builds the key that PWD$ of the function library scrambles with; twice gives the text back.
TEST(Windows, PasswordGivesPwdItsKey) {
  const Program program(
      "Declare a$, b$\r\n"
      "Print Pwd$(\"frei\")\r\n"
      "Password \"Geheim\"\r\n"
      "a$ = Pwd$(\"Quendra\")\r\n"
      "b$ = Pwd$(a$)\r\n"
      "If (a$ <> \"Quendra\") And (b$ = \"Quendra\")\r\n"
      "  End 7\r\n"
      "EndIf\r\n");
  Process interpreter = program.Start();
  EXPECT_EQ(interpreter.WaitForExit(), 7u);
}

// CLOSEMETAFILE clears the pending file error that %IORESULT reports, as the file functions do.
TEST(Windows, ClosingAMetafileClearsThePendingFileError) {
  const Program program(
      "Declare dc&, h&, a%, b%\r\n"
      "Assign #1, \"fehlt-sicher.txt\"\r\n"
      "Reset #1\r\n"
      "dc& = NewMetafile(\"bild.emf\", \"Test\", 100, 100)\r\n"
      "h& = CloseMetafile(dc&)\r\n"
      "a% = Val(%IORESULT)\r\n"
      "Reset #1\r\n"
      "b% = Val(%IORESULT)\r\n"
      "Erase \"bild.emf\"\r\n"
      "If (a% = 0) And (b% <> 0)\r\n"
      "  End 9\r\n"
      "EndIf\r\n");
  Process interpreter = program.Start();
  EXPECT_EQ(interpreter.WaitForExit(), 9u);
}

// The main menu's own item shows the information box; afterwards %MENUITEM is 254.
TEST(Windows, TheBuiltInMenuItemShowsTheInformationBox) {
  const Program program(
      "Print \"x\"\r\n"
      "SetMenuItem 255\r\n"
      "WindowTitle \"y\"\r\n"  // a statement that touches Windows: the pump runs right after it
      "End %MenuItem - 250\r\n");
  Process interpreter = program.Start();
  const Box box = interpreter.WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Q U E N D R A");
  PressButton(box, IDOK);
  EXPECT_EQ(interpreter.WaitForExit(), 4u);
}

// SETMENUITEM of the item's number (16 bits of it) shows the box before the very next statement, which
// reads 254, whether pumping is on or not.
TEST(Windows, SetMenuItemShowsTheInformationBoxBeforeTheNextStatement) {
  for (const char* start : {"SetMenuItem 255\r\n", "SetMenuItem 255 + 65536\r\n",
                            "Set(\"FastMode\", 1)\r\nSetMenuItem 255\r\n"}) {
    SCOPED_TRACE(start);
    const Program program(std::string("Print \"x\"\r\n") + start + "End %MenuItem - 250\r\n");
    Process interpreter = program.Start();
    const Box box = interpreter.WaitForMessageBox();
    EXPECT_EQ(box.caption, L"Q U E N D R A");
    PressButton(box, IDOK);
    EXPECT_EQ(interpreter.WaitForExit(), 4u);
  }
}

}  // namespace
}  // namespace quendra::driver

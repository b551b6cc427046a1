// Drives the real editor's option dialogs: what "&Ok" stores reaches the settings file without a message,
// and the next start shows it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/app/editor_fixture.h"

namespace quendra::driver {
namespace {

// The control's messages, by number: the tests speak to another process's window.
constexpr UINT kStyleGetSize = 2485;
constexpr UINT kStyleGetBold = 2483;
constexpr int kDefaultStyle = 32;
constexpr int kCommentStyle = 1;

struct Descendants {
  std::wstring class_name;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectDescendant(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Descendants*>(context);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (_wcsicmp(name, search.class_name.c_str()) == 0) search.found.push_back(window);
  return TRUE;
}

// The dialog's controls of one class, in the order of their making.
std::vector<HWND> ControlsOf(HWND dialog, std::wstring_view class_name) {
  Descendants search{std::wstring(class_name), {}};
  EnumChildWindows(dialog, CollectDescendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ButtonOf(HWND dialog, std::wstring_view caption) {
  for (const HWND button : ControlsOf(dialog, L"Button"))
    if (WindowText(button) == caption) return button;
  return nullptr;
}

HWND OpenDialog(const Process& editor, HWND main, int command, std::wstring_view title) {
  PostMessageW(main, WM_COMMAND, command, 0);
  const HWND dialog = editor.WaitForWindow(title);
  editor.WaitUntil([&] { return ButtonOf(dialog, L"&Ok") != nullptr; }, "the dialog's buttons");
  return dialog;
}

void PressOk(const Process& editor, HWND dialog) {
  PostMessageW(ButtonOf(dialog, L"&Ok"), BM_CLICK, 0, 0);
  // A message box here would fail the wait.
  editor.WaitUntil([&] { return !IsWindow(dialog); }, "the dialog closed by Ok");
}

class OptionDialogs : public Editor {
 protected:
  std::wstring Setting(const wchar_t* section, const wchar_t* key) const {
    wchar_t value[1024] = {};
    GetPrivateProfileStringW(section, key, L"-", value, 1024, SettingsFile().c_str());
    return value;
  }
};

TEST_F(OptionDialogs, TheFontDialogStoresFontAndSizeAndTheNextStartUsesThem) {
  {
    Process editor = StartEditor();
    const HWND main = MainWindow(editor);
    const HWND dialog = OpenDialog(editor, main, 630, L"Schrift auswählen:");
    const HWND families = ControlsOf(dialog, L"ComboBox").at(0);
    editor.WaitUntil([&] { return SendMessageW(families, CB_GETCOUNT, 0, 0) > 0; }, "the font families");
    ASSERT_NE(SendMessageW(families, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(L"Liberation Mono")),
              CB_ERR);
    SendMessageW(ControlsOf(dialog, L"Edit").at(0), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"14"));
    PressOk(editor, dialog);
    EXPECT_EQ(Setting(L"QuendraFree\\Schrift", L"FontName"), L"Liberation Mono");
    EXPECT_EQ(Setting(L"QuendraFree\\Schrift", L"Size"), L"14");
    EXPECT_EQ(SendMessageW(ShownEditor(main), kStyleGetSize, kDefaultStyle, 0), 14) << "applied at once";
    CloseAndExpectExit(editor, main);
  }
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  EXPECT_EQ(SendMessageW(ShownEditor(main), kStyleGetSize, kDefaultStyle, 0), 14);
  const HWND dialog = OpenDialog(editor, main, 630, L"Schrift auswählen:");
  // The list is filled and the stored family selected after the dialog is shown.
  editor.WaitUntil([&] { return WindowText(ControlsOf(dialog, L"ComboBox").at(0)) == L"Liberation Mono"; },
                   "the stored family selected");
  EXPECT_EQ(WindowText(ControlsOf(dialog, L"Edit").at(0)), L"14");
  PostMessageW(ButtonOf(dialog, L"&Abbruch"), BM_CLICK, 0, 0);
  editor.WaitUntil([&] { return !IsWindow(dialog); }, "the dialog closed");
  CloseAndExpectExit(editor, main);
}

TEST_F(OptionDialogs, TheColourDialogStoresEveryColourAndBoldFlagAndTheNextStartUsesThem) {
  {
    Process editor = StartEditor();
    const HWND main = MainWindow(editor);
    ASSERT_EQ(SendMessageW(ShownEditor(main), kStyleGetBold, kCommentStyle, 0), 0);
    const HWND dialog = OpenDialog(editor, main, 631, L"Syntaxfarben");
    // The first of the ten bold boxes is that of "Kommentare:".
    std::vector<HWND> boxes;
    for (const HWND button : ControlsOf(dialog, L"Button"))
      if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX) boxes.push_back(button);
    ASSERT_EQ(boxes.size(), 10u);
    SendMessageW(boxes[0], BM_SETCHECK, BST_CHECKED, 0);
    PressOk(editor, dialog);
    EXPECT_EQ(Setting(L"QuendraFree\\QuendedFree", L"SyntaxFarben"), L"OK");
    EXPECT_EQ(Setting(L"QuendraFree\\QuendedFree", L"cbKommentar"), L"1");
    EXPECT_EQ(Setting(L"QuendraFree\\QuendedFree", L"cKommentar"), std::to_wstring(RGB(255, 0, 0)));
    for (const wchar_t* key :
         {L"cNormal",      L"cAktuell",   L"cZahl",     L"cFunktion",   L"cStrings",   L"cOperator",
          L"cStruktur",    L"cBefehl",    L"cPapier",   L"cBezeichner", L"cSysvar",    L"cDirekt",
          L"cbZahl",       L"cbFunktion", L"cbStrings", L"cbOperator",  L"cbStruktur", L"cbBefehl",
          L"cbBezeichner", L"cbSysvar",   L"cbDirekt"})
      EXPECT_NE(Setting(L"QuendraFree\\QuendedFree", key), L"-") << Utf8(key);
    EXPECT_EQ(SendMessageW(ShownEditor(main), kStyleGetBold, kCommentStyle, 0), 1) << "applied at once";
    CloseAndExpectExit(editor, main);
  }
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  EXPECT_EQ(SendMessageW(ShownEditor(main), kStyleGetBold, kCommentStyle, 0), 1);
  CloseAndExpectExit(editor, main);
}

TEST_F(OptionDialogs, TheGeneralSettingsStoreBothCommandsWithoutQuotesAndTheNextStartShowsThem) {
  {
    Process editor = StartEditor();
    const HWND main = MainWindow(editor);
    const HWND dialog = OpenDialog(editor, main, 650, L"Allgemeine Einstellungen");
    const std::vector<HWND> fields = ControlsOf(dialog, L"Edit");
    ASSERT_EQ(fields.size(), 2u);
    SendMessageW(fields[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\"C:\\Werkzeuge\\lauf.exe\" -x"));
    SendMessageW(fields[1], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\"C:\\Werkzeuge\\wasmon.exe\""));
    PressOk(editor, dialog);
    EXPECT_EQ(Setting(L"QuendraFree\\Allgemein", L"Interpreter"), L"C:\\Werkzeuge\\lauf.exe -x");
    EXPECT_EQ(Setting(L"QuendraFree\\Allgemein", L"Wasmon"), L"C:\\Werkzeuge\\wasmon.exe");
    CloseAndExpectExit(editor, main);
  }
  Process editor = StartEditor();
  const HWND main = MainWindow(editor);
  const HWND dialog = OpenDialog(editor, main, 650, L"Allgemeine Einstellungen");
  const std::vector<HWND> fields = ControlsOf(dialog, L"Edit");
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(WindowText(fields[0]), L"\"C:\\Werkzeuge\\lauf.exe -x\"");
  EXPECT_EQ(WindowText(fields[1]), L"\"C:\\Werkzeuge\\wasmon.exe\"");
  PostMessageW(ButtonOf(dialog, L"&Abbrechen"), BM_CLICK, 0, 0);
  editor.WaitUntil([&] { return !IsWindow(dialog); }, "the dialog closed");
  CloseAndExpectExit(editor, main);
}

}  // namespace
}  // namespace quendra::driver

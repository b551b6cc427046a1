// The find, replace and option dialogs in real windows, driven from a thread of their own as a user
// would: fields typed into, buttons clicked, and what the dialogs stored read back afterwards.
#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/text/ansi_literal.h"
#include "editor/control/option_dialogs.h"
#include "editor/control/search_dialogs.h"
#include "tests/driver/driver.h"
#include "tests/editor/control/control_fixture.h"

namespace quendra::editor {
namespace {

std::vector<std::string> informed;
void Collect(std::string_view text, std::string_view) { informed.emplace_back(text); }

HWND WaitForDialog(const char* title) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (const HWND dialog = FindWindowA("#32770", title)) return dialog;
    Sleep(10);
  }
  return nullptr;
}

// The dialog's controls are made one after another: wait until the one asked for is there.
HWND Child(HWND dialog, const char* window_class, const char* text, int skip = 0) {
  for (int tries = 0; tries < 1000; ++tries) {
    HWND child = nullptr;
    for (int i = 0; i <= skip; ++i) child = FindWindowExA(dialog, child, window_class, text);
    if (child) return child;
    Sleep(10);
  }
  return nullptr;
}

void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }
void Type(HWND field, const std::string& text) {
  SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
std::string Read(HWND window) {
  char text[512] = {};
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// A dialog fills its fields once its controls are made: typing before that would be overwritten.
HWND FilledField(HWND dialog, const std::string& text, int skip = 0) {
  const HWND field = Child(dialog, "EDIT", nullptr, skip);
  for (int tries = 0; tries < 1000 && Read(field) != text; ++tries) Sleep(10);
  return field;
}

// The window that has the focus on the dialog's thread.
HWND FocusOf(HWND dialog) {
  GUITHREADINFO info{sizeof info};
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
  return info.hwndFocus;
}

void WaitForFocus(HWND dialog, HWND window) {
  for (int tries = 0; tries < 1000 && FocusOf(dialog) != window; ++tries) Sleep(10);
}

class Dialogs : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    informed.clear();
    Prompts().inform = Collect;
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    settings_ = std::string(folder) + "control_dialogs.cfg";
    DeleteFileA(settings_.c_str());
  }

  // Runs the body on the program thread while `user` acts on the dialog windows.
  void RunWithUser(std::function<void()> body, std::function<void()> user) {
    std::thread acting(user);
    Run([&] {
      SettingsFile = settings_;
      body();
    });
    acting.join();
  }

  std::string Stored(const char* section, const char* key) {
    char value[256] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, settings_.c_str());
    return value;
  }

  std::string settings_;
};

TEST_F(Dialogs, FindSearchesBothWaysAndKeepsWhatItSearchedFor) {
  std::string shown_text;
  RunWithUser(
      [] {
        ControlWindow window;
        window.editor.SendText(SCI_SETTEXT, 0, "ab x ab");
        window.editor.Send(SCI_GOTOPOS, 0);
        tsuch search;
        search.SetSearchText("zu Beginn");
        ShowFindDialog(search, window.editor);
        CHECK_EQUAL(search.SearchText().str(), std::string("ab"));
        CHECK_EQUAL(search.ReplaceMode(), 0);
        CHECK_EQUAL(window.editor.Send(SCI_GETSELECTIONSTART), 0);  // walked back up
        ShowFindDialog(search, window.editor);                      // typed over, then cancelled
        CHECK_EQUAL(search.SearchText().str(), std::string("ab"));
        ShowFindDialog(search, window.editor);  // Enter searches and closes
        CHECK_EQUAL(window.editor.Send(SCI_GETSELECTIONSTART), 5);
      },
      [&] {
        HWND dialog = WaitForDialog("Suchen");
        Type(FilledField(dialog, "zu Beginn"), "ab");
        const HWND next = Child(dialog, "BUTTON", "&Weitersuchen");
        for (int i = 0; i < 3; ++i) Click(next);
        Click(Child(dialog, "BUTTON", "nach &oben"));
        Click(next);
        Click(next);
        Click(Child(dialog, "BUTTON", "&Abbruch"));
        while (IsWindow(dialog)) Sleep(10);
        dialog = WaitForDialog("Suchen");
        shown_text = Read(FilledField(dialog, "ab"));
        Type(Child(dialog, "EDIT", nullptr), "zz");
        Click(Child(dialog, "BUTTON", "&Abbruch"));
        while (IsWindow(dialog)) Sleep(10);
        dialog = WaitForDialog("Suchen");
        FilledField(dialog, "ab");
        driver::PressChord(dialog, {VK_RETURN});
      });
  EXPECT_EQ(shown_text, "ab");
  EXPECT_EQ(informed, std::vector<std::string>{"\"ab\" nicht gefunden!"});
}

TEST_F(Dialogs, ReplaceFindsReplacesAndReplacesAll) {
  bool replace_enabled_at_start = true;
  RunWithUser(
      [] {
        ControlWindow window;
        window.editor.SendText(SCI_SETTEXT, 0, "a x a x a x");
        window.editor.Send(SCI_GOTOPOS, 0);
        tsuch search;
        search.SetReplacement("zu Beginn");
        ShowReplaceDialog(search, window.editor);
        CHECK_EQUAL(window.editor.Text(), std::string("a yy a yy a yy"));
        CHECK_EQUAL(search.Replacement().str(), std::string("yy"));
        CHECK_EQUAL(search.ReplaceMode(), 1);
      },
      [&] {
        const HWND dialog = WaitForDialog("Suchen & Ersetzen");
        Type(FilledField(dialog, "zu Beginn", 1), "yy");
        replace_enabled_at_start = IsWindowEnabled(Child(dialog, "BUTTON", "&Ersetzen"));
        Type(Child(dialog, "EDIT", nullptr), "x");
        Click(Child(dialog, "BUTTON", "&Weitersuchen"));
        // Wait until the search has enabled "Ersetzen", then replace that hit and the rest.
        while (!IsWindowEnabled(Child(dialog, "BUTTON", "&Ersetzen"))) Sleep(10);
        Click(Child(dialog, "BUTTON", "&Ersetzen"));
        Click(Child(dialog, "BUTTON", "A&lle ersetzen"));
        Click(Child(dialog, "BUTTON", "&Abbruch"));
      });
  EXPECT_FALSE(replace_enabled_at_start);
  EXPECT_EQ(informed, std::vector<std::string>{"\"x\" 2 mal gefunden und ersetzt!"});
}

TEST_F(Dialogs, FontStoresTheChosenFamilyAndAnySize) {
  std::string selected;
  RunWithUser(
      [] {
        tschrift font;
        font.SetName("Courier");
        font.SetSize(10);
        CHECK_EQUAL(ShowFontDialog(font), 1);
        CHECK_EQUAL(font.Size(), 40);
        CHECK_TRUE(font.Name().str().starts_with("Courier"));
        font.SetSize(12);
        CHECK_EQUAL(ShowFontDialog(font), 0);
        CHECK_EQUAL(font.Size(), 12);
      },
      [&] {
        HWND dialog = WaitForDialog("Schrift auswählen:"_ansi);
        const HWND families = Child(dialog, "COMBOBOX", nullptr);
        for (int tries = 0; tries < 1000 && Read(families).empty(); ++tries) Sleep(10);
        selected = Read(families);
        Type(Child(dialog, "EDIT", nullptr), "40");
        Click(Child(dialog, "BUTTON", "&Ok"));
        while (IsWindow(dialog)) Sleep(10);
        dialog = WaitForDialog("Schrift auswählen:"_ansi);
        Child(dialog, "BUTTON", "&Abbruch");
        Type(Child(dialog, "EDIT", nullptr), "20");
        SendMessageA(dialog, WM_CLOSE, 0, 0);
      });
  EXPECT_TRUE(selected.starts_with("Courier")) << selected;
  EXPECT_EQ(Stored(kFontSection, "FontName"), selected);
  EXPECT_EQ(Stored(kFontSection, "Size"), "40");
}

TEST_F(Dialogs, ColoursApplyToEveryEditorAndOkStoresThem) {
  RunWithUser(
      [] {
        ControlWindow first, second;
        xscitorv* open[] = {&first.editor, &second.editor};
        CHECK_EQUAL(ShowColorDialog(open, first.editor.Window()), 0);  // applied, then cancelled
        CHECK_EQUAL(first.editor.Send(SCI_STYLEGETBOLD, 1), 1);
        CHECK_EQUAL(second.editor.Send(SCI_STYLEGETBOLD, 1), 1);
        CHECK_EQUAL(ShowColorDialog(open, first.editor.Window()), 1);
      },
      [] {
        HWND dialog = WaitForDialog("Syntaxfarben");
        const HWND cancel = Child(dialog, "BUTTON", "&Abbrechen");  // made after every check box is set
        Click(Child(dialog, "BUTTON", "", 3));                      // the first check box: comments in bold
        Click(Child(dialog, "BUTTON", "An&wenden"));
        Click(cancel);
        while (IsWindow(dialog)) Sleep(10);
        dialog = WaitForDialog("Syntaxfarben");
        Click(Child(dialog, "BUTTON", "&Ok"));
      });
  EXPECT_EQ(Stored(kEditorSection, "cbKommentar"), "1");
  EXPECT_EQ(Stored(kEditorSection, "cAktuell"), std::to_string(0xE0FFFF));
  EXPECT_EQ(Stored(kEditorSection, "SyntaxFarben"), "OK");
}

TEST_F(Dialogs, SettingsKeepCommandsQuotedAndStoreThemWithout) {
  RunWithUser(
      [] {
        toptionen options;
        options.SetInterpreter("\"C:\\quendra.exe\"");
        options.SetScriptRunner("wasmon");
        ShowSettingsDialog(options);  // cancelled
        CHECK_EQUAL(options.Interpreter().str(), std::string("\"C:\\quendra.exe\""));
        ShowSettingsDialog(options);
        CHECK_EQUAL(options.Interpreter().str(), std::string("\"C:\\Program Files\\q.exe\""));
        CHECK_EQUAL(options.ScriptRunner().str(), std::string("\"C:\\Tools\\Runner.exe\" -x"));
        CHECK_EQUAL(options.ScriptFolder().str(), std::string("C:\\Tools\\"));
      },
      [] {
        HWND dialog = WaitForDialog("Allgemeine Einstellungen");
        Type(FilledField(dialog, "wasmon", 1), "x");
        Type(Child(dialog, "EDIT", nullptr), "C:\\other.exe");
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);  // Escape
        while (IsWindow(dialog)) Sleep(10);
        dialog = WaitForDialog("Allgemeine Einstellungen");
        FilledField(dialog, "wasmon", 1);
        Type(Child(dialog, "EDIT", nullptr), "C:\\Program Files\\q.exe");
        Type(Child(dialog, "EDIT", nullptr, 1), "\"C:\\Tools\\Runner.exe\" -x");
        Click(Child(dialog, "BUTTON", "&Ok"));
      });
  EXPECT_EQ(Stored(kGeneralSection, "Interpreter"), "C:\\Program Files\\q.exe");
  EXPECT_EQ(Stored(kGeneralSection, "Wasmon"), "C:\\Tools\\Runner.exe -x");
}

// Enter in a field searches once, as "&Weitersuchen" does, and takes the focus on to the next window.
TEST_F(Dialogs, EnterInTheReplaceDialogSearchesOnceAndMovesTheFocusOn) {
  HWND next = nullptr, focus_after_enter = nullptr;
  RunWithUser(
      [] {
        ControlWindow window;
        window.editor.SendText(SCI_SETTEXT, 0, "a x a x a x");
        window.editor.Send(SCI_GOTOPOS, 0);
        tsuch search;
        search.SetSearchText("x");
        ShowReplaceDialog(search, window.editor);
        CHECK_EQUAL(window.editor.Send(SCI_GETSELECTIONSTART), 6);  // two presses, two searches
      },
      [&] {
        const HWND dialog = WaitForDialog("Suchen & Ersetzen");
        const HWND field = FilledField(dialog, "x");
        next = GetWindow(field, GW_HWNDNEXT);
        driver::Click(field, {5, 5});
        WaitForFocus(dialog, field);
        driver::PressChord(dialog, {VK_RETURN});
        WaitForFocus(dialog, next);
        focus_after_enter = FocusOf(dialog);
        driver::PressChord(dialog, {VK_RETURN});
        WaitForFocus(dialog, GetWindow(next, GW_HWNDNEXT));  // pressed before the click below
        Click(Child(dialog, "BUTTON", "&Abbruch"));
      });
  EXPECT_EQ(focus_after_enter, next);
  EXPECT_EQ(informed, std::vector<std::string>{});
}

}  // namespace
}  // namespace quendra::editor

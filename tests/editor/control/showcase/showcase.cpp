// Shows one configured control with coloured source and a collapsed fold, to look at; with the
// argument find, replace, font, colors or settings it shows that dialog over it.
#include <windows.h>

#include <cstring>

#include "editor/control/core/classes.h"
#include "editor/control/globals.h"
#include "editor/control/option_dialogs.h"
#include "editor/control/search_dialogs.h"
#include "editor/control/xscitorv.h"
#include "editor/runtime/win32/gui_thread.h"
#include "editor/runtime/win32/list_controls.h"
#include "tests/editor/control/control_window.h"

namespace {

using namespace quendra;

constexpr const char* kSource =
    "$I windows.inc ' Kopf\r\n"
    "'{ Hauptteil\r\n"
    "Proc Main\r\n"
    "  Declare Gr\xF6\xDF"
    "e%, s$\r\n"
    "  If %hwnd <> 0 : Print \"Zeile\\n\" : EndIf\r\n"
    "  While Gr\xF6\xDF"
    "e% < 10 ' z\xE4hlen\r\n"
    "    Gr\xF6\xDF"
    "e% = Gr\xF6\xDF"
    "e% + $FF\r\n"
    "  Wend\r\n"
    "  s$ = \"offen\r\n"
    "EndProc\r\n"
    "'}\r\n"
    "Proc Hilfe\r\n"
    "  Print mid$(s$, 1)\r\n"
    "EndProc\r\n"
    "SubClassProc\r\n"
    "  Select %smessage\r\n"
    "  CaseOf 1\r\n"
    "    x& = ~WM_USER\r\n"
    "  EndSelect\r\n"
    "EndProc\r\n";

const char* scene = "";

void ShowDialog(editor::xscitorv& editor) {
  if (!std::strcmp(scene, "find") || !std::strcmp(scene, "replace")) {
    editor::tsuch search;
    search.SetSearchText(
        "Gr\xF6\xDF"
        "e%");
    search.SetReplacement("Breite%");
    search.SetMatchCase(true);
    if (!std::strcmp(scene, "find")) editor::ShowFindDialog(search, editor);
    editor::ShowReplaceDialog(search, editor);
  } else if (!std::strcmp(scene, "font")) {
    editor::tschrift font;
    font.SetName("Courier New");
    font.SetSize(10);
    editor::ShowFontDialog(font);
  } else if (!std::strcmp(scene, "colors")) {
    editor::xscitorv* open[] = {&editor};
    editor::ShowColorDialog(open, editor.Window());
  } else if (!std::strcmp(scene, "settings")) {
    editor::toptionen options;
    options.SetInterpreter("\"C:\\Quendra\\quendra.exe\"");
    options.SetScriptRunner("\"C:\\Quendra\\wasmon.exe\"");
    editor::ShowSettingsDialog(options);
  }
}

void Show() {
  editor::RegisterEditorClasses();
  editor::SyntaxColorSettings = editor::kTestColors;
  editor::SyntaxColorSettings.bold_structure = 1;
  // Shown only once it holds its text.
  editor::ControlWindow window(640, 420, 2, 0);
  editor::xscitorv& editor = window.editor;
  editor.SendText(SCI_SETTEXT, 0, kSource);
  editor.Send(SCI_COLOURISE, 0, -1);
  editor.Send(SCI_FOLDLINE, 11, SC_FOLDACTION_CONTRACT);  // Proc Hilfe
  editor.Send(SCI_GOTOLINE, 4);
  ShowWindow(window.frame, SW_SHOWNORMAL);
  ShowDialog(editor);
  for (;;) Sleep(1000);  // the screenshot ends the program
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) scene = argv[1];
  return runtime::run_runtime(GetModuleHandleA(nullptr), Show);
}

#include "editor/app/editing_commands.h"

#include <windows.h>

#include <Scintilla.h>
#include <commdlg.h>

#include <ctime>
#include <fstream>
#include <string>

#include "common/text/ansi_literal.h"
#include "editor/app/input_box.h"
#include "editor/control/globals.h"
#include "editor/runtime/win32/system_environment.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

struct LineRange {
  int first;
  int last;
};

LineRange SelectedLines(xscitorv& editor) { return {editor.GetSelStartLine(), editor.GetSelEndLine()}; }

// From the start of the first line to the start of the last, as the commands leave it.
void Reselect(xscitorv& editor, LineRange lines) {
  editor.GotoLine(lines.first);
  editor.Send(SCI_SETCURRENTPOS, editor.Send(SCI_POSITIONFROMLINE, lines.last));
}

void InsertInFront(xscitorv& editor, LineRange lines, const std::string& text) {
  editor.Send(SCI_BEGINUNDOACTION);
  for (int line = lines.first; line <= lines.last; ++line)
    editor.SendText(SCI_INSERTTEXT, editor.Send(SCI_POSITIONFROMLINE, line), text);
  editor.Send(SCI_ENDUNDOACTION);
  Reselect(editor, lines);
}

// The text that the indent commands put in front of lines: one blank, or what 322 was given last.
std::string& IndentText() {
  static std::string text = " ";
  return text;
}

}  // namespace

void IndentLines(App& app) {
  IndentText() = " ";
  InsertInFront(app.CurrentEditor(), SelectedLines(app.CurrentEditor()), IndentText());
}

// The first character of each line goes, whatever it is; a line with nothing before its end stays.
void UnindentLines(App& app) {
  xscitorv& editor = app.CurrentEditor();
  const LineRange lines = SelectedLines(editor);
  editor.Send(SCI_BEGINUNDOACTION);
  for (int line = lines.first; line <= lines.last; ++line) {
    const int start = editor.Send(SCI_POSITIONFROMLINE, line);
    if (editor.Send(SCI_GETLINEENDPOSITION, line) > start) editor.Send(SCI_DELETERANGE, start, 1);
  }
  editor.Send(SCI_ENDUNDOACTION);
  Reselect(editor, lines);
  // The clipboard ends empty, as it always did after this command.
  runtime::set_clipboard_text("");
}

void IndentLinesWithText(App& app) {
  xscitorv& editor = app.CurrentEditor();
  const LineRange lines = SelectedLines(editor);
  IndentText() =
      InputBox(app.ui.window, "Bitte Einrück-Text eingeben:"_ansi, "Einrücken mit Text"_ansi, IndentText())
          .value_or("");
  if (IndentText().empty()) return Reselect(editor, lines);
  InsertInFront(editor, lines, IndentText());
}

void SaveSelectionAs(App& app) {
  runtime::FileChoice choice;
  choice.title = "Markierten Text speichern:";
  choice.filter = "Beliebige Datei (*.*)\0*.*\0";
  choice.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const std::string name = runtime::choose_file(true, choice).str();
  if (name.empty()) return;
  xscitorv& editor = app.CurrentEditor();
  const LineRange lines = SelectedLines(editor);
  std::string text;
  for (int line = lines.first; line <= lines.last; ++line) {
    std::string content = editor.GetLine(line).str();
    std::erase(content, '\r');
    text += content + "\r\n";
  }
  std::ofstream file(name.c_str(), std::ios::binary);
  file << text;
  file.close();
  if (!file) Prompts().file_error("Die Datei " + name + " kann nicht geschrieben werden.");
}

// Put in directly; the clipboard ends with the same text, as it always did.
void InsertDateAndTime(App& app) {
  const std::time_t now = std::time(nullptr);
  char text[64] = {};
  std::strftime(text, sizeof(text), "%d.%m.%Y - %H:%M ", std::localtime(&now));
  app.CurrentEditor().SendText(SCI_REPLACESEL, 0, text);
  runtime::set_clipboard_text(text);
}

}  // namespace quendra::editor

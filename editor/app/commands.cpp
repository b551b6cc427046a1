#include "editor/app/commands.h"

#include <windows.h>

#include <Scintilla.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/ansi_literal.h"
#include "editor/app/backups.h"
#include "editor/app/command_ids.h"
#include "editor/app/documents.h"
#include "editor/app/editing_commands.h"
#include "editor/app/input_box.h"
#include "editor/app/main_window.h"
#include "editor/app/printing.h"
#include "editor/app/recent_files.h"
#include "editor/app/settings.h"
#include "editor/app/user_menu.h"
#include "editor/control/core/classes.h"
#include "editor/control/globals.h"
#include "editor/control/option_dialogs.h"
#include "editor/control/search_dialogs.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

constexpr char kTemporaryFile[] = "~~temp~~.tvl";

// Starts a program without waiting; one that does not start is not reported.
void Start(const std::string& command_line) { WinExec(command_line.c_str(), SW_SHOWNORMAL); }

std::string SystemProgram(const char* name) {
  char folder[MAX_PATH] = {};
  GetSystemDirectoryA(folder, MAX_PATH);
  return '"' + std::string(folder) + "\\" + name + '"';
}

void SetToolEnvironment(const App& app) {
  SetEnvironmentVariableA("QND_PATH", app.options.include_path.c_str());
  SetEnvironmentVariableA("QND_RUNTIME", "");
}

void NewFile(App& app) { NewDocument(app); }

void OpenFile(App& app) {
  const std::string name = OpenFileDialog(app, "Öffnen"_ansi);
  if (!name.empty() && OpenDocument(app, name)) AddRecentFile(app, name);
}

void Save(App& app) { SaveDocument(app, app.current); }
void SaveAs(App& app) { SaveDocumentAs(app, app.current); }
void Close(App& app) { CloseDocument(app); }
void CloseAll(App& app) { CloseAllDocuments(app); }
void Exit(App& app) { app.end_requested = true; }
void ClearRecent(App& app) { ClearRecentFiles(app); }

void Undo(App& app) { app.CurrentEditor().Undo(); }
void Redo(App& app) { app.CurrentEditor().Redo(); }
void Cut(App& app) { app.CurrentEditor().Cut(); }
void Copy(App& app) { app.CurrentEditor().Copy(); }
void Paste(App& app) { app.CurrentEditor().Paste(); }
void Delete(App& app) { app.CurrentEditor().Clear(); }
void DeleteAll(App& app) { app.CurrentEditor().ClearAll(); }
void SelectAll(App& app) { app.CurrentEditor().SelectAll(); }
void DeleteLine(App& app) { app.CurrentEditor().DeleteLine(); }

void ToggleFolds(App& app) { app.CurrentEditor().Send(SCI_FOLDALL, SC_FOLDACTION_TOGGLE); }

void StartProgram(App& app) {
  const std::string name = OpenFileDialog(app, "Programm aufrufen:", "*.exe");
  if (!name.empty()) Start('"' + name + '"');
}

void DialogDesigner(App& app) {
  Start(app.options.script_runner + " \"" + app.options.script_folder + "dialoge.wsm\"");
}
void MenuDesigner(App& app) {
  Start(app.options.script_runner + " \"" + app.options.script_folder + "menue.wsm\"");
}
void Calculator(App&) { Start(SystemProgram("calc.exe")); }
void ClipboardViewer(App&) { Start(SystemProgram("clipbrd.exe")); }
void CharacterTable(App& app) { Start('"' + app.options.script_folder + "ansi.exe\""); }

void WriteNavigationMode(App& app, NavigationMode mode) {
  app.options.navigation = mode;
  app.navigation_mode = static_cast<int>(mode);
  CheckNavigationMode(app);
  LayoutMainWindow(app);
  const char* value = mode == NavigationMode::List ? "J" : mode == NavigationMode::None ? "N" : "T";
  WriteSetting(app, kSettingsSection, "Navi", value);
  if (mode != NavigationMode::None)
    UpdateNavigation(app.CurrentEditor(), app.ui.navigation, static_cast<int>(mode));
}

void ListNavigation(App& app) { WriteNavigationMode(app, NavigationMode::List); }
void TreeNavigation(App& app) { WriteNavigationMode(app, NavigationMode::Tree); }
void NoNavigation(App& app) { WriteNavigationMode(app, NavigationMode::None); }

void RefreshNavigation(App& app) {
  if (app.options.navigation != NavigationMode::None)
    UpdateNavigation(app.CurrentEditor(), app.ui.navigation, static_cast<int>(app.options.navigation));
}

void BackupOnLoad(App& app) {
  app.options.backup_on_load = !app.options.backup_on_load;
  const bool on = app.options.backup_on_load;
  const runtime::MenuCheck mark{static_cast<UINT>(Id(Command::BackupOnLoad)), on ? TRUE : FALSE};
  runtime::check_menu_items(app.ui.menu_bar, {&mark, 1});
  WriteSetting(app, kSettingsSection, "BackUp", on ? "J" : "N");
}

// Looks the keyword up in the help file; an empty or unknown one opens its index. Without the viewer
// nothing happens.
void ShowHelp(App& app, const std::string& keyword) {
  runtime::show_help(app.options.script_folder + "quendra.chm", keyword);
}

void Contents(App& app) { ShowHelp(app, "INHALT"); }
void Reference(App& app) { ShowHelp(app, "Referenz"); }
void ContextHelp(App& app) { ShowHelp(app, app.CurrentEditor().GetWordAtCaret().str()); }
void SearchHelp(App& app) { ShowHelp(app, ""); }
void EditorHelp(App& app) { ShowHelp(app, "Quended"); }

void About(App&) {
  runtime::message_box("Quended für Quendra 11.2 Free\r\nder Editor für QuendraFree"_ansi, "QuendedFree",
                       MB_OK | MB_ICONINFORMATION);
}

void Run(App& app) { RunDocument(app); }

void Print(App& app) { PrintDocument(app, app.current); }

void Backup(App& app) { CreateBackup(app, app.current); }

void Restore(App& app) {
  RestoreBackup(app);
  RefreshNavigation(app);
}

// The file's lines as they go in: each ends in CR LF, the last one too, whatever line ends the file
// has. Every other byte stays as it is.
std::string LinesWithCrLf(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + 2);
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    text.append(line).append("\r\n");
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return text;
}

// The file goes in at the caret, which ends behind it; the clipboard keeps what it holds.
void InsertFile(App& app) {
  const std::string name = OpenFileDialog(app, "Datei importieren:");
  if (name.empty()) return;
  std::string bytes;
  if (!ReadWholeFile(name, bytes)) {
    Prompts().file_error("Die Datei " + name + " kann nicht gelesen werden.");
    return;
  }
  const std::string text = LinesWithCrLf(bytes);
  xscitorv& editor = app.CurrentEditor();
  editor.Send(SCI_BEGINUNDOACTION);
  editor.Send(SCI_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
  editor.Send(SCI_ADDTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  editor.Send(SCI_ENDUNDOACTION);
}

// The find dialog's record, kept for find-next for the whole run.
tsuch& SearchState() {
  static tsuch search;
  return search;
}

void Find(App& app) { ShowFindDialog(SearchState(), app.CurrentEditor()); }
void Replace(App& app) { ShowReplaceDialog(SearchState(), app.CurrentEditor()); }
void FindNextHit(App& app) { FindNext(SearchState(), app.CurrentEditor()); }

void GotoLine(App& app) {
  xscitorv& editor = app.CurrentEditor();
  const std::string prompt = "Zeilennummer (1 - " + std::to_string(editor.GetLineCount()) + "):";
  const auto answer = InputBox(app.ui.window, prompt, "Gehe zu", "1");
  const int line = answer ? SettingNumber(*answer, 0) : 0;
  if (line > 0) editor.GotoLine(line - 1);
}

void TabWidth(App& app) {
  const auto answer =
      InputBox(app.ui.window, "Tabulator-Weite:", "Tabulator", std::to_string(EditorTabWidth));
  const int width = answer ? SettingNumber(*answer, 0) : 0;
  if (width < 1 || width > 256) return;
  app.CurrentEditor().SetTabWidth(width);
  EditorTabWidth = width;
  WriteSetting(app, kSettingsSection, "Tab", std::to_string(width));
}

void IncludePath(App& app) {
  const auto answer = InputBox(app.ui.window, "Vollständiger Suchpfad für Include-Dateien:"_ansi,
                               "INCLUDE-PFAD", app.options.include_path);
  if (!answer || answer->empty()) return;
  app.options.include_path = *answer;
  WriteSetting(app, std::string(kProductName) + "\\COMPILE", "Include", *answer);
}

void Font(App& app) {
  tschrift font;
  font.SetName(EditorFontName);
  font.SetSize(EditorFontSize);
  if (!ShowFontDialog(font)) return;
  for (Document& document : app.documents) document.editor->SetFont(font.Name(), font.Size());
  EditorFontName = font.Name();
  EditorFontSize = font.Size();
}

void SyntaxColors(App& app) {
  std::vector<xscitorv*> open;
  for (Document& document : app.documents) open.push_back(document.editor.get());
  ShowColorDialog(open, app.CurrentEditor().Window());
}

void GeneralSettings(App& app) {
  toptionen options;
  options.SetInterpreter(app.options.interpreter);
  options.SetScriptRunner(app.options.script_runner);
  options.SetScriptFolder(app.options.script_folder);
  ShowSettingsDialog(options);
  app.options.interpreter = options.Interpreter().str();
  app.options.script_runner = options.ScriptRunner().str();
  app.options.script_folder = options.ScriptFolder().str();
}

using Handler = void (*)(App&);

struct CommandEntry {
  Command command;
  Handler handler;
};

constexpr CommandEntry kCommands[] = {
    {Command::ToggleFolds, ToggleFolds},
    {Command::NewFile, NewFile},
    {Command::Close, Close},
    {Command::OpenFile, OpenFile},
    {Command::SaveAs, SaveAs},
    {Command::Save, Save},
    {Command::CloseAll, CloseAll},
    {Command::StartProgram, StartProgram},
    {Command::Exit, Exit},
    {Command::ClearRecent, ClearRecent},
    {Command::Undo, Undo},
    {Command::Redo, Redo},
    {Command::Cut, Cut},
    {Command::Copy, Copy},
    {Command::Paste, Paste},
    {Command::Delete, Delete},
    {Command::DeleteAll, DeleteAll},
    {Command::SelectAll, SelectAll},
    {Command::DeleteLine, DeleteLine},
    {Command::Indent, IndentLines},
    {Command::Unindent, UnindentLines},
    {Command::IndentWithText, IndentLinesWithText},
    {Command::CopyAsFile, SaveSelectionAs},
    {Command::DateAndTime, InsertDateAndTime},
    {Command::ClipboardViewer, ClipboardViewer},
    {Command::Find, Find},
    {Command::FindNext, FindNextHit},
    {Command::Replace, Replace},
    {Command::GotoLine, GotoLine},
    {Command::Run, Run},
    {Command::CreateBackup, Backup},
    {Command::Print, Print},
    {Command::RestoreBackup, Restore},
    {Command::InsertFile, InsertFile},
    {Command::TabWidth, TabWidth},
    {Command::BackupOnLoad, BackupOnLoad},
    {Command::NavigationList, ListNavigation},
    {Command::NavigationTree, TreeNavigation},
    {Command::NavigationNone, NoNavigation},
    {Command::RefreshNavigation, RefreshNavigation},
    {Command::Font, Font},
    {Command::SyntaxColors, SyntaxColors},
    {Command::GeneralSettings, GeneralSettings},
    {Command::IncludePath, IncludePath},
    {Command::DialogDesigner, DialogDesigner},
    {Command::MenuDesigner, MenuDesigner},
    {Command::Calculator, Calculator},
    {Command::CharacterTable, CharacterTable},
    {Command::ContextHelp, ContextHelp},
    {Command::Reference, Reference},
    {Command::Help, Contents},
    {Command::SearchHelp, SearchHelp},
    {Command::EditorHelp, EditorHelp},
    {Command::About, About},
    {Command::EditUserMenu, EditUserMenu},
};

}  // namespace

void RunDocument(App& app) {
  SetToolEnvironment(app);
  Document& document = app.Current();
  if (document.file_name.empty()) {
    DeleteFileA(kTemporaryFile);
    // The document keeps its state: the copy is no save.
    if (SaveEditorToFile(app, app.current, kTemporaryFile))
      Start(app.options.interpreter + " " + kTemporaryFile);
  } else if (SaveModifiedDocuments(app, false, app.current)) {
    const std::string& name = app.Current().file_name;
    SetCurrentDirectoryA(ExtractFilePath(name).c_str());
    Start(app.options.interpreter + " \"" + name + '"');
  }
  ShowEditor(app);
}

void RunCommand(App& app, int id) {
  if (id >= Id(Command::FirstRecent) && id <= Id(Command::LastRecent) && PickRecentFile(app)) return;
  if (id > Id(Command::EditUserMenu) && id < Id(Command::UserMenuSeparator)) return RunUserItem(app, id);
  for (const CommandEntry& entry : kCommands) {
    if (Id(entry.command) == id) return entry.handler(app);
  }
}

}  // namespace quendra::editor

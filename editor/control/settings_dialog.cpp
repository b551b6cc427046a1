#include <windows.h>

#include <commdlg.h>

#include <string>

#include "editor/control/dialog_window.h"
#include "editor/control/globals.h"
#include "editor/control/option_dialogs.h"
#include "editor/runtime/ini.h"
#include "editor/runtime/strings.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

// The open dialog for a program; "" when it is cancelled.
std::string BrowseForProgram(HWND owner, const char* title) {
  runtime::FileChoice choice;
  choice.title = title;
  choice.filter = "*.exe\0*.exe\0";
  choice.flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  choice.owner = owner;
  return runtime::choose_file(false, choice).str();
}

// A command as the editor keeps it: in double quotes, which a typed one may lack.
std::string Quoted(std::string command) {
  if (!command.empty() && command.find('"') == std::string::npos) command = "\"" + command + "\"";
  return command;
}

std::string FolderOf(const std::string& path) {
  const std::size_t last = path.rfind('\\');
  return last == std::string::npos ? "" : path.substr(0, last + 1);
}

}  // namespace

void ShowSettingsDialog(toptionen& options) {
  const HWND dialog = CreateDialogWindow("Allgemeine Einstellungen", CentredLeft(236), CentredTop(85), 472,
                                         DialogHeight(151));
  CreateDialogControl(dialog, ControlKind::GroupBox, "", 8, 12, 453, 97);
  CreateDialogControl(dialog, ControlKind::Text, "Interpreter:", 16, 20, 80, 13);
  CreateDialogControl(dialog, ControlKind::Text, "Wasmon-Runtime:", 16, 68, 80, 13);
  const HWND interpreter = CreateDialogControl(dialog, ControlKind::Edit, "", 16, 36, 413, 21);
  const HWND runner = CreateDialogControl(dialog, ControlKind::Edit, "", 16, 84, 413, 21);
  const HWND browse_interpreter = CreateDialogControl(dialog, ControlKind::Button, "..", 432, 36, 21, 21);
  const HWND browse_runner = CreateDialogControl(dialog, ControlKind::Button, "..", 432, 84, 21, 21);
  const HWND ok = CreateDialogControl(dialog, ControlKind::Button, "&Ok", 292, 116, 81, 25);
  const HWND cancel = CreateDialogControl(dialog, ControlKind::Button, "&Abbrechen", 380, 116, 81, 25);
  SetWindowTextA(interpreter, options.Interpreter().c_str());
  SetWindowTextA(runner, options.ScriptRunner().c_str());
  runtime::set_focus(interpreter);
  for (;;) {
    const runtime::EventState& event = runtime::wait_input();
    if (IsCloseRequest(event) || runtime::is_clicked(cancel)) break;
    const bool for_interpreter = runtime::is_clicked(browse_interpreter);
    if (for_interpreter || runtime::is_clicked(browse_runner)) {
      const std::string chosen =
          BrowseForProgram(dialog, for_interpreter ? "Torvel-Interpreter angeben:"
                                                   : "QuendraFree-Wasmon-Runtime (WASMON.EXE) angeben:");
      if (!chosen.empty())
        SetWindowTextA(for_interpreter ? interpreter : runner, ("\"" + chosen + "\"").c_str());
      continue;
    }
    if (!runtime::is_clicked(ok)) continue;
    options.SetInterpreter(Quoted(WindowText(interpreter)));
    options.SetScriptRunner(Quoted(WindowText(runner)));
    runtime::write_ini(SettingsFile, kGeneralSection, "Interpreter",
                       runtime::string_translate(options.Interpreter(), "\"", ""));
    runtime::write_ini(SettingsFile, kGeneralSection, "Wasmon",
                       runtime::string_translate(options.ScriptRunner(), "\"", ""));
    options.SetScriptFolder(FolderOf(runtime::read_ini(SettingsFile, kGeneralSection, "Wasmon").str()));
    break;
  }
  DestroyDialogWindow(dialog);
}

}  // namespace quendra::editor

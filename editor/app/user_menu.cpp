#include "editor/app/user_menu.h"

#include <windows.h>

#include <Scintilla.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/app/command_ids.h"
#include "editor/app/documents.h"
#include "editor/app/input_box.h"
#include "editor/app/menu_pictures.h"
#include "editor/app/settings.h"
#include "editor/runtime/win32/menus.h"
#include "editor/runtime/win32/system_environment.h"

namespace quendra::editor {
namespace {

constexpr char kUserSection[] = "Benutzermenue";

int ItemCount(const App& app) {
  return std::clamp(SettingNumber(ReadSetting(app, kUserSection, "Menuepunkte"), 0), 0, kMaxUserItems);
}

void RemoveUserMenu(App& app) {
  const int count = ItemCount(app);
  runtime::remove_menu_items(app.ui.menu_bar, static_cast<UINT>(Id(Command::EditUserMenu) + 1),
                             static_cast<UINT>(count), app.ui.window);
}

void Replace(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
}

std::string LineNumber(int line) {
  char text[32] = {};
  std::snprintf(text, sizeof(text), "%d.000000", line);
  return text;
}

bool NeedsQuotes(const std::string& value) { return value.find_first_of(" &\t") != std::string::npos; }

// A backslash in front of a closing quote would escape it: doubled.
std::string BeforeQuote(std::string value) {
  if (!value.empty() && value.back() == '\\') value.push_back('\\');
  return value;
}

}  // namespace

std::string ReplacePlaceholders(const std::string& command_line,
                                const std::vector<PlaceholderValue>& values) {
  std::string result;
  bool quoted = false;
  for (std::size_t at = 0; at < command_line.size(); ++at) {
    const char c = command_line[at];
    const auto found =
        at + 1 < command_line.size() && c == ':'
            ? std::find_if(values.begin(), values.end(),
                           [&](const PlaceholderValue& v) { return v.letter == command_line[at + 1]; })
            : values.end();
    if (found == values.end()) {
      if (c == '"') quoted = !quoted;
      result.push_back(c);
      continue;
    }
    ++at;
    const bool closes = quoted && at + 1 < command_line.size() && command_line[at + 1] == '"';
    if (!quoted && NeedsQuotes(found->value))
      result += '"' + BeforeQuote(found->value) + '"';
    else
      result += closes ? BeforeQuote(found->value) : found->value;
  }
  return result;
}

void BuildUserMenu(App& app) {
  const int count = ItemCount(app);
  std::vector<MENUITEMINFOA> items;
  for (int i = 1; i <= count; ++i)
    items.push_back(
        MenuEntryItem(Id(Command::EditUserMenu) + i, ReadSetting(app, std::to_string(i), "Text")));
  runtime::insert_menu_items(app.ui.menu_bar, static_cast<UINT>(Id(Command::UserMenuSeparator)), items,
                             app.ui.window);
}

void EditUserMenu(App& app) {
  RemoveUserMenu(app);
  runtime::run_and_wait(app.options.script_runner + " \"" + app.options.script_folder + "benutzer.wsm\" \"" +
                            app.settings_file + '"',
                        SW_SHOWNORMAL);
  BuildUserMenu(app);
}

void RunUserItem(App& app, int id) {
  const int item = id - Id(Command::EditUserMenu);
  if (item < 1 || item > ItemCount(app)) return;
  SetEnvironmentVariableA("QND_PATH", app.options.include_path.c_str());
  SetEnvironmentVariableA("QND_RUNTIME", "");
  std::string line = ReadSetting(app, std::to_string(item), "Aktion");
  // Only the stored command waits and reloads: a value or a typed text never does.
  const bool wait = line.find(":!") != std::string::npos;
  Replace(line, ":!", "");
  if (wait && !SaveDocument(app, app.current)) return;
  if (line.find(":?") != std::string::npos) {
    std::string answer = InputBox(app.ui.window, "Kommandozeilenparameter:", kProgramName, "").value_or("");
    answer.erase(0, answer.find_first_not_of(' '));
    answer.erase(answer.find_last_not_of(' ') + 1);
    Replace(line, ":?", answer);
  }
  xscitorv& editor = app.CurrentEditor();
  const std::string& name = app.Current().file_name;
  const std::string file_part = ExtractFileName(name);
  const std::size_t point = name.rfind('.');
  const std::string extension = point == std::string::npos ? std::string() : name.substr(point);
  const int start_line = editor.GetSelStartLine();
  const int end_line = editor.GetSelEndLine();
  struct Variable {
    char letter;
    std::string variable;
    std::string in_line;
  };
  const Variable variables[] = {
      {'D', name, name},
      {'P', ExtractFilePath(name), ExtractFilePath(name)},
      {'N', file_part, file_part},
      {'E', extension, extension.empty() ? extension : extension.substr(1)},
      {'Z', std::to_string(editor.GetCaretLine()), std::to_string(editor.GetCaretLine())},
      {'S', std::to_string(editor.GetColumn()), std::to_string(editor.GetColumn())},
      {'V', std::to_string(start_line), LineNumber(start_line + 1)},
      {'B', std::to_string(end_line), LineNumber(end_line + 1)},
      {'X', std::to_string(editor.Send(SCI_GETSELECTIONSTART)),
       std::to_string(editor.Send(SCI_GETSELECTIONSTART))},
      {'Y', std::to_string(editor.Send(SCI_GETSELECTIONEND)),
       std::to_string(editor.Send(SCI_GETSELECTIONEND))},
      {'W', editor.GetWordAtCaret().str(), editor.GetWordAtCaret().str()},
  };
  std::vector<PlaceholderValue> values;
  for (const Variable& entry : variables) {
    SetEnvironmentVariableA((std::string("QNDR_") + entry.letter).c_str(), entry.variable.c_str());
    values.push_back({entry.letter, entry.in_line});
  }
  line = ReplacePlaceholders(line, values);
  if (!wait) {
    WinExec(line.c_str(), SW_SHOWNORMAL);
    return;
  }
  // Nothing typed meanwhile may be lost by the reload.
  editor.Disable();
  runtime::run_and_wait(line, SW_SHOWNORMAL);
  editor.Enable();
  if (!name.empty()) {
    editor.LoadFile(name);
  }
  ShowEditor(app);
}

}  // namespace quendra::editor

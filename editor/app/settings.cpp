#include "editor/app/settings.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "editor/control/globals.h"
#include "editor/runtime/environment.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/ini.h"
#include "editor/runtime/win32/system_environment.h"

namespace quendra::editor {
namespace {

bool FileExists(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CurrentFolder() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
  return std::string(buffer, length);
}

// C:\Quelltexte\Test becomes C_Quelltexte_Test.
std::string FolderKey(std::string folder) {
  std::string key;
  for (const char c : folder) {
    if (c == ':') continue;
    key.push_back(c == '\\' ? '_' : c);
  }
  return key;
}

void MakeFolders(const std::string& path) {
  for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  CreateDirectoryA(path.c_str(), nullptr);
}

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder.push_back('\\');
  return folder;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// In range, or the fallback; a text that is no number counts as out of range.
int Bounded(const std::string& text, int low, int high, int fallback) {
  const int value = SettingNumber(text, low - 1);
  return value < low || value > high ? fallback : value;
}

void ReadGeometry(App& app) {
  const int width = runtime::screen_width();
  const int height = runtime::screen_height();
  auto read = [&](const char* key) { return ReadSetting(app, kSettingsSection, key); };
  app.geometry.x = Bounded(read("X"), 0, 32767, width / 20);
  app.geometry.y = Bounded(read("Y"), 0, 32767, height / 20);
  app.geometry.width = Bounded(read("DX"), 300, 32767, width * 9 / 10);
  app.geometry.height = Bounded(read("DY"), 200, 32767, height * 9 / 10);
  app.geometry.maximized = SettingNumber(read("MAX"), 0) > 0;
  app.open_file_list = read("Dateien");
}

std::string Quoted(const std::string& command) {
  if (command.size() >= 2 && command.front() == '"' && command.back() == '"') return command;
  return '"' + command + '"';
}

void ReadOptions(App& app) {
  const std::string general = std::string(kProductName) + "\\Allgemein";
  const std::string folder = WithBackslash(runtime::program_dir().str());
  EditorOptions& options = app.options;
  const std::string interpreter = ReadSetting(app, general, "Interpreter");
  options.interpreter = interpreter.empty() ? Quoted(folder + "quendra.exe") : Quoted(interpreter);
  const std::string runner = ReadSetting(app, general, "Wasmon");
  options.script_runner = runner.empty() ? Quoted(folder + "wasmon.exe") : Quoted(runner);
  options.script_folder = runner.empty() ? folder : FolderOf(runner);
  const std::string include = ReadSetting(app, std::string(kProductName) + "\\COMPILE", "Include");
  options.include_path = include.empty() ? folder + "Include;" : include;
  options.backup_on_load = ReadSetting(app, kSettingsSection, "BackUp") == "J";
  const std::string navigation = ReadSetting(app, kSettingsSection, "Navi");
  options.navigation = navigation == "J"   ? NavigationMode::List
                       : navigation == "N" ? NavigationMode::None
                                           : NavigationMode::Tree;
  app.navigation_mode = static_cast<int>(options.navigation);
}

void ReadFontAndTabs(App& app) {
  const std::string section = std::string(kProductName) + "\\Schrift";
  EditorFontName = ReadSetting(app, section, "FontName").substr(0, 64);
  // A size outside 1 to 950 is used as the default.
  const int size = SettingNumber(ReadSetting(app, section, "Size"), 0);
  EditorFontSize = size >= 1 && size <= 950 ? size : 0;
  app.project_name = ReadSetting(app, kSettingsSection, "Projekt");
  // A width outside 1 to 256 counts as unset, which gives 2.
  const int tab = SettingNumber(ReadSetting(app, kSettingsSection, "Tab"), 0);
  EditorTabWidth = tab >= 1 && tab <= 256 ? tab : 2;
}

constexpr int Rgb(int red, int green, int blue) { return red | green << 8 | blue << 16; }

void ReadColors(App& app) {
  SyntaxColors& colors = SyntaxColorSettings;
  if (ReadSetting(app, kSettingsSection, "SyntaxFarben") != "OK") {
    colors = SyntaxColors{.normal = 0,
                          .paper = Rgb(255, 255, 255),
                          .current = Rgb(255, 255, 0),
                          .comment = Rgb(255, 0, 0),
                          .number = Rgb(255, 0, 128),
                          .function = Rgb(0, 0, 128),
                          .strings = Rgb(255, 0, 128),
                          .directive = Rgb(255, 0, 0),
                          .op = Rgb(255, 0, 128),
                          .identifier = 0,
                          .structure = 0,
                          .command = Rgb(0, 0, 221),
                          .system_var = 0,
                          .bold_comment = 0,
                          .bold_number = 0,
                          .bold_function = 1,
                          .bold_strings = 0,
                          .bold_directive = 1,
                          .bold_operator = 0,
                          .bold_identifier = 0,
                          .bold_structure = 1,
                          .bold_command = 1,
                          .bold_system_var = 1};
    return;
  }
  for (const SyntaxColorKey& key : kSyntaxColorKeys)
    colors.*key.value = SettingNumber(ReadSetting(app, kSettingsSection, key.key), 0);
}

}  // namespace

int SettingNumber(const std::string& text, int fallback) {
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start || !(value > -2147483648.0 && value < 2147483648.0)) return fallback;
  return static_cast<int>(value);  // truncated towards zero: 12.9 gives 12
}

std::string PrepareSettingsFile() {
  const std::string folder =
      WithBackslash(runtime::appdata_dir().str()) + kProductName + "\\" + FolderKey(CurrentFolder());
  const std::string file = folder + "\\" + kProgramName + ".cfg";
  if (!FileExists(file)) {
    MakeFolders(folder);
    const std::string old_file = WithBackslash(runtime::program_dir().str()) + kProgramName + ".cfg";
    if (FileExists(old_file)) CopyFileA(old_file.c_str(), file.c_str(), TRUE);
  }
  return file;
}

std::string ReadSetting(const App& app, std::string_view section, std::string_view key) {
  const runtime::ScopedErrorLevel recorded(-1);
  std::string value = runtime::read_ini(app.settings_file, std::string(section), std::string(key)).str();
  runtime::take_error_state();
  return value;
}

void WriteSetting(const App& app, std::string_view section, std::string_view key, std::string_view value) {
  const runtime::ScopedErrorLevel recorded(-1);
  runtime::write_ini(app.settings_file, std::string(section), std::string(key), std::string(value));
  runtime::take_error_state();
}

void ReadStartSettings(App& app) {
  ReadGeometry(app);
  ReadOptions(app);
  ReadFontAndTabs(app);
  ReadColors(app);
}

}  // namespace quendra::editor

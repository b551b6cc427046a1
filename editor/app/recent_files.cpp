#include "editor/app/recent_files.h"

#include <windows.h>

#include <algorithm>

#include "editor/app/command_ids.h"
#include "editor/app/main_window.h"
#include "editor/app/menu_pictures.h"
#include "editor/app/settings.h"

namespace quendra::editor {
namespace {

constexpr std::size_t kMaxRecent = 10;

void SaveRecentFiles(const App& app) {
  std::string list;
  for (const std::string& name : app.recent_files) list += name + ";";
  WriteSetting(app, kSettingsSection, "LetzteDateien", list);
}

// The items above the separator 290, newest first.
void BuildRecentMenu(App& app) {
  OnGuiThread([&app] {
    for (int id = Id(Command::FirstRecent); id <= Id(Command::LastRecent); ++id)
      DeleteMenu(app.ui.recent_menu, id, MF_BYCOMMAND);
    int id = Id(Command::FirstRecent);
    for (auto name = app.recent_files.rbegin(); name != app.recent_files.rend(); ++name, ++id)
      InsertMenuEntry(app.ui.recent_menu, Id(Command::RecentSeparator), id, *name);
  });
}

}  // namespace

void LoadRecentFiles(App& app) {
  const std::string list = ReadSetting(app, kSettingsSection, "LetzteDateien");
  app.recent_files.clear();
  std::size_t start = 0;
  for (std::size_t end; (end = list.find(';', start)) != std::string::npos; start = end + 1) {
    std::string name = list.substr(start, end - start);
    // A bracketed entry names the file without its brackets.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    if (!name.empty()) app.recent_files.push_back(name);
  }
  if (app.recent_files.size() > kMaxRecent)
    app.recent_files.erase(app.recent_files.begin(), app.recent_files.end() - kMaxRecent);
  BuildRecentMenu(app);
}

void AddRecentFile(App& app, const std::string& name) {
  auto& files = app.recent_files;
  files.erase(
      std::remove_if(files.begin(), files.end(),
                     [&](const std::string& entry) { return lstrcmpiA(entry.c_str(), name.c_str()) == 0; }),
      files.end());
  files.push_back(name);
  if (files.size() > kMaxRecent) files.erase(files.begin());
  BuildRecentMenu(app);
  SaveRecentFiles(app);
}

void ClearRecentFiles(App& app) {
  app.recent_files.clear();
  BuildRecentMenu(app);
  SaveRecentFiles(app);
}

std::string RecentFileOf(const App& app, int id) {
  const int newest_first = id - Id(Command::FirstRecent);
  if (newest_first < 0 || newest_first >= static_cast<int>(app.recent_files.size())) return {};
  return app.recent_files[app.recent_files.size() - 1 - newest_first];
}

}  // namespace quendra::editor

// The recent files: at most ten full names, newest on top of the submenu "Zuletzt verwendet" with the
// ids 270 to 279, kept in the key LetzteDateien (oldest first, each followed by ";").
#pragma once

#include <string>

#include "editor/app/app.h"

namespace quendra::editor {

void LoadRecentFiles(App& app);
// Puts the name on top (once), rebuilds the submenu and writes the list.
void AddRecentFile(App& app, const std::string& name);
// Empties the list, in the menu and in the settings file at once.
void ClearRecentFiles(App& app);
// The name behind a menu id; empty for an id that is none of the list's.
std::string RecentFileOf(const App& app, int id);

}  // namespace quendra::editor

// The standard dialogs: open and save file dialogs, which start-up uses too.
#pragma once

#include <windows.h>

#include <string>

namespace quendra {

// `text` holds a filter ("description|pattern|...") or a start name, and gets the chosen path. True when
// the user chose a file.
bool ShowOpenDialog(HWND owner, std::string& text, const std::string& title);
bool ShowSaveDialog(HWND owner, std::string& text, const std::string& title);

}  // namespace quendra

// The user menu: items 901 and up from the settings file (section "Benutzermenue", one section per
// item with "Text" and "Aktion"), each a command line with placeholders for the current document.
#pragma once

#include <string>
#include <vector>

#include "editor/app/app.h"

namespace quendra::editor {

// At most this many items: id 999 is the menu's separator.
inline constexpr int kMaxUserItems = 98;

void BuildUserMenu(App& app);
// Command 900: the script runner edits the items, then the menu is built again.
void EditUserMenu(App& app);
// Ids above 900; an id beyond the items does nothing.
void RunUserItem(App& app, int id);

// The command line with every placeholder replaced in one pass, the values quoted where they need it.
struct PlaceholderValue {
  char letter;
  std::string value;
};
std::string ReplacePlaceholders(const std::string& command_line, const std::vector<PlaceholderValue>& values);

}  // namespace quendra::editor

// The program-wide values that every editing control shares. Start-up fills them from the settings;
// the first control completes the three font and tab values with their defaults.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/control/core/syntax_colors.h"
#include "editor/runtime/p_string.h"

namespace quendra::editor {

inline runtime::p_string EditorFontName;  // "" stands for "Courier New"
inline std::int32_t EditorFontSize = 0;   // points; 0 stands for 10
inline std::int32_t EditorTabWidth = 0;   // columns; 0 stands for 2
inline SyntaxColors SyntaxColorSettings;
inline runtime::p_string SettingsFile;  // the full path of the settings file

// How the controls and dialogs talk to the user. Message boxes by default, owned by the main window;
// a test puts its own answers in.
struct UserPrompts {
  bool (*ask_yes_no)(std::string_view text, std::string_view caption);
  void (*inform)(std::string_view text, std::string_view caption);
  // A file could not be read or written: the run time's message, shown with OK.
  void (*file_error)(std::string_view message);
};

UserPrompts& Prompts();

}  // namespace quendra::editor

// Folders, environment variables, started programs and the clipboard.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

// The user's application-data folder with a trailing backslash; "" when there is none.
p_string appdata_dir();
// The current directory of a drive ("@" the current drive), without a trailing backslash but at a root.
p_string get_drive_dir(const p_string& drive);
// Sets the variable for the editor and every process it starts later; failures are not reported.
void set_env(const p_string& name, const p_string& value);
// Starts the command line and waits until it ends; its process id, or 0 when it could not start.
// Events that came meanwhile are dropped: they were meant for the program before it waited.
std::int32_t run_and_wait(const p_string& command_line, std::int32_t show);
// Puts the text, up to its first NUL, on the clipboard as CF_TEXT; the clipboard is not emptied first.
void set_clipboard_text(const p_string& text);
std::int32_t screen_width();
std::int32_t screen_height();

}  // namespace quendra::runtime

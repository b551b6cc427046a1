// A one-line question in the run time's input box, owned by the main window. Cancel and the close box
// give no answer.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace quendra::editor {

std::optional<std::string> InputBox(HWND owner, const std::string& prompt, const std::string& title,
                                    const std::string& answer);

}  // namespace quendra::editor

// The texts that the open and save dialogs start with: the filter pairs, the default extension and
// the start name.
#pragma once

#include <cstdint>
#include <string>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

// The dialogs' name buffer, the terminating NUL included.
constexpr std::size_t kFileNameRoom = 292;

struct FileDialogText {
  // Description and pattern pairs, each NUL-terminated, the whole ending in a second NUL; empty when
  // the dialog offers no pattern.
  std::string filter;
  std::string default_extension;  // of a save dialog
  std::string file_name;          // at most kFileNameRoom - 1 characters
};

// A filter holding "|" is a list "description|pattern|..."; any other text (for a save dialog the
// start name) gives the single pattern "*." and the extension of its file name.
FileDialogText file_dialog_text(bool save, const p_string& filter_or_name);

// The text after the last "." of the file-name part, "" when it has none; a folder's point does not
// count.
std::string file_extension(std::string_view path);

}  // namespace quendra::runtime

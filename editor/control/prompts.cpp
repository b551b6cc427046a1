#include <windows.h>

#include <string>

#include "common/text/ansi_literal.h"
#include "editor/control/globals.h"
#include "editor/runtime/win32/window_module.h"

namespace quendra::editor {
namespace {

int Box(std::string_view text, std::string_view caption, UINT style) {
  return runtime::message_box(text, caption, style);
}

bool AskYesNo(std::string_view text, std::string_view caption) {
  return Box(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void Inform(std::string_view text, std::string_view caption) {
  Box(text, caption, MB_OK | MB_ICONINFORMATION);
}

void FileError(std::string_view message) { Box(message, "Fehler", MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

UserPrompts& Prompts() {
  static UserPrompts prompts{AskYesNo, Inform, FileError};
  return prompts;
}

}  // namespace quendra::editor

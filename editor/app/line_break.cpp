#include "editor/app/line_break.h"

#include <Scintilla.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "common/text/strings.h"

namespace quendra::editor {
namespace {

LRESULT Send(HWND control, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendMessageA(control, message, wparam, lparam);
}

std::string LineText(HWND control, LRESULT line) {
  if (line < 0 || line >= Send(control, SCI_GETLINECOUNT)) return {};
  std::string text(static_cast<std::size_t>(Send(control, SCI_LINELENGTH, line)), '\0');
  Send(control, SCI_GETLINE, line, reinterpret_cast<LPARAM>(text.data()));
  return text;
}

void AddText(HWND control, const std::string& text) {
  Send(control, SCI_ADDTEXT, text.size(), reinterpret_cast<LPARAM>(text.c_str()));
}

// A line holding only "subclassproc" gets the comment that opens its fold above it.
void CompleteSubclassProc(HWND control, LRESULT line) {
  std::string word(TrimControl(LineText(control, line)));
  std::transform(word.begin(), word.end(), word.begin(),
                 [](char c) { return static_cast<char>(std::tolower(c)); });
  if (word != "subclassproc") return;
  if (TrimControl(LineText(control, line - 1)).starts_with("'{")) return;
  Send(control, SCI_GOTOPOS, Send(control, SCI_POSITIONFROMLINE, line));
  AddText(control, "'{subClassProc\r\n");
  Send(control, SCI_GOTOPOS, Send(control, SCI_GETLINEENDPOSITION, line + 1));
}

}  // namespace

void BreakLine(HWND control) {
  const LRESULT caret_line = Send(control, SCI_LINEFROMPOSITION, Send(control, SCI_GETCURRENTPOS));
  // A collapsed block whose header is the caret line opens first.
  Send(control, SCI_ENSUREVISIBLE, caret_line + 1);
  CompleteSubclassProc(control, caret_line);
  AddText(control, "\r\n");
  const LRESULT line = Send(control, SCI_LINEFROMPOSITION, Send(control, SCI_GETCURRENTPOS));
  Send(control, SCI_SETLINEINDENTATION, line, Send(control, SCI_GETLINEINDENTATION, line - 1));
  Send(control, SCI_GOTOPOS, Send(control, SCI_GETLINEINDENTPOSITION, line));
}

}  // namespace quendra::editor

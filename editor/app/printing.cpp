#include "editor/app/printing.h"

#include <cstdio>
#include <string>

#include "editor/control/globals.h"
#include "editor/runtime/win32/drawing.h"

namespace quendra::editor {
namespace {

constexpr int kTop = 20;
constexpr int kPageEnd = 970;  // a line's y stays at most this less the line height

std::string NumberedLine(int number, std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  char prefix[32] = {};
  std::snprintf(prefix, sizeof(prefix), "%6d: ", number);
  return prefix + text;
}

}  // namespace

// The run time's print job asks for the printer ("*" in front of the job's name), maps each page to 640
// by 960 units and reports a dialog or job that fails (235); a cancelled dialog starts no job.
void PrintDocument(App& app, int index) {
  runtime::start_print(runtime::p_string("*" + app.documents[index].file_name));
  if (!runtime::drawing_state().print_active) return;
  // A size outside 1 to 950 would put every line on one spot: it prints as 10.
  const int size = EditorFontSize >= 1 && EditorFontSize <= 950 ? EditorFontSize : 10;
  runtime::set_draw_font(EditorFontName.empty() ? runtime::p_string("Courier New") : EditorFontName, size, 0,
                         0, 0, 0);
  xscitorv& editor = *app.documents[index].editor;
  const int count = editor.GetLineCount();
  int y = kTop;
  for (int line = 0; line < count; ++line) {
    runtime::draw_text(0, y, runtime::p_string(NumberedLine(line + 1, editor.GetLine(line).str())));
    y += size;
    // No empty page after the last line.
    if (y > kPageEnd - size && line + 1 < count) {
      runtime::new_print_page();
      y = kTop;
    }
  }
  runtime::end_print();
}

}  // namespace quendra::editor

// The editing commands that the editor adds to the control's own: indenting, unindenting and
// indenting with a text, the selected lines written to a file, the date and time. Program thread.
#pragma once

#include "editor/app/app.h"

namespace quendra::editor {

void IndentLines(App& app);
void UnindentLines(App& app);
void IndentLinesWithText(App& app);
void SaveSelectionAs(App& app);
void InsertDateAndTime(App& app);

}  // namespace quendra::editor

// Printing a document: each line with its number right-aligned in six places, on pages 640 units across
// and 960 down, in the editor's font. Program thread.
#pragma once

#include "editor/app/app.h"

namespace quendra::editor {

void PrintDocument(App& app, int index);

}  // namespace quendra::editor

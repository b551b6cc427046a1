// The command table: each id the menus, accelerators and toolbar deliver, with the function that
// carries it out on the program thread.
#pragma once

#include "editor/app/app.h"

namespace quendra::editor {

// Runs the command; an id that no entry names is ignored.
void RunCommand(App& app, int id);

// F7: saves and starts the configured interpreter with the document.
void RunDocument(App& app);

}  // namespace quendra::editor

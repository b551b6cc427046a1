// The find dialog "Suchen" and the replace dialog "Suchen & Ersetzen". Each runs its own loop on the
// program thread until it is closed, searches `editor`, and keeps its texts and options in the search
// record, which find-next uses afterwards.
#pragma once

#include "editor/control/core/classes.h"
#include "editor/control/xscitorv.h"

namespace quendra::editor {

std::int32_t ShowFindDialog(tsuch& search, xscitorv& editor);
std::int32_t ShowReplaceDialog(tsuch& search, xscitorv& editor);

// Find-next with the record the dialogs left: after the replace dialog it offers to replace each hit.
void FindNext(tsuch& search, xscitorv& editor);

}  // namespace quendra::editor

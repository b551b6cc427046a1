#include "editor/control/core/classes.h"

namespace quendra::editor {

void RegisterEditorClasses() { runtime::build_class_tables(kClassLayout, kClassCount); }

}  // namespace quendra::editor

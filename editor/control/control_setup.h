// The configuration that every new control receives, in two parts around its colours: the line-number
// font is set after them, since the colours reset every style.
#pragma once

namespace quendra::editor {

class xscitorv;

// Code page, tabs and indentation, the default font, the line-number margin, the keys that the editor
// keeps for itself, and the language's lexer with its eight word lists.
void SendConfiguration(xscitorv& editor);
// Folding: its properties, the fold margin and its markers.
void SendFolding(xscitorv& editor);

}  // namespace quendra::editor

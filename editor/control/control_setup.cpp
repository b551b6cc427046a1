#include "editor/control/control_setup.h"

#include "editor/control/core/keywords.h"
#include "editor/control/globals.h"
#include "editor/control/xscitorv.h"

namespace quendra::editor {
namespace {

// Messages of the control that its current headers no longer name. The library answers the lexer
// message by installing the language's lexer; the style-bits message is ignored.
constexpr UINT kSetLexer = 4001;
constexpr int kLanguageLexer = 79;
constexpr UINT kSetStyleBits = 2090;

constexpr int KeyDefinition(int key, int modifiers) { return key + (modifiers << 16); }

// Ctrl and Ctrl+Shift with these letters belong to the editor's own commands.
constexpr char kEditorLetters[] = "FGHILMORSTW";

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlue = 0xFF0000;

struct Marker {
  int number;
  int shape;
};

constexpr Marker kFoldMarkers[] = {
    {SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
    {SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},
    {SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED},
    {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER},
    {SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED},
    {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},
    {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER},
};

void SetProperty(xscitorv& editor, const char* key, const char* value) {
  editor.SendText(SCI_SETPROPERTY, reinterpret_cast<WPARAM>(key), value);
}

}  // namespace

void SendConfiguration(xscitorv& editor) {
  // Windows-1252, as the files are: an umlaut is one byte, typed or loaded.
  editor.Send(SCI_SETCODEPAGE, 0);
  editor.Send(SCI_USEPOPUP, SC_POPUP_NEVER);
  editor.Send(SCI_SETTABWIDTH, EditorTabWidth);
  editor.Send(SCI_SETUSETABS, 0);
  editor.Send(SCI_SETINDENT, EditorTabWidth);
  editor.Send(SCI_SETTABINDENTS, 1);
  editor.Send(SCI_SETBACKSPACEUNINDENTS, 1);
  editor.SendText(SCI_STYLESETFONT, STYLE_DEFAULT, EditorFontName.str());
  editor.Send(SCI_STYLESETSIZE, STYLE_DEFAULT, EditorFontSize);
  editor.Send(SCI_STYLECLEARALL);
  editor.Send(SCI_SETMARGINTYPEN, 1, SC_MARGIN_NUMBER);
  editor.Send(SCI_SETMARGINWIDTHN, 1, 50);
  editor.Send(SCI_CLEARCMDKEY, KeyDefinition(VK_RETURN, 0));
  for (const char* letter = kEditorLetters; *letter; ++letter) {
    editor.Send(SCI_CLEARCMDKEY, KeyDefinition(*letter, SCMOD_CTRL));
    editor.Send(SCI_CLEARCMDKEY, KeyDefinition(*letter, SCMOD_CTRL | SCMOD_SHIFT));
  }
  editor.Send(kSetLexer, kLanguageLexer);
  for (const int list : kKeywordSendOrder)
    editor.SendText(SCI_SETKEYWORDS, list, std::string(kKeywordLists[list]));
}

void SendFolding(xscitorv& editor) {
  editor.Send(kSetStyleBits, 5);
  SetProperty(editor, "fold", "1");
  SetProperty(editor, "fold.compact", "0");
  SetProperty(editor, "fold.comment", "0");
  SetProperty(editor, "fold.preproccessor", "0");  // spelt so, as the lexer has always read it
  editor.Send(SCI_SETMARGINWIDTHN, 2, 0);
  editor.Send(SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
  editor.Send(SCI_SETMARGINMASKN, 2, SC_MASK_FOLDERS);
  editor.Send(SCI_SETMARGINWIDTHN, 2, 20);
  for (const int marker :
       {SC_MARKNUM_FOLDER, SC_MARKNUM_FOLDEROPEN, SC_MARKNUM_FOLDEROPENMID, SC_MARKNUM_FOLDEREND}) {
    editor.Send(SCI_MARKERSETFORE, marker, kWhite);
    editor.Send(SCI_MARKERSETBACK, marker, kBlue);
  }
  for (const int marker : {SC_MARKNUM_FOLDERSUB, SC_MARKNUM_FOLDERTAIL, SC_MARKNUM_FOLDERMIDTAIL})
    editor.Send(SCI_MARKERSETBACK, marker, kBlue);
  for (const Marker& marker : kFoldMarkers) editor.Send(SCI_MARKERDEFINE, marker.number, marker.shape);
  editor.Send(SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
  editor.Send(SCI_SETMARGINSENSITIVEN, 2, 1);
  // Hidden lines come back when their header goes or changes; clicks still reach the editor.
  editor.Send(SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW | SC_AUTOMATICFOLD_CHANGE);
}

}  // namespace quendra::editor

// One editing control of SciLexer.dll per document. The object owns its control window and one
// reference to the library; every method talks to the control through Send, each message a send from
// the program thread to the GUI thread that owns the window. After Free, or when no window could be
// made, the window is 0 and every message answers 0.
//
// Positions and lines are the control's, counted from 0, except GetCaretLine and GetColumn, which
// count from 1 as the status bar shows them.
#pragma once

#include <windows.h>

#include <Scintilla.h>

#include <cstdint>
#include <string>

#include "editor/control/core/classes.h"
#include "editor/control/core/search.h"
#include "editor/runtime/p_string.h"

namespace quendra::editor {

class xscitorv : public EditorObject<ClassIndex::Editor> {
 public:
  // Loads the library, makes the control as a child of `parent` and configures it for the language.
  // Called again on an object whose control was freed, it gives it a new one.
  HWND Create(HWND parent, int x, int y, int width, int height, int id);
  void Free();
  BOOL Destroy();
  void SetLexerColors();
  void SetFont(const runtime::p_string& name, std::int32_t size);
  void SetTabWidth(std::int32_t width);
  void Show() { ShowWindow(Window(), SW_SHOWNORMAL); }
  void Hide() { ShowWindow(Window(), SW_HIDE); }
  void Enable() { EnableWindow(Window(), TRUE); }
  void Disable() { EnableWindow(Window(), FALSE); }

  std::int32_t Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  // A text argument goes as the address of its NUL-terminated bytes, an empty text too.
  std::int32_t SendText(UINT message, WPARAM wparam, const std::string& text);

  // Replaces the text with every byte of the file; false, with the message shown and the text left as
  // it was, when the file cannot be read whole.
  bool LoadFile(const runtime::p_string& name);
  // Writes every byte of the text beside the file and then in its place; false, with the message
  // shown and the old file kept, when that fails.
  bool SaveFile(const runtime::p_string& name);
  std::int32_t SetSavePoint() { return Send(SCI_SETSAVEPOINT); }

  std::int32_t GetColumn() { return Send(SCI_GETCOLUMN, Send(SCI_GETCURRENTPOS)) + 1; }
  std::int32_t GetCaretLine() { return LineOf(Send(SCI_GETCURRENTPOS)) + 1; }
  // The line with its tabs as blanks and its last line-end byte dropped (CR LF keeps its CR).
  runtime::p_string GetLine(std::int32_t line);
  std::int32_t GetLineCount() { return Send(SCI_GETLINECOUNT); }
  // Goes to the line and opens the fold that hides it.
  std::int32_t GotoLine(std::int32_t line);
  std::int32_t GetSelStartLine() { return LineOf(Send(SCI_GETSELECTIONSTART)); }
  std::int32_t GetSelEndLine() { return LineOf(Send(SCI_GETSELECTIONEND)); }

  std::int32_t ClearAll() { return Send(SCI_CLEARALL); }
  std::int32_t Cut() { return Send(SCI_CUT); }
  std::int32_t Copy() { return Send(SCI_COPY); }
  std::int32_t Paste() { return Send(SCI_PASTE); }
  std::int32_t Clear() { return Send(SCI_CLEAR); }
  std::int32_t CanPaste() { return Send(SCI_CANPASTE); }
  std::int32_t Undo() { return Send(SCI_UNDO); }
  std::int32_t CanUndo() { return Send(SCI_CANUNDO); }
  std::int32_t Redo() { return Send(SCI_REDO); }
  std::int32_t CanRedo() { return Send(SCI_CANREDO); }
  std::int32_t GetModify() { return Send(SCI_GETMODIFY); }
  std::int32_t SelectAll() { return Send(SCI_SELECTALL); }

  // One search step from the selection; the hit is selected and shown, -1 when there is none.
  std::int32_t Find(const runtime::p_string& text, bool whole_word, bool match_case, bool up);
  // Finds downwards; with confirm above 0 asks whether to replace the hit.
  std::int32_t Replace(const runtime::p_string& text, const runtime::p_string& replacement, bool whole_word,
                       bool match_case, std::int32_t confirm);
  // With replace_first the selection is replaced before the search.
  std::int32_t ReplaceNext(const runtime::p_string& text, const runtime::p_string& replacement,
                           bool whole_word, bool match_case, bool replace_first);
  // Every hit from the selection on, a selected hit included; the number replaced.
  std::int32_t ReplaceAll(const runtime::p_string& text, const runtime::p_string& replacement,
                          bool whole_word, bool match_case);
  runtime::p_string GetWordAtCaret();

  std::int32_t SetReadOnly(bool on) { return Send(SCI_SETREADONLY, on ? 1 : 0); }
  std::int32_t SetWrapMode(bool on) { return Send(SCI_SETWRAPMODE, on ? 1 : 0); }
  std::int32_t SetLineNumberWidth(bool shown) { return Send(SCI_SETMARGINWIDTHN, 1, shown ? 40 : 0); }
  std::int32_t DeleteLine() { return Send(SCI_LINEDELETE, Send(SCI_GETCURRENTPOS)); }

  // The whole text, read with one message.
  std::string Text();
  HWND Window() const { return reinterpret_cast<HWND>(runtime::IntMember<0x5>::get(*this)); }

 private:
  std::int32_t LineOf(std::int32_t position) { return Send(SCI_LINEFROMPOSITION, position); }
  HMODULE Library() const { return reinterpret_cast<HMODULE>(runtime::IntMember<0x1>::get(*this)); }
  void SetLibrary(HMODULE library) {
    runtime::IntMember<0x1>::set(*this, reinterpret_cast<std::int32_t>(library));
  }
  void SetWindow(HWND window) { runtime::IntMember<0x5>::set(*this, reinterpret_cast<std::int32_t>(window)); }
  std::int32_t Id() const { return runtime::IntMember<0x2>::get(*this); }
  void SetId(std::int32_t id) { runtime::IntMember<0x2>::set(*this, id); }
  void Configure();
  void LineNumbersFont(std::int32_t size);
  void Reveal();
  friend class ControlSearch;
};

}  // namespace quendra::editor

// One editing control of SciLexer.dll per document. The object owns its control window and one
// reference to the library; every method talks to the control through Send, each message a send from
// the program thread to the GUI thread that owns the window. After Free, or when no window could be
// made, the window is 0 and every message answers 0. Methods run on the program thread only.
//
// Positions and lines are the control's, counted from 0, except GetCaretLine and GetColumn, which
// count from 1 as the status bar shows them.
#pragma once

#include <windows.h>

#include <Scintilla.h>

#include <cstdint>
#include <string>
#include <utility>

#include "editor/control/core/classes.h"
#include "editor/control/core/search.h"
#include "editor/runtime/objects.h"
#include "editor/runtime/p_string.h"
#include "editor/runtime/p_variant.h"

namespace quendra::editor {

// The methods of the class, one selector each. A call names the method and the object and is bound by
// the name: it runs the procedure that the object's class has under that name, as every call of the
// program's classes does.
namespace methods {
extern const runtime::MethodRecord Free, SetLexerColors, SetFont, SetTabWidth, Destroy, Show, Hide, Enable,
    Disable, Send, LoadFile, SaveFile, SetSavePoint, GetColumn, GetCaretLine, GetLine, GetLineCount, GotoLine,
    GetSelStartLine, GetSelEndLine, ClearAll, Cut, Copy, Paste, CanPaste, Undo, CanUndo, Redo, CanRedo,
    GetModify, SelectAll, Find, Replace, ReplaceNext, GetWordAtCaret, SetReadOnly, SetWrapMode,
    SetLineNumberWidth, DeleteLine;
// The recent-files list has methods of these names too; the editor puts its procedures in at start-up,
// before it makes the list.
extern runtime::MethodRecord Create, Clear;
}  // namespace methods

class xscitorv : public EditorObject<ClassIndex::Editor> {
 public:
  // Loads the library, makes the control as a child of `parent` and configures it for the language.
  // Called again on an object whose control was freed, it gives it a new one.
  HWND Create(HWND parent, int x, int y, int width, int height, int id) {
    return AsWindow(Call(methods::Create, parent, x, y, width, height, id));
  }
  void Free() { Call(methods::Free); }
  BOOL Destroy() { return Call(methods::Destroy).as_int(); }
  void SetLexerColors() { Call(methods::SetLexerColors); }
  void SetFont(const runtime::p_string& name, std::int32_t size) { Call(methods::SetFont, name, size); }
  void SetTabWidth(std::int32_t width) { Call(methods::SetTabWidth, width); }
  void Show() { Call(methods::Show); }
  void Hide() { Call(methods::Hide); }
  void Enable() { Call(methods::Enable); }
  void Disable() { Call(methods::Disable); }

  std::int32_t Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return Int(methods::Send, static_cast<std::int32_t>(message), static_cast<std::int32_t>(wparam),
               static_cast<std::int32_t>(lparam));
  }
  // A text argument goes as the address of its NUL-terminated bytes, an empty text too.
  std::int32_t SendText(UINT message, WPARAM wparam, const std::string& text) {
    return Send(message, wparam, reinterpret_cast<LPARAM>(text.c_str()));
  }

  // Replaces the text with every byte of the file; false, with the message shown and the text left as
  // it was, when the file cannot be read whole.
  bool LoadFile(const runtime::p_string& name) { return Int(methods::LoadFile, name) != 0; }
  // Writes every byte of the text beside the file and then in its place; false, with the message
  // shown and the old file kept, when that fails.
  bool SaveFile(const runtime::p_string& name) { return Int(methods::SaveFile, name) != 0; }
  std::int32_t SetSavePoint() { return Int(methods::SetSavePoint); }

  std::int32_t GetColumn() { return Int(methods::GetColumn); }
  std::int32_t GetCaretLine() { return Int(methods::GetCaretLine); }
  // The line with its tabs as blanks and its last line-end byte dropped (CR LF keeps its CR).
  runtime::p_string GetLine(std::int32_t line) { return Call(methods::GetLine, line).text(); }
  std::int32_t GetLineCount() { return Int(methods::GetLineCount); }
  // Goes to the line and opens the fold that hides it.
  std::int32_t GotoLine(std::int32_t line) { return Int(methods::GotoLine, line); }
  std::int32_t GetSelStartLine() { return Int(methods::GetSelStartLine); }
  std::int32_t GetSelEndLine() { return Int(methods::GetSelEndLine); }

  std::int32_t ClearAll() { return Int(methods::ClearAll); }
  std::int32_t Cut() { return Int(methods::Cut); }
  std::int32_t Copy() { return Int(methods::Copy); }
  std::int32_t Paste() { return Int(methods::Paste); }
  std::int32_t Clear() { return Int(methods::Clear); }
  std::int32_t CanPaste() { return Int(methods::CanPaste); }
  std::int32_t Undo() { return Int(methods::Undo); }
  std::int32_t CanUndo() { return Int(methods::CanUndo); }
  std::int32_t Redo() { return Int(methods::Redo); }
  std::int32_t CanRedo() { return Int(methods::CanRedo); }
  std::int32_t GetModify() { return Int(methods::GetModify); }
  std::int32_t SelectAll() { return Int(methods::SelectAll); }

  // One search step from the selection; the hit is selected and shown, -1 when there is none.
  std::int32_t Find(const runtime::p_string& text, bool whole_word, bool match_case, bool up) {
    return Int(methods::Find, text, Flag(whole_word), Flag(match_case), Flag(up));
  }
  // Finds downwards; with confirm above 0 asks whether to replace the hit.
  std::int32_t Replace(const runtime::p_string& text, const runtime::p_string& replacement, bool whole_word,
                       bool match_case, std::int32_t confirm) {
    return Int(methods::Replace, text, replacement, Flag(whole_word), Flag(match_case), confirm);
  }
  // With replace_first the selection is replaced before the search.
  std::int32_t ReplaceNext(const runtime::p_string& text, const runtime::p_string& replacement,
                           bool whole_word, bool match_case, bool replace_first) {
    return Int(methods::ReplaceNext, text, replacement, Flag(whole_word), Flag(match_case),
               Flag(replace_first));
  }
  runtime::p_string GetWordAtCaret() { return Call(methods::GetWordAtCaret).text(); }

  std::int32_t SetReadOnly(bool on) { return Int(methods::SetReadOnly, Flag(on)); }
  std::int32_t SetWrapMode(bool on) { return Int(methods::SetWrapMode, Flag(on)); }
  std::int32_t SetLineNumberWidth(bool shown) { return Int(methods::SetLineNumberWidth, Flag(shown)); }
  std::int32_t DeleteLine() { return Int(methods::DeleteLine); }

  // Every hit from the selection on, a selected hit included; the number replaced. The replace-all of
  // the dialog, which no method of the class offers.
  std::int32_t ReplaceAll(const runtime::p_string& text, const runtime::p_string& replacement,
                          bool whole_word, bool match_case);
  // The whole text, read with one message.
  std::string Text();
  HWND Window() const { return reinterpret_cast<HWND>(runtime::IntMember<0x5>::get(*this)); }

 private:
  template <typename... Args>
  runtime::p_variant Call(const runtime::MethodRecord& method, Args&&... args) {
    return runtime::call_method(*this, method, std::forward<Args>(args)...);
  }
  template <typename... Args>
  std::int32_t Int(const runtime::MethodRecord& method, Args&&... args) {
    return Call(method, std::forward<Args>(args)...).as_int();
  }
  static std::int32_t Flag(bool on) { return on ? 1 : 0; }
  static HWND AsWindow(const runtime::p_variant& value) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(value.as_int())));
  }

  HMODULE Library() const { return reinterpret_cast<HMODULE>(runtime::IntMember<0x1>::get(*this)); }
  void SetLibrary(HMODULE library) {
    runtime::IntMember<0x1>::set(*this, reinterpret_cast<std::int32_t>(library));
  }
  void SetWindow(HWND window) { runtime::IntMember<0x5>::set(*this, reinterpret_cast<std::int32_t>(window)); }
  std::int32_t Id() const { return runtime::IntMember<0x2>::get(*this); }
  void SetId(std::int32_t id) { runtime::IntMember<0x2>::set(*this, id); }
  friend struct ControlMethods;
  friend class ControlSearch;
};

}  // namespace quendra::editor

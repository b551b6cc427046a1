// The editor's classes and records, declared to the run time by one class-layout text, and typed
// accessors for their members. The two classes with methods are written with a leading "/"; each "l0"
// is one method slot. The member ids are the ones every part of the editor uses.
//
// The settings file's name (sA), the two commands (s1D, s22), the script runner's folder (s23) and the
// include path (s25) hold 32767 characters, so that no path or command is cut.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/runtime/objects.h"

namespace quendra::editor {

inline constexpr std::string_view kClassLayout =
    "/xscitorv;-l1,-l2,-l3,-l4,l5,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,"
    "l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0;textrange;l6,l7,l8;/letztedateien;l9,sA+32767,sB+255,nC,"
    "l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0,l0;tc_item;lD,lE,lF,l10,l11,l12,l13;tsuch;n14,n15,n16,n17,n18,"
    "s19+256,s1A+256;tschrift;s1B+64,n1C;toptionen;s1D+32767,s1E+256,s1F+256,s20+256,s21+256,s22+32767,"
    "s23+32767,s24+256,s25+32767,s26+32,s27+32,n28,n29,n2A,n2B;twindowplacement;l2C,l2D,l2E,l2F,l30,l31,l32,"
    "l33,l34,l35,l36;";

enum class ClassIndex : std::int32_t {
  Editor = 0,  // xscitorv
  TextRange = 1,
  RecentFiles = 2,  // letztedateien
  TabItem = 3,
  Search = 4,
  Font = 5,
  Options = 6,
  WindowPlacement = 7,
};
inline constexpr std::int32_t kClassCount = 8;

// Registers the layout with the run time; once, before any object is made.
void RegisterEditorClasses();

template <ClassIndex Index>
using EditorObject = runtime::p_object<static_cast<std::int32_t>(Index)>;

// tsuch: the options of one search, shared by the find and replace dialogs and find-next.
class tsuch : public EditorObject<ClassIndex::Search> {
 public:
  bool WholeWord() const { return runtime::ShortMember<0x14>::get(*this) != 0; }
  void SetWholeWord(bool on) { runtime::ShortMember<0x14>::set(*this, on ? 1 : 0); }
  bool MatchCase() const { return runtime::ShortMember<0x15>::get(*this) != 0; }
  void SetMatchCase(bool on) { runtime::ShortMember<0x15>::set(*this, on ? 1 : 0); }
  // 1 after the replace dialog: find-next then offers to replace each hit.
  std::int16_t ReplaceMode() const { return runtime::ShortMember<0x18>::get(*this); }
  void SetReplaceMode(std::int16_t mode) { runtime::ShortMember<0x18>::set(*this, mode); }
  runtime::p_string SearchText() const { return runtime::TextMember<0x19>::get(*this); }
  void SetSearchText(const runtime::p_string& text) { runtime::TextMember<0x19>::set(*this, text); }
  runtime::p_string Replacement() const { return runtime::TextMember<0x1A>::get(*this); }
  void SetReplacement(const runtime::p_string& text) { runtime::TextMember<0x1A>::set(*this, text); }
};

// tschrift: the font of every editing control.
class tschrift : public EditorObject<ClassIndex::Font> {
 public:
  runtime::p_string Name() const { return runtime::TextMember<0x1B>::get(*this); }
  void SetName(const runtime::p_string& name) { runtime::TextMember<0x1B>::set(*this, name); }
  // The size in points, a 16-bit member read without its sign.
  std::int32_t Size() const { return static_cast<std::uint16_t>(runtime::ShortMember<0x1C>::get(*this)); }
  void SetSize(std::int32_t size) { runtime::ShortMember<0x1C>::set(*this, static_cast<std::int16_t>(size)); }
};

// toptionen: the editor's options.
class toptionen : public EditorObject<ClassIndex::Options> {
 public:
  runtime::p_string Interpreter() const { return runtime::TextMember<0x1D>::get(*this); }
  void SetInterpreter(const runtime::p_string& command) { runtime::TextMember<0x1D>::set(*this, command); }
  runtime::p_string Runtime() const { return runtime::TextMember<0x20>::get(*this); }
  runtime::p_string ScriptRunner() const { return runtime::TextMember<0x22>::get(*this); }
  void SetScriptRunner(const runtime::p_string& command) { runtime::TextMember<0x22>::set(*this, command); }
  runtime::p_string ScriptFolder() const { return runtime::TextMember<0x23>::get(*this); }
  void SetScriptFolder(const runtime::p_string& folder) { runtime::TextMember<0x23>::set(*this, folder); }
  runtime::p_string IncludePath() const { return runtime::TextMember<0x25>::get(*this); }
  void SetIncludePath(const runtime::p_string& path) { runtime::TextMember<0x25>::set(*this, path); }
  bool BackupOnLoad() const { return runtime::ShortMember<0x2A>::get(*this) != 0; }
  void SetBackupOnLoad(bool on) { runtime::ShortMember<0x2A>::set(*this, on ? 1 : 0); }
  // 0 no panel, 1 list, 2 tree.
  std::int16_t NavigationMode() const { return runtime::ShortMember<0x2B>::get(*this); }
  void SetNavigationMode(std::int16_t mode) { runtime::ShortMember<0x2B>::set(*this, mode); }
};

// textrange: the range record of the control's text-range message (start, end, buffer).
class textrange : public EditorObject<ClassIndex::TextRange> {
 public:
  void Set(std::int32_t start, std::int32_t end, std::int32_t buffer) {
    runtime::IntMember<0x6>::set(*this, start);
    runtime::IntMember<0x7>::set(*this, end);
    runtime::IntMember<0x8>::set(*this, buffer);
  }
};

// tc_item: the item record of the tab control.
class tc_item : public EditorObject<ClassIndex::TabItem> {
 public:
  void SetText(std::int32_t mask, std::int32_t text_address, std::int32_t buffer_size) {
    runtime::IntMember<0xD>::set(*this, mask);
    runtime::IntMember<0x10>::set(*this, text_address);
    runtime::IntMember<0x11>::set(*this, buffer_size);
  }
};

// twindowplacement: the window-placement record; l2C is its length, l33 to l36 the normal rectangle.
class twindowplacement : public EditorObject<ClassIndex::WindowPlacement> {
 public:
  std::int32_t ShowCommand() const { return runtime::IntMember<0x2E>::get(*this); }
  std::int32_t NormalLeft() const { return runtime::IntMember<0x33>::get(*this); }
  std::int32_t NormalTop() const { return runtime::IntMember<0x34>::get(*this); }
  std::int32_t NormalRight() const { return runtime::IntMember<0x35>::get(*this); }
  std::int32_t NormalBottom() const { return runtime::IntMember<0x36>::get(*this); }
};

}  // namespace quendra::editor

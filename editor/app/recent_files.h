// The recent files: at most ten full names, newest first, on the submenu "Zuletzt verwendet" with the ids
// 270 to 279 above its separator 290, kept in the key LetzteDateien (oldest first, each followed by ";").
// The list lies in a hidden list box, whose exact-match search ignores the case of letters.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "editor/app/app.h"
#include "editor/control/core/classes.h"
#include "editor/control/xscitorv.h"

namespace quendra::editor {

namespace recent_methods {
extern const runtime::MethodRecord GetList, SetIniFile, SetSection, GetIniFile, GetSection, Add, GetFile,
    SetFirstId, GetFirstId, BuildMenu, IsMenuId, Load, Save;
}  // namespace recent_methods

// The class shares the method names Create and Clear with the editing control: one selector each
// reaches either class's procedure, which these two put in at start-up.
void BindRecentFileMethods();

class letztedateien : public EditorObject<ClassIndex::RecentFiles> {
 public:
  // Makes the hidden list box; false when there is none.
  bool Create(HWND owner) { return Int(methods::Create, owner) != 0; }
  HWND GetList() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Int(recent_methods::GetList))); }
  void SetIniFile(const runtime::p_string& file) { Call(recent_methods::SetIniFile, file); }
  void SetSection(const runtime::p_string& section) { Call(recent_methods::SetSection, section); }
  runtime::p_string GetIniFile() { return Call(recent_methods::GetIniFile).text(); }
  runtime::p_string GetSection() { return Call(recent_methods::GetSection).text(); }
  // Puts the name on top, once.
  void Add(const runtime::p_string& name) { Call(recent_methods::Add, name); }
  // The entry of the menu id; "" when its file is gone, which also drops the entry.
  runtime::p_string GetFile(std::int32_t id) { return Call(recent_methods::GetFile, id).text(); }
  void SetFirstId(std::int32_t id) { Call(recent_methods::SetFirstId, id); }
  std::int32_t GetFirstId() { return Int(recent_methods::GetFirstId); }
  // Empties the list and its menu items; the settings file is not touched.
  void Clear() { Call(methods::Clear); }
  // The entries as menu items in front of the anchor item.
  void BuildMenu(std::int32_t anchor) { Call(recent_methods::BuildMenu, anchor); }
  // Whether the last event's command is one of the entries.
  bool IsMenuId() { return Int(recent_methods::IsMenuId) != 0; }
  // Only entries whose files exist, up to the first empty field.
  void Load() { Call(recent_methods::Load); }
  // An empty list writes nothing.
  void Save() { Call(recent_methods::Save); }

 private:
  template <typename... Args>
  runtime::p_variant Call(const runtime::MethodRecord& method, Args&&... args) {
    return runtime::call_method(*this, method, std::forward<Args>(args)...);
  }
  template <typename... Args>
  std::int32_t Int(const runtime::MethodRecord& method, Args&&... args) {
    return Call(method, std::forward<Args>(args)...).as_int();
  }
  friend struct RecentFileMethods;
};

// Made and loaded at start-up; the submenu shows the list.
void LoadRecentFiles(App& app);
// Puts the name on top, rebuilds the submenu and writes the list.
void AddRecentFile(App& app, const std::string& name);
// Empties the list, in the menu and in the settings file at once.
void ClearRecentFiles(App& app);
// The command of a menu id that is one of the list's: opens its file, or drops an entry whose file is gone.
bool PickRecentFile(App& app);
// At the end.
void SaveRecentFiles(App& app);

}  // namespace quendra::editor

#include "editor/app/recent_files.h"

#include <string_view>
#include <vector>

#include "editor/app/command_ids.h"
#include "editor/app/documents.h"
#include "editor/app/menu_pictures.h"
#include "editor/app/settings.h"
#include "editor/control/navigation_views.h"
#include "editor/runtime/errors.h"
#include "editor/runtime/ini.h"
#include "editor/runtime/win32/events.h"
#include "editor/runtime/win32/list_controls.h"
#include "editor/runtime/win32/menus.h"

namespace quendra::editor {

constexpr std::int32_t kMaxRecent = 10;
constexpr char kRecentKey[] = "LetzteDateien";

// The methods' procedures, each on the object that its call names.
struct RecentFileMethods {
  static letztedateien& Self() { return runtime::current<letztedateien>(); }
  static HWND List() { return reinterpret_cast<HWND>(runtime::IntMember<0x9>::get(Self())); }
  static std::int32_t Count() { return List() ? runtime::get_list_count(List()) : 0; }
  static std::int32_t FirstId() { return static_cast<std::uint16_t>(runtime::ShortMember<0xC>::get(Self())); }

  static bool Create(std::int32_t) {
    const HWND list = runtime::create_control("LISTBOX", "", WS_CHILD, 0, 0, 0, 0, TheApp().ui.window, 0,
                                              GetModuleHandleA(nullptr), 0);
    runtime::IntMember<0x9>::set(Self(), static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(list)));
    return list != nullptr;
  }
  static std::int32_t GetList() { return runtime::IntMember<0x9>::get(Self()); }
  static void SetIniFile(runtime::p_string file) { runtime::TextMember<0xA>::set(Self(), file); }
  static void SetSection(runtime::p_string section) { runtime::TextMember<0xB>::set(Self(), section); }
  static runtime::p_string GetIniFile() { return runtime::TextMember<0xA>::get(Self()); }
  static runtime::p_string GetSection() { return runtime::TextMember<0xB>::get(Self()); }
  static void SetFirstId(std::int32_t id) {
    runtime::ShortMember<0xC>::set(Self(), static_cast<std::int16_t>(id));
  }
  static std::int32_t GetFirstId() { return FirstId(); }

  static void Add(runtime::p_string name) {
    const HWND list = List();
    if (!list) return;
    const auto found = static_cast<std::int32_t>(SendMessageA(
        list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str())));
    if (found != LB_ERR) runtime::delete_list_string(list, found);
    runtime::insert_list_string(list, 0, name);
    if (Count() > kMaxRecent) runtime::delete_list_string(list, kMaxRecent);
  }

  // A bracketed entry stands for the file named inside its brackets.
  static std::string FileOf(const std::string& entry) {
    if (entry.size() >= 2 && entry.front() == '[') return entry.substr(1, entry.size() - 2);
    return entry;
  }
  static bool FileExists(const std::string& name) {
    const DWORD attributes = GetFileAttributesA(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  static runtime::p_string GetFile(std::int32_t id) {
    const std::int32_t index = id - FirstId();
    if (index < 0 || index >= Count()) return {};
    const std::string entry = runtime::get_list_string(List(), index).str();
    if (FileExists(FileOf(entry))) return entry;
    runtime::delete_list_string(List(), index);
    return {};
  }

  static void RemoveItems() {
    const HMENU menu = TheApp().ui.menu_bar;
    const std::int32_t first = FirstId();
    runtime::remove_menu_items(menu, static_cast<UINT>(first), kMaxRecent, nullptr);
  }

  static void Clear() {
    RemoveItems();
    if (List()) runtime::clear_control_list(List());
  }

  static void BuildMenu(std::int32_t anchor) {
    RemoveItems();
    std::vector<MENUITEMINFOA> items;
    for (std::int32_t i = 0; i < Count(); ++i)
      items.push_back(MenuEntryItem(FirstId() + i, runtime::get_list_string(List(), i).str()));
    const App& app = TheApp();
    runtime::insert_menu_items(app.ui.menu_bar, static_cast<UINT>(anchor), items, app.ui.window);
  }

  static bool IsMenuId() {
    const std::int32_t id = runtime::event_state().event.menu_item;
    return id >= FirstId() && id < FirstId() + Count();
  }

  static void Load() {
    const runtime::ScopedErrorLevel quiet(0);
    const std::string value = runtime::read_ini(GetIniFile(), GetSection(), kRecentKey).str();
    runtime::take_error_state();
    for (std::size_t start = 0, end; (end = value.find(';', start)) != std::string::npos; start = end + 1) {
      const std::string field = value.substr(start, end - start);
      if (field.empty()) break;
      if (FileExists(FileOf(field))) Self().Add(field);
    }
  }

  static void Save() {
    std::string value;
    for (std::int32_t i = Count() - 1; i >= 0; --i) value += runtime::get_list_string(List(), i).str() + ";";
    if (!value.empty()) Write(value);
  }

  // A failed write is not reported.
  static void Write(const std::string& value) {
    const runtime::ScopedErrorLevel recorded(-1);
    runtime::write_ini(GetIniFile(), GetSection(), kRecentKey, value);
    runtime::take_error_state();
  }
};

namespace recent_methods {
namespace {

template <auto Procedure>
constexpr runtime::MethodRecord Of() {
  runtime::MethodRecord record{};
  record.procedures[static_cast<std::size_t>(ClassIndex::RecentFiles)] =
      runtime::translated_procedure<Procedure>;
  return record;
}

using M = RecentFileMethods;

}  // namespace

const runtime::MethodRecord GetList = Of<&M::GetList>(), SetIniFile = Of<&M::SetIniFile>(),
                            SetSection = Of<&M::SetSection>(), GetIniFile = Of<&M::GetIniFile>(),
                            GetSection = Of<&M::GetSection>(), Add = Of<&M::Add>(),
                            GetFile = Of<&M::GetFile>(), SetFirstId = Of<&M::SetFirstId>(),
                            GetFirstId = Of<&M::GetFirstId>(), BuildMenu = Of<&M::BuildMenu>(),
                            IsMenuId = Of<&M::IsMenuId>(), Load = Of<&M::Load>(), Save = Of<&M::Save>();

}  // namespace recent_methods

void BindRecentFileMethods() {
  constexpr auto index = static_cast<std::size_t>(ClassIndex::RecentFiles);
  methods::Create.procedures[index] = runtime::translated_procedure<&RecentFileMethods::Create>;
  methods::Clear.procedures[index] = runtime::translated_procedure<&RecentFileMethods::Clear>;
}

namespace {

letztedateien& Recent(App& app) { return *app.recent_files; }

void Rebuild(App& app) { Recent(app).BuildMenu(Id(Command::RecentSeparator)); }

}  // namespace

void LoadRecentFiles(App& app) {
  BindRecentFileMethods();
  app.recent_files = runtime::make_object<letztedateien>(methods::Create, app.ui.window);
  letztedateien& recent = Recent(app);
  recent.SetIniFile(app.settings_file);
  recent.SetSection(kSettingsSection);
  recent.SetFirstId(Id(Command::FirstRecent));
  recent.Load();
  Rebuild(app);
}

void AddRecentFile(App& app, const std::string& name) {
  Recent(app).Add(name);
  Rebuild(app);
  Recent(app).Save();
}

void ClearRecentFiles(App& app) {
  Recent(app).Clear();
  // The cleared list reaches the file at once, so that it stays cleared at the next start.
  WriteSetting(app, kSettingsSection, kRecentKey, "");
}

bool PickRecentFile(App& app) {
  letztedateien& recent = Recent(app);
  if (!recent.IsMenuId()) return false;
  const std::string name = recent.GetFile(runtime::event_state().event.menu_item).str();
  // A bracketed entry opens the file inside its brackets.
  if (!name.empty() && OpenDocument(app, RecentFileMethods::FileOf(name))) {
    recent.Add(name);
    if (app.options.navigation != NavigationMode::None)
      UpdateNavigation(app.CurrentEditor(), app.ui.navigation, static_cast<int>(app.options.navigation));
  }
  Rebuild(app);
  return true;
}

void SaveRecentFiles(App& app) {
  if (app.recent_files) Recent(app).Save();
}

}  // namespace quendra::editor

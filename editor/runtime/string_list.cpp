#include "editor/runtime/string_list.h"

#include <iterator>

#include "common/text/strings.h"

namespace quendra::runtime {
namespace {

struct HiddenList {
  CStringList list;
  std::int32_t last_index = -1;
};

HiddenList& hidden() {
  static HiddenList instance;
  return instance;
}

struct KindPrefix {
  std::string_view prefix;
  ListControlKind kind;
};

constexpr KindPrefix kKindPrefixes[] = {
    {"LISTBOX", ListControlKind::ListBox},
    {"COMBOBOX", ListControlKind::ComboBox},
    {"EDIT", ListControlKind::Edit},
    {"SYSLISTVIEW", ListControlKind::ListView},
    {"SYSTREEVIEW", ListControlKind::TreeView},
};

}  // namespace

const CStringList& hidden_list() { return hidden().list; }
std::int32_t hidden_list_last_index() { return hidden().last_index; }

p_string add_to_list(const p_string& text) {
  hidden().list.list_append(text);
  hidden().last_index = hidden().list.count() - 1;
  return text;
}

void clear_list() {
  if (hidden().last_index == -1) return;
  hidden().list.remove_all();
  hidden().last_index = -1;
}

std::int32_t delete_hidden_string(std::int32_t index) {
  CStringList& list = hidden().list;
  if (index < 0 || index >= list.count()) return -1;
  list.remove(std::next(list.begin(), index));
  hidden().last_index = list.count() - 1;
  return list.count();
}

std::int32_t hidden_list_count() { return hidden().list.count(); }

p_string hidden_list_as_lines() {
  p_string text;
  bool first = true;
  for (const p_string& line : hidden().list) {
    if (!first) text.append_cstr("\r\n");
    text.append(line);
    first = false;
  }
  return text;
}

std::vector<p_string> split_list_columns(const p_string& text, std::string_view separator) {
  std::vector<p_string> columns;
  const std::string_view whole = text.view();
  if (separator.empty()) return {text};
  std::size_t from = 0;
  for (std::size_t hit = whole.find(separator); hit != whole.npos; hit = whole.find(separator, from)) {
    columns.emplace_back(whole.substr(from, hit - from));
    from = hit + separator.size();
  }
  columns.emplace_back(whole.substr(from));
  return columns;
}

p_string join_list_columns(const std::vector<p_string>& columns, std::string_view separator) {
  p_string text;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text.append(p_string(separator));
    text.append(columns[i]);
  }
  return text;
}

ListControlKind list_control_kind(std::string_view class_name) {
  const std::string upper = UpperAnsi(class_name);
  for (const KindPrefix& entry : kKindPrefixes)
    if (std::string_view(upper).starts_with(entry.prefix)) return entry.kind;
  return ListControlKind::Other;
}

void reset_hidden_list() {
  hidden().list.remove_all();
  hidden().last_index = -1;
}

}  // namespace quendra::runtime

// The run time's hidden list of strings, which programs fill and move into list boxes, combo boxes,
// edit fields and list views, and the text side of the list operations on those controls.
#pragma once

#include <cstdint>
#include <list>
#include <string_view>
#include <vector>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

class CStringList {
 public:
  using Position = std::list<p_string>::iterator;

  void list_append(p_string text) { items_.push_back(std::move(text)); }
  void remove(Position position) { items_.erase(position); }
  void remove_all() { items_.clear(); }
  std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
  Position begin() { return items_.begin(); }
  Position end() { return items_.end(); }
  std::list<p_string>::const_iterator begin() const { return items_.begin(); }
  std::list<p_string>::const_iterator end() const { return items_.end(); }

 private:
  std::list<p_string> items_;
};

const CStringList& hidden_list();
// The index of the last string, -1 after clear_list.
std::int32_t hidden_list_last_index();
p_string add_to_list(const p_string& text);
void clear_list();
// delete_list_string on window 0: removes the string at the 0-based index and returns the new count;
// -1 and nothing removed for an index outside the list.
std::int32_t delete_hidden_string(std::int32_t index);
// get_list_count on window 0.
std::int32_t hidden_list_count();
// The hidden list as the text of an edit field: the strings joined by CR LF.
p_string hidden_list_as_lines();

// The columns of a list-view item, which its text separates with "listdel", and back.
std::vector<p_string> split_list_columns(const p_string& text, std::string_view separator);
p_string join_list_columns(const std::vector<p_string>& columns, std::string_view separator);

// The controls that the list operations know, by the first characters of their window class name,
// compared without regard to case.
enum class ListControlKind { ListBox, ComboBox, Edit, ListView, TreeView, Other };
ListControlKind list_control_kind(std::string_view class_name);

void reset_hidden_list();

}  // namespace quendra::runtime

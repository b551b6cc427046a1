#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

using ListsTest = RuntimeTest;

std::vector<std::string> hidden_strings() {
  std::vector<std::string> strings;
  for (const p_string& text : hidden_list()) strings.push_back(text.str());
  return strings;
}

TEST_F(ListsTest, DeleteFromTheHiddenList) {
  add_to_list("a");
  add_to_list("b");
  EXPECT_EQ(add_to_list("c"), "c");
  EXPECT_EQ(hidden_list_last_index(), 2);
  EXPECT_EQ(delete_hidden_string(1), 2);
  EXPECT_EQ(hidden_strings(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(hidden_list_last_index(), 1);
  EXPECT_EQ(delete_hidden_string(2), -1);
  EXPECT_EQ(delete_hidden_string(-1), -1);
  EXPECT_EQ(hidden_list_count(), 2);
}

TEST_F(ListsTest, ClearTwiceAndAgain) {
  add_to_list("a");
  clear_list();
  EXPECT_EQ(hidden_list_count(), 0);
  EXPECT_EQ(hidden_list_last_index(), -1);
  clear_list();
  EXPECT_EQ(hidden_list_count(), 0);
  add_to_list("b");
  EXPECT_EQ(hidden_list_last_index(), 0);
}

TEST_F(ListsTest, LinesForAnEditField) {
  EXPECT_EQ(hidden_list_as_lines(), "");
  add_to_list("");
  add_to_list("a");
  add_to_list("b");
  EXPECT_EQ(hidden_list_as_lines(), "\r\na\r\nb");
}

TEST_F(ListsTest, ListViewColumnsSplitAndJoinBack) {
  const auto columns = split_list_columns("name|12|", "|");
  EXPECT_EQ(columns, (std::vector<p_string>{"name", "12", ""}));
  EXPECT_EQ(join_list_columns(columns, "|"), "name|12|");
  EXPECT_EQ(split_list_columns("a;;b", ";;"), (std::vector<p_string>{"a", "b"}));
  EXPECT_EQ(split_list_columns("a|b", ""), (std::vector<p_string>{"a|b"}));
  EXPECT_EQ(join_list_columns({"one"}, "|"), "one");
}

TEST_F(ListsTest, ControlKindsByClassPrefix) {
  EXPECT_EQ(list_control_kind("ListBox"), ListControlKind::ListBox);
  EXPECT_EQ(list_control_kind("ComboBoxEx32"), ListControlKind::ComboBox);
  EXPECT_EQ(list_control_kind("Edit"), ListControlKind::Edit);
  EXPECT_EQ(list_control_kind("SysListView32"), ListControlKind::ListView);
  EXPECT_EQ(list_control_kind("SysTreeView32"), ListControlKind::TreeView);
  EXPECT_EQ(list_control_kind("Button"), ListControlKind::Other);
  EXPECT_EQ(list_control_kind("Edi"), ListControlKind::Other);
}

}  // namespace
}  // namespace quendra::runtime

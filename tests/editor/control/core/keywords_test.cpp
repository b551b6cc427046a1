#include "editor/control/core/keywords.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quendra::editor {
namespace {

std::vector<std::string> Words(std::string_view list) {
  std::istringstream stream{std::string(list)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

TEST(KeywordLists, HaveTheirSizesAndSingleBlanks) {
  constexpr std::size_t kSizes[kKeywordListCount] = {41, 175, 226, 112, 23, 417, 93, 2};
  for (int list = 0; list < kKeywordListCount; ++list) {
    const std::string_view text = kKeywordLists[list];
    SCOPED_TRACE(list);
    EXPECT_EQ(Words(text).size(), kSizes[list]);
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
    EXPECT_EQ(text.find("  "), std::string_view::npos);
    EXPECT_EQ(text.data()[text.size()], '\0');  // sent as it stands
  }
}

TEST(KeywordLists, KeepTheirOddities) {
  EXPECT_NE(kKeywordLists[5].find(" bits byte byte catstr "), std::string_view::npos);
  EXPECT_NE(kKeywordLists[4].find(" $match $torvver $progdir "), std::string_view::npos);
  EXPECT_EQ(kKeywordLists[7], "setlfn getusage");
  std::vector<std::string> mixed_case;
  for (const std::string_view list : kKeywordLists) {
    for (const std::string& word : Words(list)) {
      for (const char c : word) {
        if (c >= 'A' && c <= 'Z') {
          mixed_case.push_back(word);
          break;
        }
      }
    }
  }
  EXPECT_EQ(mixed_case, (std::vector<std::string>{"cmpxchg8B", "__FILE__", "__LINE__"}));
  EXPECT_EQ(kKeywordSendOrder, (std::array<int, kKeywordListCount>{1, 2, 0, 3, 4, 5, 6, 7}));
}

TEST(KeywordLists, ShareThirtyNineWords) {
  std::map<std::string, std::set<int>> lists_of;
  for (int list = 0; list < kKeywordListCount; ++list) {
    for (const std::string& word : Words(kKeywordLists[list])) lists_of[word].insert(list);
  }
  int shared = 0;
  for (const auto& [word, lists] : lists_of) shared += lists.size() > 1 ? 1 : 0;
  EXPECT_EQ(shared, 39);
  EXPECT_EQ(lists_of["if"], (std::set<int>{0, 2, 5}));
  EXPECT_EQ(lists_of["word"], (std::set<int>{1, 2, 5}));
  EXPECT_EQ(lists_of["setlfn"], (std::set<int>{6, 7}));
}

}  // namespace
}  // namespace quendra::editor

#include "editor/control/core/search.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quendra::editor {
namespace {

// The control's search over a plain string: a downward search takes the first hit at or after the
// caret, an upward one the last hit that ends at or before it; a hit is selected.
class TextTarget : public SearchTarget {
 public:
  explicit TextTarget(std::string text) : text_(std::move(text)) {}

  std::int32_t SelectionStart() override { return start_; }
  std::int32_t SelectionEnd() override { return end_; }
  void CollapseSelection(std::int32_t position) override {
    if (position < 0) position = static_cast<std::int32_t>(text_.size());
    start_ = end_ = position;
  }
  std::int32_t SearchFromCaret(Direction direction, std::int32_t flags, const std::string& text) override {
    const int length = static_cast<int>(text.size());
    const int size = static_cast<int>(text_.size());
    if (direction == Direction::Down) {
      for (int at = start_; at + length <= size; ++at)
        if (HitAt(at, flags, text)) return Select(at, length);
    } else {
      for (int at = start_ - length; at >= 0; --at)
        if (HitAt(at, flags, text)) return Select(at, length);
    }
    return -1;
  }
  void ReplaceSelection(const std::string& replacement) override {
    text_.replace(start_, end_ - start_, replacement);
    start_ = end_ = start_ + static_cast<std::int32_t>(replacement.size());
    ++replacements_;
  }
  void RevealSelection() override { ++reveals_; }

  void Select(std::int32_t start, std::int32_t end, int) { start_ = start, end_ = end; }
  const std::string& text() const { return text_; }
  int replacements() const { return replacements_; }
  int reveals() const { return reveals_; }

 private:
  static bool IsWordByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
  }
  bool HitAt(int at, std::int32_t flags, const std::string& text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char a = text_[at + i], b = text[i];
      const bool same = (flags & kMatchCase) ? a == b : std::tolower(a) == std::tolower(b);
      if (!same) return false;
    }
    if (flags & kWholeWord) {
      const int end = at + static_cast<int>(text.size());
      if (at > 0 && IsWordByte(text_[at - 1])) return false;
      if (end < static_cast<int>(text_.size()) && IsWordByte(text_[end])) return false;
    }
    return true;
  }
  std::int32_t Select(int at, int length) {
    start_ = at;
    end_ = at + length;
    return at;
  }

  std::string text_;
  std::int32_t start_ = 0, end_ = 0;
  int replacements_ = 0, reveals_ = 0;
};

TEST(SearchStep, DownwardsWalksTheHitsAndStopsAfterTheLast) {
  TextTarget target("ab x ab");
  EXPECT_EQ(SearchStep(target, Direction::Down, 0, "ab"), 0);
  EXPECT_EQ(SearchStep(target, Direction::Down, 0, "ab"), 5);
  EXPECT_EQ(SearchStep(target, Direction::Down, 0, "ab"), -1);
  // No wrap: the caret stays at the end of the last hit with nothing selected.
  EXPECT_EQ(target.SelectionStart(), 7);
  EXPECT_EQ(target.SelectionEnd(), 7);
  EXPECT_EQ(target.reveals(), 2);
}

TEST(SearchStep, UpwardsFindsAHitEndingAtTheCaretAndWrapsFromTheStart) {
  TextTarget target("ab x ab");
  target.Select(7, 7, 0);  // caret right behind the second hit
  EXPECT_EQ(SearchStep(target, Direction::Up, 0, "ab"), 5);
  EXPECT_EQ(SearchStep(target, Direction::Up, 0, "ab"), 0);
  // From position 0 the search goes on from the end and finds the last hit.
  EXPECT_EQ(SearchStep(target, Direction::Up, 0, "ab"), 5);
}

TEST(SearchStep, FlagsAndAnEmptyText) {
  struct Case {
    const char* text;
    const char* search;
    bool whole_word, match_case;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"printer print", "print", true, false, 8}, {"printer", "print", true, false, -1},
      {"Print print", "print", false, true, 6},   {"PRINT", "print", false, true, -1},
      {"PRINT", "print", false, false, 0},        {"text", "", false, false, -1},
  };
  for (const Case& c : cases) {
    TextTarget target(c.text);
    EXPECT_EQ(SearchStep(target, Direction::Down, SearchFlags(c.whole_word, c.match_case), c.search),
              c.expected)
        << c.text << " / " << c.search;
  }
}

TEST(ReplaceAll, IncludesTheSelectedHitAndCountsWhatItReplaced) {
  TextTarget target("a x a x a");
  EXPECT_EQ(SearchStep(target, Direction::Down, 0, "x"), 2);  // as "Weitersuchen" leaves it
  EXPECT_EQ(ReplaceAll(target, 0, "x", "yy"), 2);
  EXPECT_EQ(target.text(), "a yy a yy a");
  EXPECT_EQ(target.replacements(), 2);
}

TEST(ReplaceAll, LeavesHitsBeforeTheSelectionAndEndsOnAReplacementHoldingTheText) {
  TextTarget target("ab ab ab");
  target.Select(3, 3, 0);
  EXPECT_EQ(ReplaceAll(target, 0, "ab", "abab"), 2);
  EXPECT_EQ(target.text(), "ab abab abab");
}

TEST(ReplaceAll, AnEmptyReplacementDeletesAndNothingFoundCountsNothing) {
  TextTarget target("a-b-c");
  EXPECT_EQ(ReplaceAll(target, 0, "-", ""), 2);
  EXPECT_EQ(target.text(), "abc");
  EXPECT_EQ(ReplaceAll(target, 0, "-", "+"), 0);
  EXPECT_EQ(ReplaceAll(target, 0, "", "+"), 0);
}

}  // namespace
}  // namespace quendra::editor

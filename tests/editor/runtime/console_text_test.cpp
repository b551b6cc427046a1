#include "editor/runtime/console_text.h"

#include <gtest/gtest.h>

namespace quendra::runtime {
namespace {

using Parts = std::vector<std::string>;

TEST(ConsoleText, LineEndsGoAndPaddingComesFirst) {
  EXPECT_EQ(console_parts("a\r\nb", 80, 0, false, false, 0), Parts{"ab"});
  EXPECT_EQ(console_parts("ab", 80, 0, false, true, 5), Parts{"   ab"});
  EXPECT_EQ(console_parts("abcdef", 3, 1, false, false, 0), Parts{"abcdef"});  // no wrapping asked
}

TEST(ConsoleText, WrappingFillsTheRestOfTheLine) {
  EXPECT_EQ(console_parts("abcdefgh", 4, 1, true, false, 0), (Parts{"abc", "defg", "h"}));
  EXPECT_EQ(console_parts("abc", 4, 1, true, false, 0), Parts{"abc"});
  EXPECT_EQ(console_parts("ab", 4, 6, true, false, 0), (Parts{"", "ab"}));  // the cursor was past the end
}

TEST(ConsoleText, AWindowNarrowerThanACellStillEnds) {
  EXPECT_EQ(console_parts("abc", 0, 0, true, false, 0), (Parts{"a", "b", "c"}));
}

}  // namespace
}  // namespace quendra::runtime

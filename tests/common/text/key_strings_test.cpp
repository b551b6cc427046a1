#include "common/text/key_strings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <tuple>

namespace quendra {
namespace {

// A US layout for letters, digits and a few signs: capitals need Shift.
KeyScan Us(char c) {
  if (std::islower(static_cast<unsigned char>(c))) return {static_cast<uint8_t>(std::toupper(c)), 0};
  if (std::isupper(static_cast<unsigned char>(c))) return {static_cast<uint8_t>(c), 1};
  if (c == '}') return {0xDD, 1};
  if (c == 'x') return {'X', 0};
  return {static_cast<uint8_t>(c), 0};
}

struct Press {
  uint8_t key;
  int32_t count;
  bool shift, ctrl, alt;
};

void ExpectPresses(std::string_view text, std::initializer_list<Press> expected) {
  SCOPED_TRACE(std::string(text));
  const KeyStringParse parse = ParseKeyString(text, Us);
  ASSERT_EQ(parse.presses.size(), expected.size());
  size_t i = 0;
  for (const Press& want : expected) {
    const KeyPress& got = parse.presses[i++];
    EXPECT_EQ(got.key, want.key);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.shift, want.shift);
    EXPECT_EQ(got.ctrl, want.ctrl);
    EXPECT_EQ(got.alt, want.alt);
  }
}

TEST(KeyStrings, CharactersNamesModifiersAndGroups) {
  ExpectPresses(
      "abc", {{'A', 1, false, false, false}, {'B', 1, false, false, false}, {'C', 1, false, false, false}});
  ExpectPresses("AB", {{'A', 1, true, false, false}, {'B', 1, true, false, false}});
  // The group's modifiers also cover the next key after it.
  ExpectPresses("+(ab)cd", {{'A', 1, true, false, false},
                            {'B', 1, true, false, false},
                            {'C', 1, true, false, false},
                            {'D', 1, false, false, false}});
  ExpectPresses("{enter 3}", {{13, 3, false, false, false}});
  ExpectPresses("{x 2}", {{'X', 2, false, false, false}});
  ExpectPresses("{}}", {{0xDD, 1, true, false, false}});
  ExpectPresses("~", {{0x13, 1, false, false, false}});
  ExpectPresses("^c%f", {{'C', 1, false, true, false}, {'F', 1, false, false, true}});
  ExpectPresses("{F12}{f1}", {{123, 1, false, false, false}, {112, 1, false, false, false}});
  // A missing "}" ends the string.
  ExpectPresses("a{ENTER", {{'A', 1, false, false, false}});
  // Brackets without a modifier are characters.
  ExpectPresses("(", {{'(', 1, false, false, false}});
}

TEST(KeyStrings, BadRepeatCountLeavesThatKeyOut) {
  const KeyStringParse parse = ParseKeyString("{ENTER x}a", Us);
  EXPECT_TRUE(parse.bad_count);
  ASSERT_EQ(parse.presses.size(), 1u);
  EXPECT_EQ(parse.presses[0].key, 'A');
}

TEST(KeyStrings, NamedKeys) {
  EXPECT_EQ(NamedKey("bksp"), 8);
  EXPECT_EQ(NamedKey("F24"), 135);
  EXPECT_EQ(NamedKey("F25"), 0);
  EXPECT_EQ(NamedKey("F"), 0);
  EXPECT_EQ(NamedKey("ScrollLock"), 145);
  EXPECT_EQ(NamedKey("nope"), 0);
}

// The editor's run time knows the names in capitals only; another spelling is the character of its
// first letter.
TEST(KeyStrings, ExactCaseNames) {
  EXPECT_EQ(NamedKey("TAB", KeyNameCase::Exact), 9);
  EXPECT_EQ(NamedKey("Tab", KeyNameCase::Exact), 0);
  EXPECT_EQ(NamedKey("f1", KeyNameCase::Exact), 0);
  const KeyStringParse parse = ParseKeyString("{TAB 3}{enter}", Us, KeyNameCase::Exact);
  ASSERT_EQ(parse.presses.size(), 2u);
  EXPECT_EQ(parse.presses[0].key, 9);
  EXPECT_EQ(parse.presses[0].count, 3);
  EXPECT_EQ(parse.presses[1].key, 'E');
}

}  // namespace
}  // namespace quendra

namespace quendra {
namespace {

// Alt first and its scan bit on everything until Alt is up again; Shift and Ctrl go up after it.
TEST(KeyStrings, StrokesOfAPress) {
  KeyPress press;
  press.key = 'A';
  press.shift = press.alt = true;
  const std::vector<KeyStroke> strokes = KeyStrokes(press);
  const std::vector<std::tuple<int, bool, bool>> expected = {{0x12, false, true}, {0x10, false, true},
                                                             {'A', false, true},  {'A', true, true},
                                                             {0x12, true, true},  {0x10, true, false}};
  ASSERT_EQ(strokes.size(), expected.size());
  for (std::size_t i = 0; i < strokes.size(); ++i)
    EXPECT_EQ(std::make_tuple(int{strokes[i].key}, strokes[i].release, strokes[i].alt_held), expected[i])
        << i;
}

}  // namespace
}  // namespace quendra

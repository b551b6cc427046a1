#include "common/text/key_text.h"

#include <gtest/gtest.h>

namespace quendra {
namespace {

// A layout where capitals need Shift and everything else is its own key.
CharacterKey TestLayout(char c) {
  if (c >= 'a' && c <= 'z') return {static_cast<std::uint8_t>(c - 32), {}};
  if (c >= 'A' && c <= 'Z') return {static_cast<std::uint8_t>(c), {true, false, false}};
  return {static_cast<std::uint8_t>(c), {}};
}

constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};

std::vector<KeyStroke> Parse(std::string_view text, NameCase name_case = NameCase::Ignored) {
  return ParseKeyText(text, name_case, TestLayout);
}

TEST(KeyText, NamesAndFunctionKeys) {
  EXPECT_EQ(KeyNameToVirtualKey("ENTER", NameCase::Exact), 0x0D);
  EXPECT_EQ(KeyNameToVirtualKey("enter", NameCase::Exact), 0);
  EXPECT_EQ(KeyNameToVirtualKey("enter", NameCase::Ignored), 0x0D);
  EXPECT_EQ(KeyNameToVirtualKey("F1", NameCase::Exact), 0x70);
  EXPECT_EQ(KeyNameToVirtualKey("F24", NameCase::Exact), 0x87);
  EXPECT_EQ(KeyNameToVirtualKey("F25", NameCase::Exact), 0);
  EXPECT_EQ(KeyNameToVirtualKey("BKSP", NameCase::Exact), 0x08);
}

TEST(KeyText, CharactersAndTheirOwnShift) {
  EXPECT_EQ(Parse("aB"), (std::vector<KeyStroke>{{'A', kNone}, {'B', kShift}}));
}

TEST(KeyText, ModifiersReachTheNextKeyOnly) {
  EXPECT_EQ(Parse("^c%fx"), (std::vector<KeyStroke>{{'C', kCtrl}, {'F', kAlt}, {'X', kNone}}));
}

TEST(KeyText, AGroupKeepsItsModifiersAndTheKeyAfterItToo) {
  EXPECT_EQ(Parse("+(ab)cd"),
            (std::vector<KeyStroke>{{'A', kShift}, {'B', kShift}, {'C', kShift}, {'D', kNone}}));
  EXPECT_EQ(Parse("(a)"), (std::vector<KeyStroke>{{'(', kNone}, {'A', kNone}, {')', kNone}}));
}

TEST(KeyText, NamedKeysWithCounts) {
  EXPECT_EQ(Parse("{TAB 3}"), (std::vector<KeyStroke>{{0x09, kNone, 3}}));
  EXPECT_EQ(Parse("{enter}", NameCase::Exact), (std::vector<KeyStroke>{{'E', kNone}}));  // its first letter
  EXPECT_EQ(Parse("{x 2}"), (std::vector<KeyStroke>{{'X', kNone, 2}}));
  EXPECT_EQ(Parse("{}}"), (std::vector<KeyStroke>{{'}', kNone}}));
  EXPECT_EQ(Parse("{{}"), (std::vector<KeyStroke>{{'{', kNone}}));
  EXPECT_EQ(Parse("a{END"), (std::vector<KeyStroke>{{'A', kNone}}));  // no "}": the rest is dropped
  const auto bad = Parse("{TAB x}");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_FALSE(bad[0].repeat_valid);
}

TEST(KeyText, TildeIsBreak) { EXPECT_EQ(Parse("~"), (std::vector<KeyStroke>{{kBreakKey, kNone}})); }

TEST(KeyText, PressOrder) {
  const KeyStroke all{'Q', {true, true, true}};
  EXPECT_EQ(PressSequence(all), (std::vector<KeyEvent>{{0x12, false},
                                                       {0x10, false},
                                                       {0x11, false},
                                                       {'Q', false},
                                                       {'Q', true},
                                                       {0x12, true},
                                                       {0x10, true},
                                                       {0x11, true}}));
  EXPECT_EQ(PressSequence({'A', kNone}).size(), 2u);
}

}  // namespace
}  // namespace quendra

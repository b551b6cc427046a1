#include "commands/library/text_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/text/strings.h"

namespace quendra {
namespace {

TEST(Fields, CountExtractAndStart) {
  EXPECT_EQ(CountOccurrences("aaa", "aa"), 2);
  EXPECT_EQ(CountOccurrences("abc", ""), 0);
  EXPECT_EQ(ExtractField("a|b|c", "|", 3), "c");
  EXPECT_EQ(ExtractField("a|b|c", "|", 4), "");
  EXPECT_EQ(ExtractField("a|b|c", "|", 0), "a");
  EXPECT_EQ(ExtractField("a|b|c", "", 1), "a|b|c");
  EXPECT_EQ(FieldStartPos("a|b|c", "|", 3), 5);
  EXPECT_EQ(FieldStartPos("a|b|c", "|", 5), 2147483647);
  EXPECT_EQ(FieldStartPos("a|b|c", "|", -3), 1);
}

TEST(Substr, FieldsAndCharactersFromBothEnds) {
  EXPECT_EQ(SubstringField("a,b,c", -1, ","), "c");
  EXPECT_EQ(SubstringField("a,b,c", -3, ","), "a");
  EXPECT_EQ(SubstringField("a,b,c", -4, ","), "");
  EXPECT_EQ(SubstringField("a,b,c", 4, ","), "");
  EXPECT_EQ(SubstringField("a,,c", 2, ","), "");
  EXPECT_EQ(SubstringChar("abc", -1), "c");
  EXPECT_EQ(SubstringChar("abc", 2), "b");
  EXPECT_EQ(SubstringChar("abc", 5), "");
  EXPECT_EQ(SubstringChar("abc", -4), "");
  EXPECT_EQ(SubstringChar("abc", -2147483647 - 1), "");
}

TEST(Del, CharactersAndFields) {
  EXPECT_EQ(DeleteChars("abcdef", 2, 3), "aef");
  EXPECT_EQ(DeleteChars("abc", 2, 100), "a");
  EXPECT_EQ(DeleteChars("abc", 4, 1), "abc");
  EXPECT_EQ(DeleteChars("abc", 1, -1), "abc");
  struct Case {
    int n, count;
    const char* expected;
  };
  for (const Case& c :
       {Case{2, 1, "a|c|d"}, Case{1, 1, "b|c|d"}, Case{4, 1, "a|b|c"}, Case{2, 2, "a|d"}, Case{3, 5, "a|b"},
        Case{5, 1, "a|b|c|d"}, Case{2, 0, "a|b|c|d"}, Case{2, 2147483647, "a"}}) {
    EXPECT_EQ(DeleteFields("a|b|c|d", c.n, c.count, "|"), c.expected) << c.n << " " << c.count;
  }
  EXPECT_EQ(DeleteFields("a<>b<>c", 2, 1, "<>"), "a<>c");
}

TEST(Ins, PositionsAndFields) {
  EXPECT_EQ(InsertAt("X", "abc", 1), "Xabc");
  EXPECT_EQ(InsertAt("X", "abc", 3), "abXc");
  EXPECT_EQ(InsertAt("X", "abc", 99), "abcX");
  EXPECT_EQ(InsertField("X", "a|b|c", 2, "|"), "a|X|b|c");
  EXPECT_EQ(InsertField("X", "a|b|c", 1, "|"), "X|a|b|c");
  EXPECT_EQ(InsertField("X", "a|b|c", 3, "|"), "a|b|X|c");
  EXPECT_EQ(InsertField("X", "a|b|c", 9, "|"), "a|b|c|X");
  EXPECT_EQ(InsertField("X", "a|b|c", 0, "|"), "|Xa|b|c");
}

TEST(Explode, ElementsByCountOfOccurrences) {
  using List = std::vector<std::string>;
  EXPECT_EQ(Explode("abc", ""), (List{"a", "b", "c"}));
  EXPECT_EQ(Explode("a||b", "|"), (List{"a", "", "b"}));
  EXPECT_EQ(Explode("", "|"), List{});
  EXPECT_EQ(Explode("a|", "|"), (List{"a", ""}));
  // Overlapping occurrences count, the scan does not find them: the surplus element stays empty.
  EXPECT_EQ(Explode("aaa", "aa"), (List{"", "a", ""}));
}

TEST(Text, RepeatTrimAndScramble) {
  EXPECT_EQ(Repeat("ab", 3), "ababab");
  EXPECT_EQ(Repeat("ab", 0), "");
  EXPECT_EQ(Repeat("ab", -5), "");
  EXPECT_EQ(TrimControl(std::string("\0\t a b\r\n ", 9)), "a b");
  EXPECT_EQ(TrimControl("\x01\x20"), "");
  EXPECT_EQ(TrimControl("\xA0x\xFF"), "\xA0x\xFF");  // letters of the code page, not blanks

  std::string key(32767, '\0');
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char>(i * 37 + 11);
  std::string text;
  for (int i = 0; i < 256; ++i) text += static_cast<char>(i);
  const std::string once = Scramble(text, key);
  EXPECT_NE(once, text);
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(once[i] & 0x3F, text[i] & 0x3F);
    EXPECT_EQ((once[i] ^ text[i]) & 0xC0, key[32766 - i] & 0xC0) << i;
  }
  EXPECT_EQ(Scramble(once, key), text);
  EXPECT_EQ(Scramble(text, key.substr(1)), text);  // no key of the right length: unchanged
  const std::string longer(40000, 'x');
  EXPECT_EQ(Scramble(Scramble(longer, key), key), longer);
}

TEST(Bases, ParseIntBase) {
  struct Case {
    const char* text;
    int base;
    int32_t value;
    bool error;
  };
  for (const Case& c :
       {Case{"- 12", 10, -12, false}, Case{"12 3", 10, 12, true}, Case{"12-3", 10, 12, false},
        Case{"1G", 16, 1, true}, Case{"ff", 16, 255, false}, Case{"1FZ", 16, 31, true},
        Case{"101", 2, 5, false}, Case{"2", 2, 0, true}, Case{"zz", 36, 1295, false},
        Case{"FFFFFFFF", 16, -1, false}, Case{"100000000", 16, 0, false}, Case{"", 10, 0, false}}) {
    const BaseParse parsed = ParseIntBase(c.text, c.base);
    EXPECT_EQ(parsed.value, c.value) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

TEST(Bases, FormatIntBase) {
  EXPECT_EQ(FormatIntBase(255, 16, 4, false), "  FF");
  EXPECT_EQ(FormatIntBase(255, 16, 4, true), "00FF");
  EXPECT_EQ(FormatIntBase(0, 16, 3, false), "  0");
  EXPECT_EQ(FormatIntBase(256, 16, 2, false), "**");
  EXPECT_EQ(FormatUnsigned(0, 16), "0");
  EXPECT_EQ(FormatUnsigned(0xFFFFFFFF, 16), "FFFFFFFF");
  EXPECT_EQ(FormatUnsigned(0xFFFFFFFF, 8), "37777777777");
  EXPECT_EQ(FormatUnsigned(0xFFFFFFFF, 2), std::string(32, '1'));
  EXPECT_EQ(FormatUnsigned(5, 2), "101");
}

TEST(Val, BasesPrefixesAndNumbers) {
  struct Case {
    const char* text;
    const char* kept;
    int32_t integer;
    double number;
  };
  for (const Case& c :
       {Case{"$FF", "255", 255, 255}, Case{"%101", "5", 5, 5}, Case{"&17", "15", 15, 15},
        Case{"$1FZ", "31", 31, 31}, Case{"  12.5x ", "12.5x", 12, 12.5}, Case{"", "", 0, 0},
        Case{"1e3", "1e3", 1, 1000}, Case{"-7.25e-1", "-7.25e-1", -7, -0.725}, Case{"12abc", "12abc", 12, 12},
        Case{"+3.", "+3.", 3, 3}, Case{".5", ".5", 0, 0.5}, Case{"abc", "abc", 0, 0}, Case{"1e", "1e", 1, 1},
        Case{"-", "-", 0, 0}, Case{"1e999", "1e999", 1, HUGE_VAL}, Case{"+42", "+42", 42, 42},
        Case{"-123456789", "-123456789", -123456789, -123456789},
        Case{"9876543210", "9876543210", 1286608618, 9876543210.0}}) {
    const ValResult result = Val(c.text);
    EXPECT_EQ(result.text, c.kept) << c.text;
    EXPECT_EQ(result.integer, c.integer) << c.text;
    EXPECT_EQ(result.number, c.number) << c.text;
  }
  // A minus zero stays a minus zero.
  EXPECT_TRUE(std::signbit(Val("-0").number));
  EXPECT_TRUE(std::signbit(Val("-00").number));
}

TEST(Arithmetic, RoundingExactly) {
  EXPECT_EQ(RoundTo(2.5, 0), 3);
  EXPECT_EQ(RoundTo(-2.5, 0), -3);
  EXPECT_EQ(RoundTo(5, 1), 5);        // exp/ln would give 4.99999...
  EXPECT_EQ(RoundTo(1.005, 2), 1.0);  // 1.005 is just below in binary
  EXPECT_EQ(RoundTo(1234.5, -2), 1200);
  EXPECT_EQ(RoundTo(0, 3), 0);
  EXPECT_EQ(RoundTo(1e300, 400), 1e300);
  EXPECT_DOUBLE_EQ(RoundTo(3.14159, 3), 3.142);
}

TEST(Arithmetic, NearlyRoundsHalvesToEven) {
  EXPECT_FALSE(Nearly(2.5, 3.5, 0));
  EXPECT_TRUE(Nearly(1.234, 1.2341, 3));
  EXPECT_TRUE(Nearly(2.5, 1.5, 0));
  EXPECT_FALSE(Nearly(1, 2, 0));
}

TEST(Colours, TrueColourAndFifteenBits) {
  EXPECT_EQ(ComposeColor(300, 0, 0, true), 255);
  EXPECT_EQ(ComposeColor(1, 2, 3, true), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(ComposeColor(40, 1, 1, false), 31 + 32 + 1024);
  EXPECT_EQ(ComposeColor(-1, 0, 0, true), -1);
  const int32_t colour = ComposeColor(10, 20, 30, false);
  EXPECT_EQ(ColorChannel(colour, 0, false), 10);
  EXPECT_EQ(ColorChannel(colour, 1, false), 20);
  EXPECT_EQ(ColorChannel(colour, 2, false), 30);
  EXPECT_EQ(ColorChannel(0x123456, 2, true), 0x12);
}

TEST(Random, SequenceAndRanges) {
  uint32_t state = 0;
  for (int i = 0; i < 100; ++i) {
    state = NextRandom(state);
    EXPECT_EQ(RandomBelow(state, 1), 0);
    const int32_t draw = RandomBelow(state, 6);
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, 6);
  }
  EXPECT_EQ(NextRandom(0), 1u);
  EXPECT_EQ(NextRandom(1), 134775814u);
}

TEST(Singles, BitPatterns) {
  EXPECT_EQ(BitsOfSingle(1.0), 0x3F800000);
  EXPECT_EQ(SingleFromBits(0x3F800000), 1.0);
  EXPECT_EQ(SingleFromBits(BitsOfSingle(-2.5)), -2.5);
  EXPECT_EQ(BitsOfSingle(1e300), 0x7F800000);
}

}  // namespace
}  // namespace quendra

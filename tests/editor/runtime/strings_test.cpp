#include <cerrno>
#include <cmath>

#include "common/text/ansi_literal.h"
#include "editor/runtime/pattern_engine.h"
#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

using StringsTest = RuntimeTest;

TEST_F(StringsTest, NumbersBecomeTextByDecimalsAndNumWidth) {
  EXPECT_EQ(p_string::from_float(1.5), "1.500000");
  EXPECT_EQ(p_string::from_float(0.05), "0.050000");
  EXPECT_EQ(p_string::from_float(-2), "-2.000000");
  EXPECT_EQ(p_string::from_float(INFINITY), "");
  EXPECT_EQ(p_string::from_float(NAN), "");
  EXPECT_EQ(p_string::from_int(-42), "-42");
  {
    const ScopedDecimals none(0);
    EXPECT_EQ(p_string::from_float(12.0), "12");
    const ScopedNumWidth width(5);
    EXPECT_EQ(p_string::from_int(42), "   42");
    EXPECT_EQ(p_string::from_float(2.4), "    2");
    EXPECT_EQ(p_string::from_int(1234567), "1234567");  // a longer number is not cut
  }
  EXPECT_EQ(p_string::from_int(42), "42");
}

TEST_F(StringsTest, AssignAndAppendKeepNulBytes) {
  p_string text("a\0b", 3);
  text.append_char('\0').append_bytes("cd", 2).append_bytes(nullptr, 5).append_cstr(nullptr);
  EXPECT_EQ(text.length(), 6);
  EXPECT_EQ(text.byte(6), 0);  // the NUL behind the text
  EXPECT_EQ(p_string().assign_cstr(nullptr), "");
  EXPECT_EQ(p_string("xabcx", 1, 3), "abc");
  EXPECT_EQ(p_string("abc", 0, 0), "");
  text.assign(text);
  EXPECT_EQ(text.length(), 6);
  EXPECT_EQ(p_string("ab") + "c" + p_string("d"), "abcd");
  EXPECT_EQ("x" + p_string("y"), "xy");
}

TEST_F(StringsTest, ComparisonIsByUnsignedBytesThenLength) {
  EXPECT_TRUE(p_string("ab").greater("a"));
  EXPECT_TRUE(p_string("a\xC8").greater("a\x64"));
  EXPECT_FALSE(p_string("a").greater("a"));
  EXPECT_TRUE(p_string("a").not_equals("a "));
  EXPECT_TRUE(p_string("\xFF") > p_string("z"));
  EXPECT_TRUE(p_string("abc") < p_string("abd"));
}

TEST_F(StringsTest, LeftRightMid) {
  EXPECT_EQ(string_left("abc", 5), "abc");
  EXPECT_EQ(string_left("abc", 0), "");
  EXPECT_EQ(string_right("abc", 5), "");  // unlike string_left
  EXPECT_EQ(string_right("abc", 2), "bc");
  EXPECT_EQ(string_right("abc", -1), "");
  EXPECT_EQ(string_mid("abcdef", 3, 100), "cdef");
  EXPECT_EQ(string_mid("abc", 4, 1), "");
  EXPECT_EQ(string_mid("abc", 0, 1), "");
  EXPECT_EQ(string_mid("abc", 2, 0), "");
}

TEST_F(StringsTest, CharactersAndSpace) {
  EXPECT_EQ(string_chr(0x141), "A");
  EXPECT_EQ(string_chr(0).length(), 1);
  EXPECT_EQ(string_ord("\xD6x"), 214);
  EXPECT_EQ(string_ord(""), 0);
  EXPECT_EQ(string_space(3), "   ");
  EXPECT_EQ(string_space(-3), "");
}

TEST_F(StringsTest, TrimDropsControlsAndKeepsHighBytes) {
  EXPECT_EQ(string_trim("\t \xD6l\xDF \r\n"), "\xD6l\xDF");
  EXPECT_EQ(string_trim(" \t\t "), "");
  EXPECT_EQ(string_trim(p_string("\0a\0", 3)), "a");
}

TEST_F(StringsTest, UpperAndLowerFollowTheCodePage) {
  EXPECT_EQ(string_upper("aäöü ßÿšé÷"_ansi), "AÄÖÜ ßŸŠÉ÷"_ansi);
  EXPECT_EQ(string_lower("AÄÖÜ ×ŒÉ"_ansi), "aäöü ×œé"_ansi);
}

TEST_F(StringsTest, InsertAndDelete) {
  EXPECT_EQ(string_insert("XY", "abc", 2), "aXYbc");
  EXPECT_EQ(string_insert("XY", "abc", 9), "abcXY");
  EXPECT_EQ(string_delete("abcdef", 5, 10), "abcd");
  EXPECT_EQ(string_delete("abcdef", 2, 2), "adef");
  EXPECT_EQ(string_delete("abc", 4, 1), "abc");
  EXPECT_EQ(string_delete("abc", 1, -1), "abc");
  EXPECT_EQ(take_error_state(), ErrorState::None);
}

TEST_F(StringsTest, PositionBelowOneIsError204AndGoesOnAtLevelMinusOne) {
  const ScopedErrorLevel level(-1);
  EXPECT_EQ(string_insert("X", "abc", 0), "abcX");
  EXPECT_EQ(last_error_message(), "String-Index ist < 1 !");
  EXPECT_EQ(string_delete("abc", -3, 1), "bc");
  EXPECT_EQ(take_error_state(), ErrorState::Error);
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(StringsTest, CountDoesNotOverlap) {
  EXPECT_EQ(string_count("aaaa", "aa"), 2);
  EXPECT_EQ(string_count("abc", ""), 0);
  EXPECT_EQ(string_count("a|b|c", "|"), 2);
}

TEST_F(StringsTest, TranslateReplacesWithoutRescanning) {
  EXPECT_EQ(string_translate("aaa", "aa", "b"), "ba");
  EXPECT_EQ(string_translate("abab", "a", "aa"), "aabaab");
  EXPECT_EQ(string_translate("abc", "", "x"), "abc");
  EXPECT_EQ(string_translate("a.b.c", ".", ""), "abc");
  const std::string big(70000, 'x');
  EXPECT_EQ(string_translate(p_string(big), "x", "yz").length(), 140000);
}

TEST_F(StringsTest, InstrCountsFromStart) {
  EXPECT_EQ(string_instr("b", "abc", 1), 2);
  EXPECT_EQ(string_instr("b", "abc", 0), 1);  // 0-based with start 0
  EXPECT_EQ(string_instr("b", "abc", -1), 0);
  EXPECT_EQ(string_instr("c", "abc", -1), 1);
  EXPECT_EQ(string_instr("b", "abc", 4), 0);
  EXPECT_EQ(string_instr("b", "abcb", 3), 4);
  EXPECT_EQ(string_instr("", "abc", 1), 0);
  EXPECT_EQ(string_instr("x", "abc", 1), 0);
}

TEST_F(StringsTest, SubstrFields) {
  EXPECT_EQ(string_substr("a|b|c", -1, "|"), "c");
  EXPECT_EQ(string_substr("a|b|c", -3, "|"), "a");
  EXPECT_EQ(string_substr("a|b|c", -4, "|"), "");
  EXPECT_EQ(string_substr("a|b|c", 2, "|"), "b");
  EXPECT_EQ(string_substr("a|b|c", 4, "|"), "");
  EXPECT_EQ(string_substr("a||c", 2, "|"), "");
  EXPECT_EQ(string_substr("a::b", 2, "::"), "b");
  EXPECT_EQ(string_substr("abc", 1, "|"), "abc");
  EXPECT_EQ(string_substr("abc", -1, "|"), "abc");
  EXPECT_EQ(string_substr("abc", 2, "|"), "");
  EXPECT_EQ(string_substr("abc", 1, ""), "abc");
}

TEST_F(StringsTest, SubstrFieldZeroIsError205) {
  EXPECT_THROW(
      {
        try {
          string_substr("a|b", 0, "|");
        } catch (const ProgramEnded& ended) {
          EXPECT_EQ(ended.exit_code, kFatalExitCode);
          throw;
        }
      },
      ProgramEnded);
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].caption, "Substring-Nr ist < 1 !");
  EXPECT_EQ(host_.boxes[0].text, "Zeilennummer nicht verf\xFCgbar.");
}

TEST_F(StringsTest, FindBytesStaysInsideTheRange) {
  const char buffer[] = "abcabc";
  EXPECT_EQ(find_bytes(buffer, "ca", 6, 2), buffer + 2);
  EXPECT_EQ(find_bytes(buffer, "bc", 2, 2), nullptr);
  EXPECT_EQ(find_bytes(buffer, "x", 6, 1), nullptr);
  EXPECT_EQ(find_bytes(buffer, "a", 0, 1), nullptr);
}

struct ParseCase {
  const char* text;
  double value;
  int used;  // characters taken
};

TEST_F(StringsTest, ParseDouble) {
  const ParseCase cases[] = {
      {"  12.5xyz", 12.5, 6},
      {"-0.25", -0.25, 5},
      {"+3", 3, 2},
      {"2.5e2", 250, 5},
      {"1E-2", 0.01, 4},
      {"7e", 7, 1},  // an "e" without digits is not taken
      {"7e+x", 7, 1},
      {".5", 0.5, 2},
      {"1.2.3", 1.2, 3},
      {"abc", 0, 0},
      {"  -", 0, 0},
      {"000000000000000000000000012", 12, 27},
      {"123456789012345678901234", 123456789012345678901234.0, 24},
      {"3.14159265358979323846264338", 3.14159265358979323846, 28},
      {"0.000000000000000000000000001", 1e-27, 29},
  };
  for (const ParseCase& c : cases) {
    const char* end = nullptr;
    const double value = parse_double(c.text, &end);
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    EXPECT_EQ(end - c.text, c.used) << c.text;
  }
}

TEST_F(StringsTest, ParseDoubleKeepsTheValueOfLongFractions) {
  // Digits behind the twentieth are dropped, and with them their place: pi stays pi.
  EXPECT_NEAR(parse_double("3.14159265358979323846264"), 3.141592653589793, 1e-15);
  EXPECT_NEAR(parse_double("0.1234567890123456789012345"), 0.12345678901234568, 1e-16);
}

TEST_F(StringsTest, ParseDoubleRangeErrors) {
  errno = 0;
  EXPECT_TRUE(std::isinf(parse_double("1e400")));
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(parse_double("1e-400"), 0);
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(parse_double("1e99999999999"), INFINITY);
  EXPECT_EQ(parse_double("0e999"), 0);
}

struct ValCase {
  const char* text;
  std::int32_t integer;
  double number;
  const char* shown;
};

TEST_F(StringsTest, ValReadsBasesAndDecimals) {
  const ValCase cases[] = {
      {"$-ff", -255, -255, "-255"},    {" 12abc ", 12, 12, "12abc"},
      {"&17", 15, 15, "15"},           {"%101", 5, 5, "5"},
      {"2.5e2", 250, 250, "2.5e2"},    {"-2.7", -2, -2.7, "-2.7"},
      {"$FFFFFFFF1", -15, -15, "-15"}, {"$1g", 1, 1, "1"},
      {"-$10", 0, 0, "-$10"},
  };
  for (const ValCase& c : cases) {
    const p_variant value = string_val(c.text);
    EXPECT_EQ(value.type(), VariantType::Float) << c.text;
    EXPECT_EQ(value.as_int(), c.integer) << c.text;
    EXPECT_DOUBLE_EQ(value.as_double(), c.number) << c.text;
    EXPECT_EQ(value.text(), c.shown) << c.text;
    EXPECT_EQ(value.reference(), static_cast<Address>(static_cast<std::intptr_t>(c.integer) - 1)) << c.text;
  }
}

TEST_F(StringsTest, ValOfEmptyAndBlankTexts) {
  const p_variant empty = string_val("");
  EXPECT_EQ(empty.type(), VariantType::Float);
  EXPECT_EQ(empty.reference(), 0u);
  const p_variant blank = string_val("   ");
  EXPECT_EQ(blank.as_int(), 0);
  EXPECT_EQ(blank.text(), "");
  EXPECT_EQ(blank.reference(), static_cast<Address>(-1));
}

// A stand-in for the pattern engine: a pattern is a plain text, "(" does not compile.
class LiteralPatterns : public PatternEngine {
 public:
  std::optional<PatternMatch> find(std::string_view pattern, std::string_view subject) override {
    if (pattern.find('(') != pattern.npos) return std::nullopt;
    const auto hit = subject.find(pattern);
    if (hit == subject.npos) return PatternMatch{};
    return PatternMatch{true, static_cast<std::int32_t>(hit), static_cast<std::int32_t>(pattern.size())};
  }
  std::optional<PatternReplacement> replace_all(std::string_view pattern, std::string_view text,
                                                std::string_view replacement) override {
    if (pattern.find('(') != pattern.npos) return std::nullopt;
    PatternReplacement result{std::string(text), {}};
    if (const auto hit = text.rfind(pattern); hit != text.npos)
      result.last = {true, static_cast<std::int32_t>(hit), static_cast<std::int32_t>(pattern.size())};
    for (std::size_t at = result.text.find(pattern); at != std::string::npos;
         at = result.text.find(pattern, at + replacement.size()))
      result.text.replace(at, pattern.size(), replacement);
    return result;
  }
};

class PatternStringsTest : public RuntimeTest {
 protected:
  PatternStringsTest() : previous_(set_pattern_engine(&engine_)) {}
  ~PatternStringsTest() override { set_pattern_engine(previous_); }

  LiteralPatterns engine_;
  PatternEngine* previous_;
};

TEST_F(PatternStringsTest, MatchSetsLastMatch) {
  EXPECT_EQ(last_match().position, 0);
  EXPECT_EQ(string_match("cd", "abcde"), "cd");
  EXPECT_EQ(last_match().position, 3);
  EXPECT_EQ(last_match().length, 2);
  EXPECT_EQ(last_match().text, "cd");
  EXPECT_EQ(string_match("x", "abc"), "");
  EXPECT_EQ(last_match().position, -1);
  EXPECT_EQ(last_match().length, -1);
}

TEST_F(PatternStringsTest, BadPatternIsWarning284) {
  host_.answer = BoxAnswer::Ok;
  EXPECT_EQ(string_match("a(", "abc"), "");
  value_settings().regex = true;
  EXPECT_EQ(string_instr("a(", "abc", 1), 0);
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[1].caption, "Fehler im Regul\xE4ren Ausdruck: a(");
  EXPECT_EQ(host_.boxes[1].kind, BoxKind::WarningOkCancel);
  // string_translate gives the text back and says nothing.
  EXPECT_EQ(string_translate("abc", "a(", "x"), "abc");
  EXPECT_EQ(host_.boxes.size(), 2u);
}

TEST_F(PatternStringsTest, RegexInstrCountsWithinThePartSearched) {
  value_settings().regex = true;
  EXPECT_EQ(string_instr("b", "abcb", 3), 4);
  EXPECT_EQ(last_match().position, 2);  // within "cb"
  EXPECT_EQ(string_instr("b", "abc", 0), 1);
  EXPECT_EQ(string_translate("abab", "b", "X"), "aXaX");
  EXPECT_EQ(last_match().position, 4);
  EXPECT_EQ(last_match().text, "b");
}

TEST_F(StringsTest, WithoutAPatternEngineNoPatternCompiles) {
  const ScopedErrorLevel quiet(0);
  EXPECT_EQ(string_match("a", "abc"), "");
  EXPECT_EQ(take_error_state(), ErrorState::Warning);
}

}  // namespace
}  // namespace quendra::runtime

#include "common/regex/regex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/regex/compiler.h"

namespace quendra::regex {
namespace {

struct MatchCase {
  std::string_view pattern;
  std::string_view subject;
  std::optional<std::string_view> text;  // nullopt: no match
  int position = 0;                      // 1-based; 0: do not check
};

// The whole match of pattern in subject, through the public entry and, for the same program, through
// the backtracking search, which must agree on every pattern.
std::optional<std::string> Find(std::string_view pattern, std::string_view subject, int* position = nullptr,
                                unsigned modifiers = kDefaultModifiers) {
  const Regex regex = Regex::Compile(pattern, modifiers);
  EXPECT_EQ(regex.status(), Status::kOk) << pattern;
  const SearchResult result = regex.Search(subject);
  EXPECT_EQ(result.status, Status::kOk) << pattern;
  if (regex.program() != nullptr) {
    Match other;
    EXPECT_EQ(SearchBacktracking(*regex.program(), subject.substr(0, subject.find('\0')), 0,
                                 kDefaultStepBudget, other),
              Status::kOk);
    EXPECT_EQ(other.found, result.match.found) << pattern;
    for (int group = 0; group <= kMaxGroups; ++group) {
      EXPECT_EQ(other.groups[group].start, result.match.groups[group].start) << pattern << " group " << group;
      EXPECT_EQ(other.groups[group].end, result.match.groups[group].end) << pattern << " group " << group;
    }
  }
  if (position != nullptr) *position = result.match.Position();
  if (!result.match.found) return std::nullopt;
  return std::string(result.match.Text(subject));
}

class Matching : public testing::TestWithParam<MatchCase> {};

TEST_P(Matching, FindsTheLeftmostFirstMatch) {
  const MatchCase& c = GetParam();
  int position = 0;
  const std::optional<std::string> found = Find(c.pattern, c.subject, &position);
  ASSERT_EQ(found.has_value(), c.text.has_value()) << c.pattern << " in " << c.subject;
  if (!found) return;
  EXPECT_EQ(*found, *c.text) << c.pattern << " in " << c.subject;
  if (c.position != 0) {
    EXPECT_EQ(position, c.position) << c.pattern << " in " << c.subject;
  }
}

constexpr std::nullopt_t kNone = std::nullopt;

const MatchCase kLiterals[] = {
    {"~d+", "abc123def", "123", 4},
    {"~d+", "abc", kNone},
    {"abc", "xxabcxx", "abc", 3},
    {"abc", "ab", kNone},
    {"c:\\", "c:\\data", "c:\\", 1},  // a backslash is ordinary
    {"a]b}c", "a]b}c", "a]b}c"},
    {"a{b", "a{b", "a{b"},  // "{" that begins no count is a literal
    {"a{,2}", "a{,2}", "a{,2}"},
    {"a{2", "aa{2", "a{2", 2},
    {"~$", "cost $5", "$", 6},
    {"~.~~~*", "a.~*", ".~*"},
    {"~a~e~f~n~r~t", "\a\x1b\f\n\r\t", "\a\x1b\f\n\r\t"},
    {"~x41~x{42}~x{043}", "ABC", "ABC"},
    {"~xff", "\xff", "\xff"},
    {"ABC", "abc", kNone},  // case counts unless (?i)
    {"\xe4", "\xc4\xe4", "\xe4", 2},
};
INSTANTIATE_TEST_SUITE_P(Literals, Matching, testing::ValuesIn(kLiterals));

const MatchCase kClasses[] = {
    {"~s", "a b", " ", 2},
    {"~s+", "a\t\r\n\f b", "\t\r\n\f "},
    {"[~d]", "x0", "0", 2},
    {"~w", "-0", "0", 2},
    {"~w+", "(a_Z9)", "a_Z9"},
    {"~W+", "ab-+cd", "-+"},
    {"~D+", "12ab3", "ab"},
    {"~S+", "  ab  ", "ab"},
    {"[abc]+", "xxcabz", "cab"},
    {"[^abc]+", "abxyc", "xy"},
    {"[]a]+", "x]a]", "]a]"},
    {"[^]a]+", "]a]xy", "xy"},
    {"[a-c]+", "zabcd", "abc"},
    {"[-a]+", "x-a-", "-a-"},
    {"[a-]+", "x-a-", "-a-"},
    {"[a-~d]+", "x-a5", "-a5"},  // "-" before ~d is a member
    {"[~w.]+", " a.b ", "a.b"},
    {"[~s,]+", "a , b", " , "},
    {"[~x41-~x43]+", "zABCD", "ABC"},
    {"[~]]+", "a]]", "]]"},
    {"[~D]+", "xDD", "DD"},  // other escapes stand for their character
    {"[~n~t]+", "a\t\nb", "\t\n"},
    {"[.]", "a.", ".", 2},
    {"[\xe0-\xff]+", "\xb8\xe0\xff", "\xb8\xe0\xff"},  // r: small yo with the lower-case run
    {"[\xc0-\xdf]+", "\xa8\xc0\xdf", "\xa8\xc0\xdf"},  // capital yo with the upper-case run
    {"[\xe0-\xdf]+", "\xa8\xc0\xff\xb8", "\xa8\xc0\xff\xb8"},
    {"[\xe1-\xff]+", "\xb8\xe1", "\xe1", 2},
};
INSTANTIATE_TEST_SUITE_P(Classes, Matching, testing::ValuesIn(kClasses));

const MatchCase kDotAndAnchors[] = {
    {"a.c", "abc", "abc"},        {"a.c", "a\r\nc", kNone},
    {"a..c", "a\r\nc", "a\r\nc"},  // s is on: "." takes line ends
    {"(?-s)a.c", "a\rc", kNone},  {"(?-s)a.c", "a\nc", kNone},
    {"(?-s)a.c", "abc", "abc"},   {"^ab", "ab", "ab"},
    {"^b", "ab", kNone},          {"^a|b", "cb", "b", 2},  // an anchor in one branch only
    {"b$", "ab\n", kNone},                                 // without m, $ is only the very end
    {"b$", "ab", "b", 2},         {"(?m)^b", "a\r\nb", "b", 4},
    {"(?m)^b", "a\rb", "b", 3},   {"(?m)^b", "a\nb", "b", 3},
    {"(?m)^~n", "a\r\n", kNone},  // nothing starts inside CR LF
    {"(?m)a$", "a\r\nb", "a", 1}, {"(?m)~r$", "a\r\nb", kNone},
    {"(?m)a$", "ba", "a", 2},     {"(?m)~Aa", "b\na", kNone},
    {"(?m)a~Z", "a\nb", kNone},   {"~bfoo~b", "a foo b", "foo", 3},
    {"~bfoo", "xfoo", kNone},     {"foo~b", "foo", "foo"},
    {"~Boo", "foo", "oo", 2},     {"~B", "", "", 1},
    {"$", "abc", "", 4},          {"x*", "", "", 1},
};
INSTANTIATE_TEST_SUITE_P(DotAndAnchors, Matching, testing::ValuesIn(kDotAndAnchors));

const MatchCase kQuantifiers[] = {
    {"a{2,3}", "aaaa", "aaa"},
    {"a{2,3}?", "aaaa", "aa"},
    {"(?-g)a{2,3}", "aaaa", "aa"},
    {"(?-g)a+?", "aaaa", "a"},  // ? after a quantifier keeps it non-greedy
    {"a{2}", "a aa", "aa", 3},
    {"a{2,}", "aaaaa", "aaaaa"},
    {"a{0}b", "ab", "b", 2},
    {"ab*", "abbbc", "abbb"},
    {"ab*?", "abbb", "a"},
    {"ab+?", "abbb", "ab"},
    {"ab??c", "abc", "abc"},
    {"<.*>", "<a><b>", "<a><b>"},
    {"<.*?>", "<a><b>", "<a>"},
    {"a b", "ab", kNone},
    {"(?x)a b # comment\n c", "abc", "abc"},
    {"(?x)a +", "aaa", "aaa"},
    {"(?x)a + ?", "aaa", "a"},
    {"(?x)[ ]", "a b", " "},  // classes keep their blanks
    {"x*", "aaa", "", 1},
    {"(ab)*c", "ababc", "ababc"},
    {"(a|ab)(c|bcd)(d*)", "abcd", "abcd"},
    {"(a+|b+)*c", "aabbac", "aabbac"},
};
INSTANTIATE_TEST_SUITE_P(Quantifiers, Matching, testing::ValuesIn(kQuantifiers));

const MatchCase kGroupsAndModifiers[] = {
    {"(?i)abc", "xABC", "ABC", 2},
    {"((?i)a)b", "AB", kNone},
    {"((?i)a)b", "Ab", "Ab"},
    {"(?i)a|b", "B", "B"},  // the modifier holds to the end of its group
    {"(?I)abc", "ABC", "ABC"},
    {"(?i)[a-c]+", "xAbC", "AbC"},
    {"(?i)[^a]", "Ab", "b", 2},
    {"(?i)~x41", "a", "a"},
    {"(?i)(a)~1", "aA", "aA"},
    {"(a)~1", "aA", kNone},
    {"(?i-i)a", "A", kNone},
    {"(?#note)ab", "ab", "ab"},
    {"a(?#note)b", "ab", "ab"},
    {"(a|b)~1", "abba", "bb", 2},
    {"(a*)b~1", "aabaa", "aabaa"},
    {"(a*)b~1", "aaba", "aba", 2},
    {"~1(a)", "aa", kNone},  // the group is unset when referred to
    {"(a)|~1b", "b", kNone},
    {"(a)~1*b", "aaaab", "aaaab"},
    {"(a*)x~1*y", "xy", "xy"},  // a loop over an empty reference ends
    {"(~w+)~s~1", "the the end", "the the"},
};
INSTANTIATE_TEST_SUITE_P(GroupsAndModifiers, Matching, testing::ValuesIn(kGroupsAndModifiers));

// Patterns that the programs themselves use: the number mask of a format text and the lines that
// the editor lists as includes, procedures and folds.
const MatchCase kPatternsInUse[] = {
    {"%-?[0-9]*~.?[0-9]*[FEGMNBDUXPfegmnduxp]", "x=%-5.2f;", "%-5.2f", 3},
    {"%-?[0-9]*~.?[0-9]*[FEGMNBDUXPfegmnduxp]", "100%", kNone},
    {"^~$[HUI] ", "$I lib.inc", "$I ", 1},
    {"^~$[HUI] ", "$h lib.inc", kNone},
    {"(?i)(^Proc |^Subproc |^Errorproc|^SubClassProc)", "PROC Main", "PROC ", 1},
    {"(?i)(^Proc |^Subproc |^Errorproc|^SubClassProc)", "errorproc", "errorproc", 1},
    {"(?i)(^Proc |^Subproc |^Errorproc|^SubClassProc)", "Proc", kNone},
    {":$|'{", "start:", ":", 6},
    {":$|'{", "x = 1 '{ fold", "'{", 7},
    {"(?i)(^~$[HI] |^Proc |^class |^struct |^def |:$)", "Struct point", "Struct ", 1},
};
INSTANTIATE_TEST_SUITE_P(PatternsInUse, Matching, testing::ValuesIn(kPatternsInUse));

TEST(Matching, KeepsCapturesOfTheMatch) {
  const std::string_view subject = "date 2024-05-17!";
  const Regex regex = Regex::Compile("(~d+)-(~d+)-(~d+)|(x)");
  const SearchResult result = regex.Search(subject);
  ASSERT_TRUE(result.match.found);
  EXPECT_EQ(result.match.Position(), 6);
  EXPECT_EQ(result.match.Length(), 10);
  EXPECT_EQ(result.match.Text(subject, 1), "2024");
  EXPECT_EQ(result.match.Text(subject, 3), "17");
  EXPECT_FALSE(result.match.groups[4].IsSet());
  EXPECT_EQ(result.match.Text(subject, 4), "");

  // The last turn of a loop sets the group; a group left out of it keeps the earlier turn.
  const std::string_view turns = "abac";
  const SearchResult loop = Regex::Compile("((a)|b|c)+").Search(turns);
  EXPECT_EQ(loop.match.Text(turns, 1), "c");
  EXPECT_EQ(loop.match.Text(turns, 2), "a");
  EXPECT_EQ(loop.match.groups[2].start, 2);

  // A loop over an empty back reference takes one empty turn and ends there.
  const SearchResult empty_turn = Regex::Compile("(a*)b(~1)*").Search("b");
  EXPECT_EQ(empty_turn.match.Length(), 1);
  EXPECT_EQ(empty_turn.match.groups[2].start, 1);
  EXPECT_EQ(empty_turn.match.groups[2].end, 1);
}

TEST(Matching, AcceptsFourteenGroups) {
  const std::string pattern = "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)";
  const Regex regex = Regex::Compile(pattern);
  ASSERT_EQ(regex.status(), Status::kOk);
  const std::string_view subject = "abcdefghijklmn";
  const SearchResult result = regex.Search(subject);
  EXPECT_EQ(result.match.Text(subject, 14), "n");
  EXPECT_EQ(Regex::Compile(pattern + "(o)").status(), Status::kTooManyGroups);
}

TEST(Matching, EndsTheSubjectAtItsFirstNul) {
  const std::string subject("ab\0cd", 5);
  EXPECT_FALSE(Regex::Compile("cd").Search(subject).match.found);
  EXPECT_EQ(Regex::Compile("b$").Search(subject).match.Position(), 2);
  EXPECT_EQ(Regex::Compile(std::string_view("a\0zzz", 5)).Search("a").match.Length(), 1);
}

TEST(Matching, StartsAtTheGivenPosition) {
  const Regex regex = Regex::Compile("a");
  EXPECT_EQ(regex.Search("aba", 2).match.Position(), 3);
  EXPECT_FALSE(regex.Search("aba", 4).match.found);
  EXPECT_FALSE(regex.Search("aba", 99).match.found);
  EXPECT_EQ(regex.Search("aba", 0).status, Status::kPositionZero);
  EXPECT_EQ(regex.Search("aba", -3).status, Status::kPositionZero);
  EXPECT_EQ(Regex::Compile("$").Search("ab", 3).match.Position(), 3);     // the end + 1 may match
  EXPECT_FALSE(Regex::Compile("^a").Search("aa", 2).match.found);         // "^" is the subject's start
  EXPECT_EQ(Regex::Compile("~ba").Search("a a", 2).match.Position(), 3);  // looks behind the start
}

TEST(Matching, SearchesAgainBehindTheLastMatch) {
  const std::string_view subject = "a1b22c";
  const Regex digits = Regex::Compile("~d+");
  SearchResult result = digits.Search(subject);
  EXPECT_EQ(result.match.Text(subject), "1");
  result = digits.SearchNext(subject, result.match);
  EXPECT_EQ(result.match.Text(subject), "22");
  result = digits.SearchNext(subject, result.match);
  EXPECT_FALSE(result.match.found);
  EXPECT_EQ(digits.SearchNext(subject, result.match).status, Status::kNoPreviousMatch);

  // After an empty match the search moves on by one.
  const Regex empty = Regex::Compile("x*");
  result = empty.Search("ab");
  EXPECT_EQ(result.match.Position(), 1);
  result = empty.SearchNext("ab", result.match);
  EXPECT_EQ(result.match.Position(), 2);
}

TEST(Matching, TakesCaseFromTheHost) {
  // Code page 1252 as a host would map it: the umlauts have their capitals.
  CaseMapping cases = CaseMapping::Ascii();
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c == 0xF7) continue;
    cases.upper[c] = static_cast<unsigned char>(c - 0x20);
    cases.lower[c - 0x20] = static_cast<unsigned char>(c);
  }
  EXPECT_TRUE(Regex::Compile("(?i)\xe4", kDefaultModifiers, cases).Search("\xc4").match.found);
  EXPECT_TRUE(Regex::Compile("(?i)[\xe0-\xe5]", kDefaultModifiers, cases).Search("\xc4").match.found);
  EXPECT_TRUE(Regex::Compile("(?i)(\xe4)~1", kDefaultModifiers, cases).Search("\xe4\xc4").match.found);
  EXPECT_FALSE(Regex::Compile("(?i)\xe4").Search("\xc4").match.found);
}

TEST(Matching, TakesModifiersFromTheCaller) {
  unsigned modifiers = kDefaultModifiers;
  EXPECT_EQ(SetModifier(modifiers, 1, true), Status::kOk);
  EXPECT_EQ(SetModifier(modifiers, 3, false), Status::kOk);
  EXPECT_EQ(modifiers, kIgnoreCase | kCyrillicRanges | kGreedy);
  EXPECT_EQ(SetModifier(modifiers, 0, true), Status::kUnknownModifierNumber);
  EXPECT_EQ(SetModifier(modifiers, 7, true), Status::kUnknownModifierNumber);
  EXPECT_EQ(modifiers, kIgnoreCase | kCyrillicRanges | kGreedy);
  EXPECT_EQ(Find("a.", "A\nAb", nullptr, modifiers), "Ab");
  EXPECT_EQ(Find("(?m)^b", "a\nb", nullptr, kDefaultModifiers), "b");
  EXPECT_EQ(Find("^b", "a\nb", nullptr, kDefaultModifiers | kMultiLine), "b");
  EXPECT_EQ(Find("a b", "ab", nullptr, kDefaultModifiers | kExtended), "ab");
  EXPECT_EQ(Find("a+", "aaa", nullptr, kDefaultModifiers & ~kGreedy), "a");
  EXPECT_EQ(Find("(?g)a+", "aaa", nullptr, kDefaultModifiers & ~kGreedy), "aaa");
  EXPECT_EQ(Find("[\xe0-\xff]", "\xb8", nullptr, kDefaultModifiers & ~kCyrillicRanges), std::nullopt);
  EXPECT_EQ(Regex::Compile("[\xe0-\xdf]", kDefaultModifiers & ~kCyrillicRanges).status(), Status::kBadRange);
}

struct ErrorCase {
  std::string_view pattern;
  Status status;
  int position = -1;  // -1: do not check
};

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, AreReportedWithTheirCode) {
  const ErrorCase& c = GetParam();
  const Regex regex = Regex::Compile(c.pattern);
  EXPECT_EQ(regex.status(), c.status) << c.pattern;
  if (c.position >= 0) {
    EXPECT_EQ(regex.error_position(), c.position) << c.pattern;
  }
  const SearchResult result = regex.Search("abc");
  EXPECT_EQ(result.status, c.status);
  EXPECT_FALSE(result.match.found);
}

const ErrorCase kPatterns[] = {
    {"", Status::kNoExpression},
    {std::string_view("\0a", 2), Status::kNoExpression},
    {"a(b", Status::kMissingParen, 3},
    {"((a)", Status::kMissingParen},
    {"a)b", Status::kUnmatchedParen, 1},
    {"(a*)*", Status::kRepeatOfEmpty},
    {"(a|)+", Status::kRepeatOfEmpty},
    {"(a?){2}", Status::kRepeatOfEmpty},
    {"^*", Status::kRepeatOfEmpty},
    {"~b+", Status::kRepeatOfEmpty},
    {"()*", Status::kRepeatOfEmpty},
    {"a**", Status::kRepeatOfRepeat},
    {"a*??", Status::kRepeatOfRepeat},
    {"a{2}{3}", Status::kRepeatOfRepeat},
    {"a+*", Status::kRepeatOfRepeat},
    {"~xg1", Status::kBadHexDigit},
    {"~x{4g}", Status::kBadHexDigit},
    {"[z-a]", Status::kBadRange},
    {"[a~", Status::kTildeEndsClass},
    {"~x", Status::kIncompleteHex},
    {"~x4", Status::kIncompleteHex},
    {"~x{41", Status::kIncompleteHex},
    {"~x{}", Status::kIncompleteHex},
    {"~x{100}", Status::kHexTooLarge},
    {"[abc", Status::kUnterminatedClass},
    {"[~]", Status::kUnterminatedClass},
    {"[]", Status::kUnterminatedClass},
    {"*a", Status::kRepeatOfNothing, 0},
    {"a|+", Status::kRepeatOfNothing},
    {"(?i)*", Status::kRepeatOfNothing},
    {"({2})", Status::kRepeatOfNothing},
    {"ab~", Status::kTildeEndsPattern},
    {"a{123456789}", Status::kCountTooLong},
    {"a{1,123456789}", Status::kCountTooLong},
    {"a{3,2}", Status::kCountMinAboveMax},
    {"a(?#note", Status::kUnterminatedComment},
    {"(?q)a", Status::kUnknownModifier},
    {"(?:a)", Status::kUnknownModifier},
    {"(?i", Status::kMissingParen},
    {"a{65536}", Status::kPatternTooLarge},
    {"(a{300}){300}", Status::kPatternTooLarge},
};
INSTANTIATE_TEST_SUITE_P(Patterns, Errors, testing::ValuesIn(kPatterns));

// Sixteen million elements are refused once the first 65,537 are read: the tree of all of them would
// not fit a 32-bit process.
TEST(Errors, AHugePatternIsTooLargeBeforeItsTreeIsBuilt) {
  for (const char element : {'a', ' ', '.'}) {
    const Regex regex = Regex::Compile(std::string(size_t{16} << 20, element));
    EXPECT_EQ(regex.status(), Status::kPatternTooLarge) << element;
    EXPECT_LE(regex.error_position(), kMaxProgramSize + 1) << element;
  }
}

struct ReplaceCase {
  std::string_view pattern;
  std::string_view text;
  std::string_view replacement;
  std::string_view result;
};

class Replacing : public testing::TestWithParam<ReplaceCase> {};

TEST_P(Replacing, ReplacesEveryMatchLiterally) {
  const ReplaceCase& c = GetParam();
  const ReplaceResult result = ReplaceAll(Regex::Compile(c.pattern), c.text, c.replacement);
  EXPECT_EQ(result.status, Status::kOk);
  EXPECT_EQ(result.text, c.result) << c.pattern << " in " << c.text;
}

const ReplaceCase kTexts[] = {
    {"a+", "baaac", "x", "bxc"},
    {"(a+)", "baaac", "~1", "b~1c"},
    {"~d+", "a1b22", "#", "a#b#"},
    {"~d+", "a1b22", "$0", "a$0b$0"},
    {"a*", "baaac", "x", "xbxxcx"},
    {"x?", "ab", "-", "-a-b-"},
    {"^a", "aaa", "b", "baa"},
    {"q", "abc", "x", "abc"},
    {"aa", "aaaaa", "b", "bba"},
    {"a", "", "x", ""},
    {"b", std::string_view("abc\0bcb", 7), "x", std::string_view("axc\0bcb", 7)},
};
INSTANTIATE_TEST_SUITE_P(Texts, Replacing, testing::ValuesIn(kTexts));

TEST(Replacing, ReportsTheLastMatchAndLeavesTheTextOnErrors) {
  const ReplaceResult replaced = ReplaceAll(Regex::Compile("~d"), "a1b2c", "");
  EXPECT_EQ(replaced.text, "abc");
  EXPECT_EQ(replaced.last.Position(), 4);
  const ReplaceResult none = ReplaceAll(Regex::Compile("x"), "abc", "");
  EXPECT_FALSE(none.last.found);
  const ReplaceResult bad = ReplaceAll(Regex::Compile("a(b"), "abc", "x");
  EXPECT_EQ(bad.status, Status::kMissingParen);
  EXPECT_EQ(bad.text, "abc");
}

// Subjects and patterns that used to exhaust the stack or take exponential time.
TEST(Limits, LongSubjectsTakeLinearTime) {
  std::string subject(100'000, 'a');
  for (std::size_t i = 0; i < subject.size(); i += 3) subject[i] = 'b';
  EXPECT_EQ(Regex::Compile("(a|b)*").Search(subject).match.Length(), 100'000);
  EXPECT_EQ(Regex::Compile("(a|b)*?$").Search(subject).match.Length(), 100'000);
  EXPECT_FALSE(Regex::Compile("(a|aa)*c").Search(subject).match.found);
  EXPECT_FALSE(Regex::Compile("(~w+~s?)*$x").Search(subject).match.found);
  std::string optional;
  for (int i = 0; i < 5000; ++i) optional += "a?";
  EXPECT_EQ(Regex::Compile(optional + "b").Search("xaab").match.Length(), 3);
}

TEST(Limits, BackreferencesRunOnABudget) {
  std::string subject(100'000, 'a');
  EXPECT_EQ(Regex::Compile("(a)~1*").Search(subject).match.Length(), 100'000);  // no stack overflow
  const Regex hard = Regex::Compile("(a*)*~1b");
  EXPECT_EQ(hard.status(), Status::kRepeatOfEmpty);
  const Regex slow = Regex::Compile("(a|aa)+~1c");
  const SearchResult result = slow.Search(std::string(40, 'a'), 1, 100'000);
  EXPECT_EQ(result.status, Status::kTooComplex);
  EXPECT_FALSE(result.match.found);
  EXPECT_EQ(ReplaceAll(slow, std::string(40, 'a'), "x", 100'000).status, Status::kTooComplex);

  // Behind the last back reference the groups no longer matter, and the search is polynomial again.
  const SearchResult tail = Regex::Compile("(a)~1(x|xx)*y").Search("aa" + std::string(80, 'x'));
  EXPECT_EQ(tail.status, Status::kOk);
  EXPECT_FALSE(tail.match.found);
  EXPECT_EQ(Regex::Compile("(a)~1(x|xx)*y").Search("aa" + std::string(80, 'x') + "y").match.Length(), 83);
}

}  // namespace
}  // namespace quendra::regex

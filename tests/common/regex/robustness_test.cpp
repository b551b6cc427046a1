// Random patterns and subjects, in the manner of a fuzzer but deterministic: no pattern may crash
// the engine, every outcome is a status, and both searches agree wherever both can run.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/regex/compiler.h"
#include "common/regex/regex.h"

namespace quendra::regex {
namespace {

std::string RandomText(std::mt19937& random, std::string_view alphabet, int max_length) {
  std::string text(std::uniform_int_distribution<int>(0, max_length)(random), ' ');
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

TEST(Robustness, RandomPatternsGiveAStatusAndBothSearchesAgree) {
  std::mt19937 random(4129);
  constexpr std::string_view kSyntax = "ab~dwsSbBAZx1{2,}[]^-$.()|?*+#(?i)(?#) \r\n\x00\xe0";
  int compiled = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string pattern = RandomText(random, std::string_view(kSyntax.data(), kSyntax.size() + 1), 14);
    const unsigned modifiers = random() & 63;
    const Regex regex = Regex::Compile(pattern, modifiers);
    const std::string subject = RandomText(random, "ab1 _\r\n\xe0{", 16);
    const SearchResult result = regex.Search(subject, 1, 100'000);
    if (regex.status() != Status::kOk) {
      EXPECT_EQ(result.status, regex.status());
      EXPECT_FALSE(result.match.found);
      continue;
    }
    ++compiled;
    if (result.status != Status::kOk) continue;  // a back reference ran out of steps
    if (result.match.found) {
      const Span whole = result.match.groups[0];
      ASSERT_LE(0, whole.start);
      ASSERT_LE(whole.start, whole.end);
      ASSERT_LE(static_cast<std::size_t>(whole.end), subject.size());
    }
    if (regex.program()->has_backrefs) continue;
    Match other;
    ASSERT_EQ(SearchBacktracking(*regex.program(), subject, 0, kDefaultStepBudget, other), Status::kOk);
    ASSERT_EQ(other.found, result.match.found) << pattern << " in " << subject;
    for (int group = 0; group <= kMaxGroups; ++group) {
      ASSERT_EQ(other.groups[group].start, result.match.groups[group].start) << pattern << " in " << subject;
      ASSERT_EQ(other.groups[group].end, result.match.groups[group].end) << pattern << " in " << subject;
    }
    const ReplaceResult replaced = ReplaceAll(regex, subject, "<>", 100'000);
    EXPECT_EQ(replaced.status, Status::kOk);
  }
  EXPECT_GT(compiled, 2000);  // the round must reach the matchers, not only the parser
}

}  // namespace
}  // namespace quendra::regex

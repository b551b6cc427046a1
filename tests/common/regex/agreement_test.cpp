// The engine against an independent one: agreement_cases.inc holds random patterns of the syntax
// both share, with what the other engine found in random subjects.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "common/regex/compiler.h"
#include "common/regex/regex.h"

namespace quendra::regex {
namespace {

struct AgreementCase {
  std::string_view pattern;
  std::string_view subject;
  std::string_view replaced;
  std::vector<int> spans;
};

const AgreementCase kCases[] = {
#include "tests/common/regex/agreement_cases.inc"
};

std::vector<int> Spans(const Match& match, int groups) {
  std::vector<int> spans;
  if (!match.found) return spans;
  for (int group = 0; group <= groups; ++group) {
    spans.push_back(match.groups[group].start);
    spans.push_back(match.groups[group].end);
  }
  return spans;
}

TEST(Agreement, FindsWhatAnIndependentEngineFinds) {
  for (const AgreementCase& c : kCases) {
    const Regex regex = Regex::Compile(c.pattern);
    ASSERT_EQ(regex.status(), Status::kOk) << c.pattern;
    const int groups = c.spans.empty() ? 0 : static_cast<int>(c.spans.size()) / 2 - 1;
    const SearchResult result = regex.Search(c.subject);
    ASSERT_EQ(result.status, Status::kOk);
    EXPECT_EQ(Spans(result.match, groups), c.spans) << c.pattern << " in \"" << c.subject << '"';
    Match other;
    EXPECT_EQ(SearchBacktracking(*regex.program(), c.subject, 0, kDefaultStepBudget, other), Status::kOk);
    EXPECT_EQ(Spans(other, groups), c.spans) << "backtracking: " << c.pattern << " in \"" << c.subject << '"';
    EXPECT_EQ(ReplaceAll(regex, c.subject, "<>").text, c.replaced)
        << c.pattern << " in \"" << c.subject << '"';
  }
}

}  // namespace
}  // namespace quendra::regex

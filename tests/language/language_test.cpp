// Runs every program in this folder and compares what it did with the expectations in its comments
// (tests/engine/support/expected_output.h).
// Each program runs with the caches on and off, and must give the same both ways.
#include <gtest/gtest.h>

#include "tests/engine/support/expected_output.h"
#include "tests/engine/support/test_host.h"

namespace quendra::testing {
namespace {

class LanguageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageTest, GivesItsExpectedOutput) {
  const std::string source = ReadWholeFile(std::string(QUENDRA_LANGUAGE_TESTS) + "/" + GetParam());
  const Expectations expected = ReadExpectations(source);
  for (const bool caches : {true, false}) {
    SCOPED_TRACE(caches ? "caches on" : "caches off");
    const RunResult result = RunProgram(source, caches, expected.files, expected.input);
    EXPECT_EQ(result.output, expected.output);
    EXPECT_EQ(result.exit_code, expected.exit_code);
    EXPECT_EQ(result.boxes, expected.boxes);
    size_t at = 0;
    for (const std::string& want : expected.debug) {
      while (at < result.debug.size() && !result.debug[at].starts_with(want)) ++at;
      EXPECT_LT(at, result.debug.size()) << "debug output missing: " << want;
      ++at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, LanguageTest, ::testing::ValuesIn(ProgramsIn(QUENDRA_LANGUAGE_TESTS)),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return TestNameOf(info.param);
                         });

}  // namespace
}  // namespace quendra::testing

// Runs every program in this folder with the engine's own families and compares what it did with the
// expectations in its comments (tests/engine/support/program_check.h).
#include <gtest/gtest.h>

#include "tests/engine/support/program_check.h"

namespace quendra::testing {
namespace {

class LanguageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageTest, GivesItsExpectedOutput) {
  ExpectProgramGivesItsExpectations(std::string(QUENDRA_LANGUAGE_TESTS) + "/" + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Programs, LanguageTest, ::testing::ValuesIn(ProgramsIn(QUENDRA_LANGUAGE_TESTS)),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return TestNameOf(info.param);
                         });

}  // namespace
}  // namespace quendra::testing

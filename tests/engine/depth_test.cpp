// A million nested statement calls: too slow to prepare afresh on every line, so only with caches.
#include <gtest/gtest.h>

#include "tests/engine/support/test_host.h"

namespace quendra::testing {
namespace {

TEST(Depth, AMillionNestedStatementCallsWork) {
  const RunResult result = RunProgram(
      "Declare total&\n"
      "Proc Nest\n"
      "  Parameters n&\n"
      "  Inc total&\n"
      "  Case n& > 0 : Nest n& - 1\n"
      "EndProc\n"
      "Nest 1000000\n"
      "Print total&\n");
  EXPECT_EQ(result.output, "1000001\n");
  EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
}  // namespace quendra::testing

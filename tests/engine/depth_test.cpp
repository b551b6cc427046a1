// A million nested statement calls: too slow to prepare afresh on every line, so only with caches.
// Brackets nested as deep as a line allows: how deep the stack holds them depends on the build.
#include <gtest/gtest.h>

#include <string>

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

TEST(Depth, BracketsBeyondTheStackEndInError114) {
  const std::string nested = std::string(16000, '(') + "1" + std::string(16000, ')');
  for (const bool caches : {true, false}) {
    const RunResult result = RunProgram("Declare x%\nx% = " + nested + "\nPrint x%\n", caches);
    if (result.exit_code == 0) {
      EXPECT_EQ(result.output, "1\n");
    } else {
      EXPECT_EQ(result.exit_code, 2);
      EXPECT_EQ(result.boxes, std::vector<std::string>{"Zu tiefe GOSUB/PROC-Verschachtelung!"});
    }
  }
}

}  // namespace
}  // namespace quendra::testing

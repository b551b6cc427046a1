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

// Endless recursion of every kind ends in fatal error 114 before memory runs out: statement calls and
// GOSUB use no machine stack, so only the depth of the call stack stops them.
TEST(Depth, EndlessRecursionOfEveryKindEndsInError114) {
  const struct {
    const char* kind;
    const char* source;
  } kCases[] = {
      {"statement call", "Proc R\n  R\nEndProc\nR\n"},
      {"statement call with locals",
       "Proc R\n  Parameters a$, b&\n  Declare c$\n  R a$, b& + 1\nEndProc\nR \"\", 0\n"},
      {"GOSUB", "again:\nGosub \"again\"\n"},
      {"function", "Proc F\n  Return F() + 1\nEndProc\nPrint F()\n"},
      {"method", "Class C = m@\nProc C.m\n  Return .m()\nEndProc\nVar o# = New(C)\nPrint o#.m()\n"},
      {"constructor", "Class C = C@\nProc C.C\n  Var inner# = New(C)\nEndProc\nVar o# = New(C)\n"},
      {"EXECUTE", "Declare t$\nt$ = \"Execute t$\"\nExecute t$\n"},
  };
  // At the level that lets the most go on: the error is fatal all the same.
  for (const auto& c : kCases) {
    const RunResult result = RunProgram(std::string("Set(\"ErrorLevel\", -2)\n") + c.source);
    EXPECT_EQ(result.exit_code, 2) << c.kind;
    EXPECT_EQ(result.boxes, std::vector<std::string>{"Zu tiefe GOSUB/PROC-Verschachtelung!"}) << c.kind;
  }
}

}  // namespace
}  // namespace quendra::testing

// No source text crashes the engine: random lines made of the language's pieces run to their end with
// errors only recorded. Loops, jumps and procedures are left out so that every program ends.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/engine/support/test_host.h"

namespace quendra::testing {
namespace {

constexpr const char* kPieces[] = {
    "Print ",
    "Declare ",
    "Var ",
    "Dim ",
    "Dispose ",
    "If ",
    "ElseIf ",
    "Else",
    "EndIf",
    "Select ",
    "CaseOf ",
    "Otherwise",
    "EndSelect",
    "Inc ",
    "Dec ",
    "Clear ",
    "Mat ",
    "Struct ",
    "Class ",
    "With ",
    "EndWith",
    "Long ",
    "String ",
    "Byte ",
    "List% ",
    "Dim% ",
    "Set(",
    "Get(",
    "Return ",
    "EndProc",
    "Case ",
    "a%",
    "b$",
    "c!",
    "d&",
    "p#",
    "arr%[",
    "s$[]",
    "x%[1,2]",
    "p#.x%",
    ".y!",
    "New(",
    "TypeOf(",
    "ClassOf(",
    "If(",
    "%(",
    "$(",
    "&Loop",
    "&Index",
    "%PCount",
    "$1F",
    "%101",
    "1",
    "0",
    "-",
    "+",
    "*",
    "/",
    "\\",
    "^",
    " Mod ",
    " And ",
    " Or ",
    "<",
    ">",
    "=",
    "<>",
    "(",
    ")",
    "[",
    "]",
    ",",
    ";",
    "\"",
    "\"text\"",
    "\\t",
    " ",
    " ",
    " ",
    ".",
    ":",
    "'",
    "1.5",
    "1E",
    "2147483647",
    "-2147483648",
    "PT",
    "=x%, y!, n$(4)",
    "@",
    "\"ErrorLevel\"",
    "\"Decimals\"",
    "#",
    "#[",
    "].",
    "#.",
};

std::string RandomProgram(std::mt19937& random) {
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(1, 12);
  std::string program = "Set(\"ErrorLevel\", -2)\nDeclare a%, b$, c!, d&, p#, arr%[3], s$[]\n";
  program += "Struct PT = x%, y!, n$(4)\nDim p#, PT\n";
  for (int line = 0; line < 30; ++line) {
    const int pieces = length(random);
    for (int i = 0; i < pieces; ++i) program += kPieces[piece(random)];
    program += "\n";
  }
  return program;
}

TEST(Robustness, RandomTextEndsWithoutCrashing) {
  std::mt19937 random(20261229);
  int ran = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string program = RandomProgram(random);
    SCOPED_TRACE(program);
    for (const bool caches : {true, false}) {
      const RunResult result = RunProgram(program, caches);
      // Loading may refuse a directive line; a program that loaded ends by itself.
      EXPECT_TRUE(result.exit_code == 0 || result.exit_code == 1 || result.exit_code == 2)
          << result.exit_code;
      ran += result.loaded;
    }
  }
  // Most programs load: the test is about running them.
  EXPECT_GT(ran, 400);
}

}  // namespace
}  // namespace quendra::testing

// What the debugger exports answer while a program runs: a statement of a test family asks them at the
// moment it is reached.
#include "engine/errors/debugger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/call.h"
#include "engine/core/core_families.h"
#include "engine/registry/registry.h"
#include "tests/engine/support/test_host.h"

namespace quendra {
namespace {

struct Answers {
  int32_t line = -1;
  std::optional<std::string> variables;
  int32_t previous_mode = -1;
};
Answers answers;

void CmdAsk(Call& call) {
  answers.line = DebuggerLine(call.program());
  answers.variables = DebuggerVariables(call.program(), "A%, B$, C!, MISSING%, D%[1]");
  answers.previous_mode = DebuggerSetMode(call.program(), 0);
}

constexpr Statement kProbe[] = {{"ASK", CmdAsk, Effect::None}};
const Family kProbeFamily = {"PROBE", kProbe, {}, {}, {}, nullptr, nullptr};

Registry ProbeFamilies() {
  Registry registry;
  AddCoreFamilies(registry);
  registry.Add(kProbeFamily);
  return registry;
}

TEST(Debugger, AnswersOnlyWhileDebuggingIsOn) {
  const Registry families = ProbeFamilies();
  answers = {};
  testing::RunProgram("Declare a%, b$\na% = 3\nb$ = \"x\"\nAsk\n", true, {}, {}, &families);
  EXPECT_EQ(answers.line, 0);
  EXPECT_FALSE(answers.variables);
  EXPECT_EQ(answers.previous_mode, 0);
}

TEST(Debugger, GivesTheStoreLineAndTheListedVariables) {
  const Registry families = ProbeFamilies();
  answers = {};
  testing::RunProgram("Declare a%, b$ : a% = 3\nb$ = \"x\"\nSet(\"DEBUGMODE\", 1)\nAsk\n", true, {}, {},
                      &families);
  EXPECT_EQ(answers.line, 5) << "the index in the store: the colon split adds a line";
  ASSERT_TRUE(answers.variables);
  EXPECT_EQ(*answers.variables, "A% = 3\rB$ = x\r");
  EXPECT_EQ(answers.previous_mode, 1);
}

}  // namespace
}  // namespace quendra

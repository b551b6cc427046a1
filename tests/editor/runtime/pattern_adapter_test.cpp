#include "editor/runtime/pattern_adapter.h"

#include "common/text/ansi_literal.h"
#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

class PatternAdapterTest : public RuntimeTest {
 protected:
  PatternAdapterTest() : previous_(set_pattern_engine(&common_pattern_engine())) {}
  ~PatternAdapterTest() override { set_pattern_engine(previous_); }

  PatternEngine* previous_;
};

TEST_F(PatternAdapterTest, MatchWithTildeEscapes) {
  EXPECT_EQ(string_match("[0-9]+", "abc 123 def"), "123");
  EXPECT_EQ(last_match().position, 5);
  EXPECT_EQ(last_match().length, 3);
  EXPECT_EQ(string_match("~$[0-9]", "cost $5"), "$5");
  EXPECT_EQ(string_match("x", "abc"), "");
  EXPECT_EQ(last_match().position, -1);
}

TEST_F(PatternAdapterTest, CaseInTheCodePage) {
  EXPECT_EQ(string_match("(?i)ÄRGER"_ansi, "viel ärger"_ansi), "ärger"_ansi);
}

TEST_F(PatternAdapterTest, InstrAndTranslateInPatternMode) {
  value_settings().regex = true;
  EXPECT_EQ(string_instr("b+", "abbcb", 3), 3);
  EXPECT_EQ(string_translate("baaac", "a+", "x"), "bxc");
  EXPECT_EQ(string_translate("baaac", "a+", "~1"), "b~1c");  // inserted as it is
  const ScopedErrorLevel warnings_only(0);
  EXPECT_EQ(string_instr("a(", "abc", 1), 0);
  EXPECT_EQ(take_error_state(), ErrorState::Warning);
  EXPECT_EQ(last_error_message(), "Fehler im Regul\xE4ren Ausdruck: a(");
}

}  // namespace
}  // namespace quendra::runtime

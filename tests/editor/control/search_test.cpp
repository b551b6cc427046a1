// Find and replace on a real control, also inside collapsed folds.
#include <deque>
#include <string>

#include "tests/editor/control/control_fixture.h"

namespace quendra::editor {
namespace {

constexpr const char* kSource =
    "Proc Main\r\n"
    "  Print x\r\n"
    "  While x < 3\r\n"
    "    x = x + 1\r\n"
    "  Wend\r\n"
    "EndProc\r\n"
    "Print x\r\n";

std::deque<bool> answers;
std::vector<std::string> questions;

bool Answer(std::string_view text, std::string_view) {
  questions.emplace_back(text);
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

void LoadSource(xscitorv& editor) {
  editor.SendText(SCI_SETTEXT, 0, kSource);
  editor.Send(SCI_COLOURISE, 0, -1);
  editor.Send(SCI_GOTOPOS, 0);
}

struct Selection {
  std::int32_t start, end;
  bool operator==(const Selection&) const = default;
};

Selection Selected(xscitorv& editor) {
  return {editor.Send(SCI_GETSELECTIONSTART), editor.Send(SCI_GETSELECTIONEND)};
}

std::ostream& operator<<(std::ostream& out, const Selection& s) { return out << s.start << ".." << s.end; }

TEST_F(ControlTest, FindWalksBothWaysAndOpensTheFoldsThatHideAHit) {
  Run([] {
    ControlWindow window;
    xscitorv& editor = window.editor;
    LoadSource(editor);
    editor.Send(SCI_FOLDALL, SC_FOLDACTION_CONTRACT);
    CHECK_EQUAL(editor.Send(SCI_GETLINEVISIBLE, 3), 0);
    const std::int32_t inner = std::string(kSource).find("x = x");
    CHECK_EQUAL(editor.Find("x = x", true, true, false), inner);
    // The hit stays selected and its own line is shown.
    CHECK_EQUAL(Selected(editor), (Selection{inner, inner + 5}));
    CHECK_EQUAL(editor.Send(SCI_GETLINEVISIBLE, 3), 1);
    CHECK_EQUAL(editor.Find("x = x", true, true, false), -1);
    // Upwards a hit that ends right at the caret is found.
    const std::int32_t last_print = std::string(kSource).rfind("Print");
    editor.Send(SCI_GOTOPOS, last_print + 5);
    CHECK_EQUAL(editor.Find("Print", false, false, true), last_print);
    CHECK_EQUAL(editor.Find("Print", false, false, true), 13);
    // From the start upwards the search goes on from the end.
    editor.Send(SCI_GOTOPOS, 0);
    CHECK_EQUAL(editor.Find("Print", false, false, true), last_print);
    CHECK_EQUAL(editor.Find("print", false, true, false), -1);
    CHECK_EQUAL(editor.Find("", false, false, false), -1);
  });
}

TEST_F(ControlTest, ReplaceAsksAndReplaceAllCountsInsideCollapsedFolds) {
  answers = {false, true};
  questions.clear();
  Prompts().ask_yes_no = Answer;
  Run([] {
    ControlWindow window;
    xscitorv& editor = window.editor;
    LoadSource(editor);
    CHECK_EQUAL(editor.Replace("Print", "Show", false, false, 1), 13);  // No
    CHECK_EQUAL(editor.Replace("Print", "Show", false, false, 1), 69);  // Yes
    CHECK_TRUE(editor.Text().find("Show x\r\n") == 69);
    CHECK_EQUAL(editor.Replace("Print", "", false, false, 0), -1);
    LoadSource(editor);
    editor.Send(SCI_FOLDALL, SC_FOLDACTION_CONTRACT);
    // The hit that a search has just selected is replaced too.
    CHECK_EQUAL(editor.ReplaceNext("x", "xx", true, false, false), 19);
    CHECK_EQUAL(editor.ReplaceAll("x", "xx", true, false), 5);
    const std::string expected =
        "Proc Main\r\n  Print xx\r\n  While xx < 3\r\n    xx = xx + 1\r\n  Wend\r\nEndProc\r\nPrint xx\r\n";
    CHECK_EQUAL(editor.Text(), expected);
    // Each replacement is its own undo step.
    editor.Undo();
    CHECK_TRUE(editor.Text() != expected);
    // An empty replacement deletes the hit.
    LoadSource(editor);
    CHECK_EQUAL(editor.ReplaceAll("  ", "", false, false), 5);
    CHECK_EQUAL(editor.Text().find("  "), std::string::npos);
  });
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], "Dieses Vorkommen von \"Print\" ersetzen?");
}

}  // namespace
}  // namespace quendra::editor

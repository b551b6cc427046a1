#include "editor/control/core/syntax_colors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/control/core/classes.h"

namespace quendra::editor {
namespace {

using enum StyleMessage;

std::int32_t Sent(const std::vector<StyleCommand>& commands, StyleMessage message, std::int32_t style) {
  const auto found = std::find_if(commands.begin(), commands.end(), [&](const StyleCommand& command) {
    return command.message == message && command.wparam == style;
  });
  return found == commands.end() ? -1 : found->lparam;
}

TEST(LexerColors, ACaretLineInTheTextColourTakesTheOppositeAndMayVanish) {
  SyntaxColors colors;
  colors.paper = 0xFFFFFF;
  const auto commands = LexerColorCommands(colors);
  EXPECT_EQ(colors.current, 0xFFFFFF);
  // The caret line now equals the paper, so it is switched off and no colour is sent.
  EXPECT_EQ(commands[3], (StyleCommand{CaretLineVisible, 0, 0}));
  EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                          [](const StyleCommand& command) { return command.message == CaretLineBack; }),
            0);
}

TEST(LexerColors, StylesInTheirOrderWithTheFixedBackgrounds) {
  SyntaxColors colors{.normal = 1, .paper = 2, .current = 3, .comment = 10, .strings = 40, .system_var = 77};
  colors.bold_strings = 1;
  const auto commands = LexerColorCommands(colors);
  ASSERT_GE(commands.size(), 5u);
  EXPECT_EQ(commands[0], (StyleCommand{SetFore, 32, 1}));
  EXPECT_EQ(commands[1], (StyleCommand{SetBack, 32, 2}));
  EXPECT_EQ(commands[2], (StyleCommand{ClearAll, 0, 0}));
  EXPECT_EQ(commands[3], (StyleCommand{CaretLineVisible, 1, 0}));
  EXPECT_EQ(commands[4], (StyleCommand{CaretLineBack, 3, 0}));
  EXPECT_EQ(commands[5], (StyleCommand{SetFore, 1, 10}));
  EXPECT_EQ(Sent(commands, SetBold, 4), 1);
  EXPECT_EQ(Sent(commands, SetBold, 19), 0);  // the escapes in strings: the opposite
  EXPECT_EQ(Sent(commands, SetFore, 14), 77);
  EXPECT_EQ(Sent(commands, SetBold, 14), -1);  // never bold
  EXPECT_EQ(Sent(commands, SetBack, 9), 0x00FFFF);
  EXPECT_EQ(Sent(commands, SetBack, 17), 0x0000FF);
  EXPECT_EQ(commands.back(), (StyleCommand{SetFore, 33, 0}));
}

class EditorClasses : public testing::Test {
 protected:
  void SetUp() override { RegisterEditorClasses(); }
  void TearDown() override { runtime::free_class_tables(); }
};

TEST_F(EditorClasses, RecordsStartEmptyAndCutTextsToTheirLength) {
  toptionen options;
  EXPECT_EQ(options.NavigationMode(), 0);
  EXPECT_TRUE(options.Interpreter().empty());
  // A command or path is never cut short.
  const std::string path = "\"" + std::string(20000, 'p') + "\"";
  options.SetInterpreter(path);
  EXPECT_EQ(options.Interpreter().view(), path);
  options.SetIncludePath(std::string(40000, 'i'));
  EXPECT_EQ(options.IncludePath().view().size(), 32767u);
  tschrift font;
  font.SetName(std::string(300, 'f'));
  EXPECT_EQ(font.Name().view().size(), 64u);
  font.SetSize(40000);
  EXPECT_EQ(font.Size(), 40000);
  tsuch search;
  search.SetSearchText(std::string(300, 's'));
  EXPECT_EQ(search.SearchText().view().size(), 256u);
  EXPECT_EQ(runtime::class_info(static_cast<std::int32_t>(ClassIndex::Options)).name, "toptionen");
  EXPECT_EQ(runtime::class_info(static_cast<std::int32_t>(ClassIndex::Editor)).name, "/xscitorv");
}

}  // namespace
}  // namespace quendra::editor

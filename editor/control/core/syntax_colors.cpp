#include "editor/control/core/syntax_colors.h"

namespace quendra::editor {
namespace {

constexpr std::int32_t kStyleDefault = 32;
constexpr std::int32_t kStyleLineNumber = 33;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr std::int32_t kRed = 0x0000FF;

struct StyleRow {
  std::int32_t style;
  std::int32_t SyntaxColors::*color;
  std::int32_t SyntaxColors::*bold;
  bool opposite_bold = false;
};

// The lexer's styles in the order they are set.
constexpr StyleRow kRows[] = {
    {1, &SyntaxColors::comment, &SyntaxColors::bold_comment},
    {2, &SyntaxColors::number, &SyntaxColors::bold_number},
    {4, &SyntaxColors::strings, &SyntaxColors::bold_strings},
    {19, &SyntaxColors::strings, &SyntaxColors::bold_strings, true},
    {6, &SyntaxColors::op, &SyntaxColors::bold_operator},
    {8, &SyntaxColors::identifier, &SyntaxColors::bold_identifier},
    {5, &SyntaxColors::directive, &SyntaxColors::bold_directive},
    {3, &SyntaxColors::function, &SyntaxColors::bold_function},
    {15, &SyntaxColors::system_var, &SyntaxColors::bold_system_var},
    {10, &SyntaxColors::structure, &SyntaxColors::bold_structure},
    {11, &SyntaxColors::command, &SyntaxColors::bold_command},
};

}  // namespace

std::vector<StyleCommand> LexerColorCommands(SyntaxColors& colors) {
  using enum StyleMessage;
  if (colors.current == colors.normal) colors.current = kWhite - colors.normal;
  std::vector<StyleCommand> commands = {
      {SetFore, kStyleDefault, colors.normal}, {SetBack, kStyleDefault, colors.paper}, {ClearAll, 0, 0}};
  if (colors.current == colors.paper) {
    commands.push_back({CaretLineVisible, 0, 0});
  } else {
    commands.push_back({CaretLineVisible, 1, 0});
    commands.push_back({CaretLineBack, colors.current, 0});
  }
  for (const StyleRow& row : kRows) {
    const std::int32_t bold = colors.*row.bold;
    commands.push_back({SetFore, row.style, colors.*row.color});
    commands.push_back({SetBold, row.style, row.opposite_bold ? 1 - bold : bold});
  }
  commands.push_back({SetFore, 14, colors.system_var});  // style 14 is never bold
  commands.push_back({SetBack, 9, kYellow});
  commands.push_back({SetBack, 17, kRed});
  commands.push_back({SetFore, kStyleLineNumber, 0});
  return commands;
}

}  // namespace quendra::editor

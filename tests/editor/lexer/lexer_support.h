// Styles texts with the product's keyword lists and shows a line's styles as one letter per byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/control/core/keywords.h"
#include "editor/lexer/lexer.h"

namespace quendra::lexer {

inline Lexer ProductLexer() {
  Lexer lexer;
  for (int list = 0; list < editor::kKeywordListCount; ++list)
    lexer.SetKeywords(list, editor::kKeywordLists[list]);
  lexer.SetProperty("fold", "1");
  return lexer;
}

// Blank: default; K comment, N number, F function, S string, D directive, O operator, I identifier,
// U unclosed string, W structure word, C command, V constant, Y system variable, E escape.
inline char Letter(Style style) {
  switch (style) {
    case Style::kDefault: return ' ';
    case Style::kComment: return 'K';
    case Style::kNumber: return 'N';
    case Style::kFunction: return 'F';
    case Style::kString: return 'S';
    case Style::kDirective: return 'D';
    case Style::kOperator: return 'O';
    case Style::kIdentifier: return 'I';
    case Style::kUnclosedString: return 'U';
    case Style::kStructure: return 'W';
    case Style::kCommand: return 'C';
    case Style::kConstant: return 'V';
    case Style::kSystemVariable: return 'Y';
    case Style::kEscape: return 'E';
  }
  return '?';
}

struct LinesStyled {
  std::vector<std::string> pictures;  // one per line
  std::vector<int> levels;
  std::vector<LineState> ends;  // the state after each line
};

inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t from = 0;;) {
    const std::size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    if (end == std::string_view::npos) return lines;
    from = end + 1;
  }
}

// Styles `lines` from line `first` on, starting from the state that `earlier` left after the line above,
// as the control does when it restarts.
inline LinesStyled StyleLines(const Lexer& lexer, const std::vector<std::string_view>& lines,
                              std::size_t first = 0, const LinesStyled* earlier = nullptr) {
  LinesStyled result;
  LineState state;
  if (earlier != nullptr) {
    result.pictures.assign(earlier->pictures.begin(), earlier->pictures.begin() + first);
    result.levels.assign(earlier->levels.begin(), earlier->levels.begin() + first);
    result.ends.assign(earlier->ends.begin(), earlier->ends.begin() + first);
    if (first > 0) state = LineState::Unpack(earlier->ends[first - 1].Pack());
  }
  for (std::size_t line = first; line < lines.size(); ++line) {
    std::vector<Style> styles(lines[line].size(), Style::kOperator);
    const LineResult lexed = lexer.LexLine(state, lines[line], styles);
    std::string picture;
    for (const Style style : styles) picture += Letter(style);
    result.pictures.push_back(picture);
    result.levels.push_back(lexed.fold_level);
    result.ends.push_back(lexed.next);
    state = lexed.next;
  }
  return result;
}

inline std::string Picture(const Lexer& lexer, std::string_view line) {
  return StyleLines(lexer, {line}).pictures[0];
}

}  // namespace quendra::lexer

#include "editor/control/core/search.h"

namespace quendra::editor {

std::int32_t SearchFlags(bool whole_word, bool match_case) {
  return (whole_word ? kWholeWord : 0) | (match_case ? kMatchCase : 0);
}

std::int32_t SearchStep(SearchTarget& target, Direction direction, std::int32_t flags,
                        const std::string& text) {
  if (text.empty()) return -1;
  std::int32_t start = target.SelectionEnd();
  if (direction == Direction::Up) {
    start = target.SelectionStart();
    if (start == 0) start = -1;  // on from the end of the text
  }
  target.CollapseSelection(start);
  const std::int32_t hit = target.SearchFromCaret(direction, flags, text);
  if (hit != -1) target.RevealSelection();
  return hit;
}

std::int32_t ReplaceAll(SearchTarget& target, std::int32_t flags, const std::string& text,
                        const std::string& replacement) {
  if (text.empty()) return 0;
  target.CollapseSelection(target.SelectionStart());
  std::int32_t count = 0;
  while (SearchStep(target, Direction::Down, flags, text) != -1) {
    target.ReplaceSelection(replacement);
    ++count;
  }
  return count;
}

}  // namespace quendra::editor

#include "editor/control/core/document_lines.h"

namespace quendra::editor {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) break;
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
    if (text[end] == '\r' && from < text.size() && text[from] == '\n') ++from;
  }
  lines.push_back(text.substr(from));
  return lines;
}

std::int32_t UsableTabWidth(std::int32_t width) { return width >= 1 && width <= 256 ? width : 2; }

std::string LineForReading(std::string_view line, std::int32_t tab_width) {
  if (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  const std::string blanks(UsableTabWidth(tab_width), ' ');
  std::string result;
  result.reserve(line.size());
  for (const char c : line) {
    if (c == '\t')
      result += blanks;
    else
      result += c;
  }
  return result;
}

}  // namespace quendra::editor

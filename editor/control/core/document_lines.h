// The lines of a document as the control counts them: a line ends at CR LF, at LF or at a lone CR, and
// a text of n line ends has n + 1 lines (the last one may be empty).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendra::editor {

// Each line without its line end; the views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// A tab width outside 1 to 256 stands for the default 2, so that a damaged setting can neither crash the
// line reader nor fill the memory.
std::int32_t UsableTabWidth(std::int32_t width);

// A line as GetLine gives it: `line` is the line with its line end as the control copies it; the last
// line-end byte is dropped (so CR LF keeps its CR) and every tab becomes `tab_width` blanks.
std::string LineForReading(std::string_view line, std::int32_t tab_width);

}  // namespace quendra::editor

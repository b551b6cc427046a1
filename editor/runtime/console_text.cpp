#include "editor/runtime/console_text.h"

#include <algorithm>

#include "common/text/numbers.h"

namespace quendra::runtime {

std::vector<std::string> console_parts(std::string_view text, int columns, int column, bool wrap, bool pad,
                                       int str_width) {
  std::string line;
  std::copy_if(text.begin(), text.end(), std::back_inserter(line),
               [](char c) { return c != '\r' && c != '\n'; });
  if (pad) line = PadLeft(std::move(line), str_width);
  if (!wrap) return {line};
  std::vector<std::string> parts;
  std::string_view rest = line;
  // A cursor beyond the line's end starts on the next line; a line of no columns still takes one.
  std::size_t room = column < columns ? columns - column : column > 0 ? 0 : 1;
  while (rest.size() > room) {
    parts.emplace_back(rest.substr(0, room));
    rest.remove_prefix(room);
    room = static_cast<std::size_t>(std::max(columns, 1));
  }
  parts.emplace_back(rest);
  return parts;
}

}  // namespace quendra::runtime

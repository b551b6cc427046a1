// How the main window's text console lays out a printed text: line ends dropped, padding, and the
// parts that go on successive lines when the text wraps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendra::runtime {

// The parts of a printed text: the first at the cursor's column, each further one at the start of the
// next line. Without wrapping the text is one part. A line always takes at least one character, so a
// window narrower than a cell still ends the text.
std::vector<std::string> console_parts(std::string_view text, int columns, int column, bool wrap, bool pad,
                                       int str_width);

}  // namespace quendra::runtime

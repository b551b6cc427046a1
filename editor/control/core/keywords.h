// The eight word lists of the language lexer, the same for every control. A new control receives list n
// with SCI_SETKEYWORDS and wParam n; each text is NUL-terminated, so data() can be sent as it is.
#pragma once

#include <array>
#include <string_view>

namespace quendra::editor {

inline constexpr int kKeywordListCount = 8;

// The order in which a new control receives the lists.
inline constexpr std::array<int, kKeywordListCount> kKeywordSendOrder = {1, 2, 0, 3, 4, 5, 6, 7};

extern const std::array<std::string_view, kKeywordListCount> kKeywordLists;

}  // namespace quendra::editor

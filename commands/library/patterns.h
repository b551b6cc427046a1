// Regular expressions for the string functions: MATCH$, INSTR and TRANSLATE$ with REGEX on, and the
// mask search of FORMAT$. The last match is kept in MatchState for $MATCH, %MATCHPOS and %MATCHLEN.
//
// What must stay true:
// - A pattern is compiled once and kept, so a loop that repeats its search does not compile it again.
// - A faulty pattern and an engine error during the search (a search too complex to finish, an empty
//   pattern) are the same failure for the callers, and leave MatchState as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendra {

class Call;

// The last match; 0, 0 and empty at program start, -1, -1 and empty after a search that found nothing.
struct MatchState {
  int32_t position = 0;  // 1-based, in the searched text
  int32_t length = 0;
  std::string text;
};

// The 1-based position of the first match, 0 when none; nothing for a faulty pattern. Sets MatchState.
std::optional<int32_t> RegexMatchPos(Call& call, std::string_view pattern, std::string_view text);
// The text of the first match, empty when none; nothing for a faulty pattern. Sets MatchState.
std::optional<std::string> RegexMatchText(Call& call, std::string_view pattern, std::string_view text);
// The text with every match replaced by the replacement as it stands; nothing for a faulty pattern.
std::optional<std::string> RegexReplace(Call& call, std::string_view pattern, std::string_view text,
                                        std::string_view replacement);

// For FORMAT$, which finds its mask item without the engine but leaves the same state.
void RecordMatch(Call& call, MatchState match);

}  // namespace quendra

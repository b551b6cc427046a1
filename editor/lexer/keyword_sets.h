// The eight word lists that the control hands in. A word is looked up in lower case and answers with the
// set of lists that hold it, so a word in several lists is resolved by the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quendra::lexer {

inline constexpr int kKeywordListCount = 8;

using ListMask = std::uint8_t;  // bit n: list n holds the word

class KeywordSets {
 public:
  // Replaces list `list` (0 to 7) by the blank-separated words of `words`. Gives false when the list
  // number is out of range or the list is unchanged, so that nothing needs restyling.
  bool Set(int list, std::string_view words);

  // `lower_word` must already be in lower case.
  ListMask Find(std::string_view lower_word) const;

 private:
  void Rebuild();

  std::array<std::string, kKeywordListCount> texts_;
  std::unordered_map<std::string, ListMask> words_;
};

// ASCII and code page 1252 lower case (Ä, Ö, Ü become ä, ö, ü); other bytes stay as they are.
char LowerAnsi(char c);

}  // namespace quendra::lexer

#include "editor/lexer/keyword_sets.h"

namespace quendra::lexer {

char LowerAnsi(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const bool upper = (byte >= 'A' && byte <= 'Z') || byte == 0xC4 || byte == 0xD6 || byte == 0xDC;
  return upper ? static_cast<char>(byte + 32) : c;
}

bool KeywordSets::Set(int list, std::string_view words) {
  if (list < 0 || list >= kKeywordListCount || texts_[list] == words) return false;
  texts_[list] = words;
  Rebuild();
  return true;
}

ListMask KeywordSets::Find(std::string_view lower_word) const {
  const auto found = words_.find(std::string(lower_word));
  return found == words_.end() ? 0 : found->second;
}

void KeywordSets::Rebuild() {
  words_.clear();
  for (int list = 0; list < kKeywordListCount; ++list) {
    std::string word;
    // Any white space separates words; the lists arrive with single blanks, but a user's may not.
    for (const char c : texts_[list] + ' ') {
      if (static_cast<unsigned char>(c) > ' ') {
        word += LowerAnsi(c);
      } else if (!word.empty()) {
        words_[word] |= static_cast<ListMask>(1u << list);
        word.clear();
      }
    }
  }
}

}  // namespace quendra::lexer

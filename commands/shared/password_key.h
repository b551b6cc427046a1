// The key that the statement PASSWORD builds from a pass phrase and the text function PWD$ scrambles
// with. One per running program, reached through Call::State<PasswordKey>().
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quendra {

struct PasswordKey {
  static constexpr size_t kLength = 32767;

  // Empty, or exactly kLength characters; PWD$ scrambles only with a whole key.
  std::string key;

  bool IsSet() const { return key.size() == kLength; }

  // The first (length mod 256) characters keep only their two low bits, moved to the top; the text,
  // repeated, then fills the key. Weak, but texts stored with it depend on it staying so.
  void Build(std::string_view phrase) {
    key.clear();
    if (phrase.empty()) return;
    std::string pattern(phrase);
    const size_t changed = pattern.size() % 256;
    for (size_t i = 0; i < changed; ++i) {
      pattern[i] = static_cast<char>((static_cast<unsigned char>(pattern[i]) & 3) << 6);
    }
    key.reserve(kLength + pattern.size());
    while (key.size() < kLength) key += pattern;
    key.resize(kLength);
  }
};

}  // namespace quendra

// Sources are UTF-8, but every text at run time is in code page 1252. "für"_ansi is converted by
// the compiler and can stand wherever an ordinary literal can.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace quendra {

template <std::size_t N>
struct AnsiLiteral {
  char bytes[N] = {};

  consteval AnsiLiteral(const char (&utf8)[N]) {  // NOLINT(google-explicit-constructor)
    std::size_t length = 0;
    for (std::size_t at = 0; at + 1 < N;) {
      const auto lead = static_cast<unsigned char>(utf8[at++]);
      const int trail_count = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : 2;
      char32_t code = trail_count == 0 ? lead : lead & (0x3F >> trail_count);
      for (int i = 0; i < trail_count; ++i) code = code << 6 | (utf8[at++] & 0x3F);
      bytes[length++] = ToAnsi(code);
    }
  }

  static consteval char ToAnsi(char32_t code) {
    if (code <= 0xFF) return static_cast<char>(code);
    // The characters 0x80 to 0x9F, where the code page differs from Unicode; '?' marks a gap.
    const std::size_t index = std::u32string_view(U"€?‚ƒ„…†‡ˆ‰Š‹Œ?Ž??‘’“”•–—˜™š›œ?žŸ").find(code);
    if (index == std::u32string_view::npos) throw std::invalid_argument("not in code page 1252");
    return static_cast<char>(0x80 + index);
  }
};

template <AnsiLiteral literal>
consteval const char* operator""_ansi() {
  return literal.bytes;
}

}  // namespace quendra

// How the host maps letters between cases in its code page. The pattern engine has no locale of its
// own: the interpreter and the editor fill this from the system once and hand it in.
#pragma once

#include <array>

namespace quendra::regex {

struct CaseMapping {
  std::array<unsigned char, 256> lower;
  std::array<unsigned char, 256> upper;

  static constexpr CaseMapping Ascii() {
    CaseMapping mapping{};
    for (int c = 0; c < 256; ++c) {
      mapping.lower[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      mapping.upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return mapping;
  }

  // Whether text byte c matches pattern byte p in either case.
  constexpr bool SameLetter(unsigned char c, unsigned char p) const {
    return c == p || c == lower[p] || c == upper[p];
  }
};

}  // namespace quendra::regex

#include "commands/library/base64_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quendra {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kPadding = -2;
constexpr int8_t kSkipped = -3;
constexpr int8_t kForeign = -1;

constexpr std::array<int8_t, 256> MakeValues() {
  std::array<int8_t, 256> values{};
  values.fill(kForeign);
  for (size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
  values['='] = kPadding;
  for (const char c : {'\r', '\n', '\t', ' '}) values[static_cast<unsigned char>(c)] = kSkipped;
  return values;
}
constexpr auto kValues = MakeValues();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3) {
    const uint32_t group = uint32_t(uint8_t(bytes[at])) << 16 | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                           uint32_t(uint8_t(bytes[at + 2]));
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(group >> shift) & 63];
  }
  const size_t left = bytes.size() - at;
  if (left > 0) {
    uint32_t group = uint32_t(uint8_t(bytes[at])) << 16;
    if (left == 2) group |= uint32_t(uint8_t(bytes[at + 1])) << 8;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += left == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 3);
  uint32_t group = 0;
  int filled = 0;
  bool padding = false;
  for (const char c : text) {
    const int8_t value = kValues[static_cast<unsigned char>(c)];
    if (value == kSkipped) continue;
    if (value == kPadding) {
      padding = true;
      continue;
    }
    if (value == kForeign || padding) return std::nullopt;
    group = group << 6 | uint32_t(value);
    if (++filled == 4) {
      bytes += char(group >> 16);
      bytes += char(group >> 8);
      bytes += char(group);
      filled = 0;
      group = 0;
    }
  }
  // A partial group of two characters holds one byte, of three two; a single one holds none.
  if (filled >= 2) {
    group <<= 6 * (4 - filled);
    bytes += char(group >> 16);
    if (filled == 3) bytes += char(group >> 8);
  }
  return bytes;
}

}  // namespace quendra

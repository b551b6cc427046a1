#include "common/text/ansi_text.h"

#include <algorithm>

namespace quendra {
namespace {

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The letters whose other case differs by 32: a-z and à-þ without ÷.
bool IsShiftedLower(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}
bool IsShiftedUpper(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

}  // namespace

std::string_view TrimControl(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsControlOrBlank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsControlOrBlank).base();
  return first < last ? std::string_view(first, last) : std::string_view();
}

char ToUpperAnsi(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (IsShiftedLower(byte)) return static_cast<char>(byte - 32);
  switch (byte) {
    case 0x9A: return '\x8A';  // š
    case 0x9C: return '\x8C';  // œ
    case 0x9E: return '\x8E';  // ž
    case 0xFF: return '\x9F';  // ÿ
    default: return c;
  }
}

char ToLowerAnsi(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (IsShiftedUpper(byte)) return static_cast<char>(byte + 32);
  switch (byte) {
    case 0x8A: return '\x9A';
    case 0x8C: return '\x9C';
    case 0x8E: return '\x9E';
    case 0x9F: return '\xFF';
    default: return c;
  }
}

std::string ToUpperAnsi(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToUpperAnsi(c);
  return result;
}

std::string ToLowerAnsi(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToLowerAnsi(c);
  return result;
}

std::string ReplaceAllPlain(std::string_view text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t hit = text.find(search); hit != std::string_view::npos; hit = text.find(search, from)) {
    result.append(text, from, hit - from).append(replacement);
    from = hit + search.size();
  }
  return result.append(text, from);
}

}  // namespace quendra

#include "common/text/strings.h"

namespace quendra {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string_view TrimControl(std::string_view text) {
  const auto control = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && control(text.front())) text.remove_prefix(1);
  while (!text.empty() && control(text.back())) text.remove_suffix(1);
  return text;
}

char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAsciiChar(c);
  return result;
}

std::string UpperUmlaut(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xE4 || byte == 0xF6 || byte == 0xFC) c = static_cast<char>(byte - 32);
    c = UpperAsciiChar(c);
  }
  return result;
}

char UpperAnsiChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 32);
  if (byte == 0x9A || byte == 0x9C || byte == 0x9E) return static_cast<char>(byte - 16);  // š œ ž
  if (byte == 0xFF) return static_cast<char>(0x9F);                                       // ÿ
  if (byte >= 0xE0 && byte != 0xF7) return static_cast<char>(byte - 32);                  // à to þ, not ÷
  return c;
}

std::string UpperAnsi(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAnsiChar(c);
  return result;
}

std::string LowerAnsi(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte + 32);
    if (byte == 0x8A || byte == 0x8C || byte == 0x8E) c = static_cast<char>(byte + 16);
    if (byte == 0x9F) c = static_cast<char>(0xFF);
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) c = static_cast<char>(byte + 32);
  }
  return result;
}

std::string ReplaceAll(std::string_view text, std::string_view old, std::string_view replacement) {
  if (old.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  size_t from = 0;
  for (size_t hit; (hit = text.find(old, from)) != std::string_view::npos; from = hit + old.size()) {
    result.append(text, from, hit - from).append(replacement);
  }
  return result.append(text.substr(from));
}

bool StartsWithUpper(std::string_view text, std::string_view upper_prefix) {
  if (text.size() < upper_prefix.size()) return false;
  for (size_t i = 0; i < upper_prefix.size(); ++i) {
    if (UpperAsciiChar(text[i]) != upper_prefix[i]) return false;
  }
  return true;
}

}  // namespace quendra

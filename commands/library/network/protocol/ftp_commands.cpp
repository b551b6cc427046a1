#include "commands/library/network/protocol/ftp_commands.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace quendra::network {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string PortArgument(uint32_t address, uint16_t port) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) text += std::to_string((address >> shift) & 0xFF) + ",";
  return text + std::to_string(port >> 8) + "," + std::to_string(port & 0xFF);
}

std::optional<uint16_t> PassivePort(std::string_view reply_text) {
  if (reply_text.size() < 4) return std::nullopt;
  // The six numbers are the first run of digits and commas after the code.
  size_t at = 4;
  while (at < reply_text.size() && !IsDigit(reply_text[at])) ++at;
  int numbers[6];
  for (int i = 0; i < 6; ++i) {
    if (at >= reply_text.size() || !IsDigit(reply_text[at])) return std::nullopt;
    int value = 0;
    for (int digits = 0; at < reply_text.size() && IsDigit(reply_text[at]); ++at) {
      if (++digits > 3) return std::nullopt;
      value = value * 10 + (reply_text[at] - '0');
    }
    if (value > 255) return std::nullopt;
    numbers[i] = value;
    if (i < 5) {
      if (at >= reply_text.size() || reply_text[at] != ',') return std::nullopt;
      ++at;
    }
  }
  const int port = numbers[4] * 256 + numbers[5];
  if (port == 0) return std::nullopt;
  return static_cast<uint16_t>(port);
}

int32_t SizeOfReply(std::string_view reply_text) {
  if (reply_text.size() <= 3) return -1;
  std::string_view rest = reply_text.substr(3);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
  if (rest.empty()) return -1;
  int64_t size = 0;
  for (char c : rest) {
    if (!IsDigit(c)) return -1;
    size = std::min<int64_t>(size * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
  }
  return static_cast<int32_t>(size);
}

std::string ProxyUser(std::string_view user, std::string_view host, std::string_view port) {
  std::string text = std::string(user) + "@" + std::string(host);
  if (!port.empty()) text += ":" + std::string(port);
  return text;
}

}  // namespace quendra::network

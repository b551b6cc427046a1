// The key strings of the keystroke senders, with a keyboard layout that gives every character a key.
#include <cstdint>
#include <string_view>

#include "common/text/key_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quendra::KeyScanner scan = [](char c) {
    const auto byte = static_cast<uint8_t>(c);
    return quendra::KeyScan{byte, static_cast<uint8_t>(byte >> 5)};
  };
  quendra::ParseKeyString(text, scan);
  quendra::NamedKey(text);
  return 0;
}

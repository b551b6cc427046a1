// Music strings: the plan of any text from the start settings, then a second text from the settings
// the first one left (the bytes after the first 0xFF).
#include <cstdint>
#include <string_view>

#include "commands/library/music/music_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\xFF');
  const auto first = quendra::music::PlanMusic(input.substr(0, split), {});
  if (split != std::string_view::npos) quendra::music::PlanMusic(input.substr(split + 1), first.settings);
  return 0;
}

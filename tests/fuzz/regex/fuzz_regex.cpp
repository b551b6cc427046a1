// The pattern engine: the first byte chooses the modifiers and the search start, then the pattern runs
// up to the first byte 0xFF and the subject is the rest. Compile, search, search again and replace.
#include <cstdint>
#include <string_view>

#include "common/regex/regex.h"

namespace {
constexpr std::int64_t kSteps = 200'000;  // the default budget is meant for real programs
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const unsigned modifiers = data[0] & 63;
  const int start = 1 + (data[0] >> 6);
  const size_t split = input.find('\xFF');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view subject = split == std::string_view::npos ? input : input.substr(split + 1);
  const auto regex = quendra::regex::Regex::Compile(pattern, modifiers);
  if (regex.status() != quendra::regex::Status::kOk) return 0;
  const auto first = regex.Search(subject, start, kSteps);
  if (first.match.found) {
    for (int group = 0; group <= quendra::regex::kMaxGroups; ++group) first.match.Text(subject, group);
    regex.SearchNext(subject, first.match, kSteps);
  }
  quendra::regex::ReplaceAll(regex, subject, "<>", kSteps);
  return 0;
}
